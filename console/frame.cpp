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

// A row of `count` cells as characters, then a line break, appended in one piece (a
// frame holds 64000 pixels: one append per character was most of a headless run).
template <class F>
static void appendRow(std::string& out, const std::uint8_t* cells, int count, F character)
{
    char line[PixelColumns + 1];
    for (int i = 0; i < count; ++i)
        line[i] = character(cells[i]);
    line[count] = '\n';
    out.append(line, static_cast<std::size_t>(count) + 1);
}

std::string frameText(int number)
{
    const ScreenModel& s = screen;
    const bool graphics = s.mode == 4;
    const int columns = s.columns();
    std::string out;
    out.reserve(graphics ? 72000 : 5000);
    out += "frame " + std::to_string(number) + "\n";
    out += "mode " + std::to_string(s.mode) + "\n";
    out += "palette " + std::to_string(s.palette & 1) + "\n";
    out += "cursor " + std::to_string(s.cursorRow) + " " + std::to_string(s.cursorColumn) + "\n";
    out += "text\n";
    for (int row = 0; row < TextRows; ++row)
        appendRow(out, graphics ? s.gridChar[row] : s.textChar[row], columns, shown);
    out += "colour\n";
    for (int row = 0; row < TextRows; ++row)
        appendRow(out, graphics ? s.gridColour[row] : s.textAttr[row], columns, hexDigit);
    if (graphics) {
        out += "pixels\n";
        const PixelPlane& pixels = s.pixels();
        for (int row = 0; row < PixelRows; ++row)
            appendRow(out, pixels[row], PixelColumns, [](std::uint8_t p) { return static_cast<char>('0' + p); });
    }
    out += "state\n";
    if (stateWriter)
        stateWriter(out);
    out += "seed " + std::to_string(randomState.seed) + "\n";
    out += "end\n";
    return out;
}
