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
    for (int row = 0; row < TextRows; ++row) {
        for (int column = 0; column < columns; ++column)
            out += shown(graphics ? s.gridChar[row][column] : s.textChar[row][column]);
        out += '\n';
    }
    out += "colour\n";
    for (int row = 0; row < TextRows; ++row) {
        for (int column = 0; column < columns; ++column)
            out += hexDigit(graphics ? s.gridColour[row][column] : s.textAttr[row][column]);
        out += '\n';
    }
    if (graphics) {
        out += "pixels\n";
        for (int row = 0; row < PixelRows; ++row) {
            for (int column = 0; column < PixelColumns; ++column)
                out += static_cast<char>('0' + s.pixel[row][column]);
            out += '\n';
        }
    }
    out += "state\n";
    if (stateWriter)
        stateWriter(out);
    out += "seed " + std::to_string(randomState.seed) + "\n";
    out += "end\n";
    return out;
}
