#include "help_overlay.h"

#include <cstring>

#include "font.h"
#include "help_text.h"

namespace {

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;
// A key column: the keys, a blank, their words; two of them with a gutter between.
constexpr int KeyWidth = 10;
constexpr int ColumnWidth = 37;
constexpr int Gutter = HelpPanelColumns - 2 * ColumnWidth;
constexpr int WordsWidth = ColumnWidth - KeyWidth - 1;

constexpr std::uint32_t PanelBackground = 0x0000AA;  // the PC's blue
constexpr std::uint32_t FrameColour = 0x55FFFF;
constexpr std::uint32_t TitleColour = 0xFFFFFF;
constexpr std::uint32_t KeyColour = 0xFFFF55;
constexpr std::uint32_t WordsColour = 0xAAAAAA;

// Cuts `text` into lines of at most `width` characters at blanks (a longer word is
// cut where it must).
std::vector<std::string> wrap(const std::string& text, int width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(i, end - i);
        i = end + 1;
        while (static_cast<int>(word.size()) > width) {
            if (!line.empty())
                lines.push_back(line), line.clear();
            lines.push_back(word.substr(0, width));
            word = word.substr(width);
        }
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width)
            lines.push_back(line), line.clear();
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string padded(const std::string& text, int width)
{
    return text.size() >= static_cast<std::size_t>(width) ? text.substr(0, width)
                                                          : text + std::string(width - text.size(), ' ');
}

// One key line as rows of a column: the keys in their field (or on a row of their
// own when longer), the words wrapped beside them.
std::vector<std::string> keyRows(const HelpLine& line)
{
    std::vector<std::string> rows;
    const std::string keys = line.keys;
    const std::vector<std::string> words = wrap(line.text, WordsWidth);
    std::size_t next = 0;
    if (static_cast<int>(keys.size()) > KeyWidth)
        rows.push_back(padded(keys, ColumnWidth));
    else
        rows.push_back(padded(padded(keys, KeyWidth + 1) + (words.empty() ? "" : words[next++]), ColumnWidth));
    for (; next < words.size(); ++next)
        rows.push_back(padded(std::string(KeyWidth + 1, ' ') + words[next], ColumnWidth));
    return rows;
}

// Where the keys stand in a panel row: the key fields of both columns.
bool inKeyField(int column)
{
    const int inColumn = column < ColumnWidth + Gutter ? column : column - ColumnWidth - Gutter;
    return inColumn >= 0 && inColumn < KeyWidth;
}

void drawGlyph(std::uint32_t* pixels, int x, int y, unsigned char c, std::uint32_t colour)
{
    for (int row = 0; row < GlyphHeight; ++row) {
        std::uint32_t* out = pixels + static_cast<std::size_t>(y + row) * HelpPictureWidth + x;
        const std::uint8_t bits = font8x16[c][row];
        for (int bit = 0; bit < GlyphWidth; ++bit)
            out[bit] = (bits & (0x80 >> bit)) ? colour : PanelBackground;
    }
}

// The panel's rows and how many of them, after the title, hold keys.
std::vector<std::string> layOut(const char* program, HelpScreen screen, int& keyRowCount, bool* fits)
{
    const HelpPage& page = helpPage(screen);
    std::vector<std::string> keys, notes;
    for (const HelpLine& line : page.lines) {
        if (!helpLineFor(line, program))
            continue;
        if (line.keys) {
            for (const std::string& row : keyRows(line))
                keys.push_back(row);
        } else {
            for (const std::string& row : wrap(line.text, HelpPanelColumns))
                notes.push_back(padded(row, HelpPanelColumns));
        }
    }
    const std::string close = "F1, Esc: close";
    const std::string title = std::string(program) + " - " + page.title;
    std::vector<std::string> rows = {padded(title, HelpPanelColumns - static_cast<int>(close.size())) + close};
    // Two columns, the left one the longer; a key line is not split between them
    // unless it alone is longer than half.
    std::size_t split = (keys.size() + 1) / 2;
    while (split < keys.size() && keys[split].compare(0, KeyWidth, std::string(KeyWidth, ' ')) == 0)
        ++split;
    const std::size_t height = split;
    for (std::size_t i = 0; i < height; ++i) {
        const std::string right = split + i < keys.size() ? keys[split + i] : std::string(ColumnWidth, ' ');
        rows.push_back(keys[i] + std::string(Gutter, ' ') + right);
    }
    if (!notes.empty() && !keys.empty())
        rows.push_back(std::string(HelpPanelColumns, ' '));
    rows.insert(rows.end(), notes.begin(), notes.end());
    if (fits)
        *fits = rows.size() <= static_cast<std::size_t>(HelpPanelRows);
    if (rows.size() > static_cast<std::size_t>(HelpPanelRows))
        rows.resize(HelpPanelRows);
    keyRowCount = static_cast<int>(height);
    return rows;
}

}  // namespace

std::vector<std::string> helpPanelText(const char* program, HelpScreen screen, bool* fits)
{
    int keyRowCount = 0;
    return layOut(program, screen, keyRowCount, fits);
}

HelpPanelRect drawHelpPanel(std::uint32_t* pixels, const char* program, HelpScreen screen)
{
    int keyRowCount = 0;
    const std::vector<std::string> rows = layOut(program, screen, keyRowCount, nullptr);
    const int columns = HelpPanelColumns + 2;
    const int lines = static_cast<int>(rows.size()) + 2;
    HelpPanelRect rect;
    rect.width = columns * GlyphWidth;
    rect.height = lines * GlyphHeight;
    rect.x = (HelpPictureWidth - rect.width) / 2;
    rect.y = (HelpPictureHeight - rect.height) / 2;
    // The frame in the box-drawing characters of code page 437.
    for (int line = 0; line < lines; ++line)
        for (int column = 0; column < columns; ++column) {
            const bool top = line == 0, bottom = line == lines - 1;
            const bool left = column == 0, right = column == columns - 1;
            unsigned char c = ' ';
            std::uint32_t colour = FrameColour;
            if ((top || bottom) && (left || right))
                c = top ? (left ? 0xC9 : 0xBB) : (left ? 0xC8 : 0xBC);
            else if (top || bottom)
                c = 0xCD;
            else if (left || right)
                c = 0xBA;
            else {
                const int row = line - 1, at = column - 1;
                c = static_cast<unsigned char>(rows[row][at]);
                colour = row == 0 ? TitleColour : row <= keyRowCount && inKeyField(at) ? KeyColour : WordsColour;
            }
            drawGlyph(pixels, rect.x + column * GlyphWidth, rect.y + line * GlyphHeight, c, colour);
        }
    return rect;
}
