#include "frame.h"

#include "random.h"
#include "screen.h"

static FrameStateWriter stateWriter = nullptr;

void setFrameStateWriter(FrameStateWriter writer) { stateWriter = writer; }

static char shown(std::uint8_t character)
{
    return character >= 32 && character <= 126 ? static_cast<char>(character) : '?';
}

static char hexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

// The frame's text given to a sink a piece at a time: a frame of mode 4 is 67 kB, and
// made whole its buffer was 17 pages the process touched for nothing else (a page
// first touched costs more here than the write of a piece).
class FramePieces {
public:
    FramePieces(FrameSink sink, void* context) : sink_(sink), context_(context) { out_.reserve(PieceBytes + 512); }

    std::string& out() { return out_; }
    // Hands what has been gathered to the sink once it reaches a piece's size (or
    // always, at the end).
    void flush(bool always = false)
    {
        if (out_.size() >= PieceBytes || (always && !out_.empty())) {
            sink_(out_.data(), out_.size(), context_);
            out_.clear();
        }
    }

private:
    static constexpr std::size_t PieceBytes = 4096;
    FrameSink sink_;
    void* context_;
    std::string out_;
};

// A row of `count` cells as characters, then a line break, appended in one piece (a
// frame holds 64000 pixels: one append per character was most of a headless run).
template <class F>
static void appendRow(FramePieces& pieces, const std::uint8_t* cells, int count, F character)
{
    char line[PixelColumns + 1];
    for (int i = 0; i < count; ++i)
        line[i] = character(cells[i]);
    line[count] = '\n';
    pieces.out().append(line, static_cast<std::size_t>(count) + 1);
    pieces.flush();
}

void writeFrameText(int number, FrameSink sink, void* context)
{
    const ScreenModel& s = screen;
    const bool graphics = s.mode == 4;
    const int columns = s.columns();
    FramePieces pieces(sink, context);
    std::string& out = pieces.out();
    out += "frame " + std::to_string(number) + "\n";
    out += "mode " + std::to_string(s.mode) + "\n";
    out += "palette " + std::to_string(s.palette & 1) + "\n";
    out += "cursor " + std::to_string(s.cursorRow) + " " + std::to_string(s.cursorColumn) + "\n";
    out += "text\n";
    for (int row = 0; row < TextRows; ++row)
        appendRow(pieces, graphics ? s.gridChar[row] : s.textChar[row], columns, shown);
    out += "colour\n";
    for (int row = 0; row < TextRows; ++row)
        appendRow(pieces, graphics ? s.gridColour[row] : s.textAttr[row], columns, hexDigit);
    if (graphics) {
        out += "pixels\n";
        const PixelPlane& pixels = s.pixels();
        for (int row = 0; row < PixelRows; ++row)
            appendRow(pieces, pixels[row], PixelColumns, [](std::uint8_t p) { return static_cast<char>('0' + p); });
    }
    out += "state\n";
    if (stateWriter)
        stateWriter(out);
    out += "seed " + std::to_string(randomState.seed) + "\n";
    out += "end\n";
    pieces.flush(true);
}
