#include "screen.h"

#include <cstring>

#include "font.h"

ScreenModel screen;

static bool inRange(int value, int limit) { return value >= 0 && value < limit; }

void ScreenModel::setMode(int newMode)
{
    if (newMode != 3 && newMode != 4)
        return;
    mode = newMode;
    palette = 1;
    cursorRow = 0;
    cursorColumn = 0;
    std::memset(textChar, ' ', sizeof textChar);
    std::memset(textAttr, 7, sizeof textAttr);
    std::memset(pixel, 0, sizeof pixel);
    std::memset(gridChar, ' ', sizeof gridChar);
    std::memset(gridColour, 0, sizeof gridColour);
    ++version;
}

void ScreenModel::setCursor(int row, int column)
{
    if (!inRange(row, TextRows) || !inRange(column, columns()))
        return;
    cursorRow = row;
    cursorColumn = column;
    ++version;
}

// Mode 4: a character fills its whole 8x8 cell, glyph pixels in the colour, the rest 0.
void ScreenModel::drawCell(int row, int column, int character, int colour)
{
    // Eight copies of a word, with nothing to compute per row; the words are constant
    // data made at build time (made before main, they cost a headless run more
    // processor time than drawing its screens).
    const std::uint64_t* rows = glyphRowWords8x8[colour & 3][character & 0xFF];
    std::uint8_t* cell = &pixel[row * 8][column * 8];
    for (int y = 0; y < 8; ++y)
        std::memcpy(cell + y * PixelColumns, &rows[y], 8);
    gridChar[row][column] = static_cast<std::uint8_t>(character);
    gridColour[row][column] = static_cast<std::uint8_t>(colour);
}

void ScreenModel::putCharAttr(int character, int attribute)
{
    if (mode == 4)
        drawCell(cursorRow, cursorColumn, character, attribute & 3);
    else {
        textChar[cursorRow][cursorColumn] = static_cast<std::uint8_t>(character);
        textAttr[cursorRow][cursorColumn] = static_cast<std::uint8_t>(attribute);
    }
    ++version;
}

void ScreenModel::putCharTty(int character, int colour)
{
    switch (character) {
    case '\r':
        cursorColumn = 0;
        break;
    case '\n':
        if (cursorRow == TextRows - 1)
            clearWindow(0, 0, TextRows - 1, columns() - 1, 1, mode == 4 ? 0 : textAttr[cursorRow][cursorColumn]);
        else
            ++cursorRow;
        break;
    case '\b':
        if (cursorColumn > 0)
            --cursorColumn;
        break;
    case '\a':
        break;
    default:
        if (mode == 4)
            drawCell(cursorRow, cursorColumn, character, colour & 3);
        else
            textChar[cursorRow][cursorColumn] = static_cast<std::uint8_t>(character);
        if (++cursorColumn == columns()) {
            cursorColumn = 0;
            putCharTty('\n', colour);
        }
    }
    ++version;
}

// Cells left..right of character row `fromRow` copied to row `toRow`, a pixel row or
// a text row at a time.
void ScreenModel::copySpan(int toRow, int fromRow, int left, int right)
{
    const std::size_t width = static_cast<std::size_t>(right - left + 1);
    if (mode == 4) {
        for (int y = 0; y < 8; ++y)
            std::memcpy(&pixel[toRow * 8 + y][left * 8], &pixel[fromRow * 8 + y][left * 8], 8 * width);
        std::memcpy(&gridChar[toRow][left], &gridChar[fromRow][left], width);
        std::memcpy(&gridColour[toRow][left], &gridColour[fromRow][left], width);
    } else {
        std::memcpy(&textChar[toRow][left], &textChar[fromRow][left], width);
        std::memcpy(&textAttr[toRow][left], &textAttr[fromRow][left], width);
    }
}

// Vacated cells left..right of character row `row`: blanks of the attribute in mode 3;
// in mode 4 the attribute's low bits fill the pixels, as the adapter's scroll did.
void ScreenModel::blankSpan(int row, int left, int right, int attribute)
{
    const std::size_t width = static_cast<std::size_t>(right - left + 1);
    if (mode == 4) {
        for (int y = 0; y < 8; ++y)
            std::memset(&pixel[row * 8 + y][left * 8], attribute & 3, 8 * width);
        std::memset(&gridChar[row][left], ' ', width);
        std::memset(&gridColour[row][left], 0, width);
    } else {
        std::memset(&textChar[row][left], ' ', width);
        std::memset(&textAttr[row][left], attribute, width);
    }
}

void ScreenModel::clearWindow(int top, int left, int bottom, int right, int lines, int attribute)
{
    // Clip the rectangle to the screen; an empty rectangle does nothing.
    if (top < 0)
        top = 0;
    if (left < 0)
        left = 0;
    if (bottom >= TextRows)
        bottom = TextRows - 1;
    if (right >= columns())
        right = columns() - 1;
    if (top > bottom || left > right)
        return;
    const int height = bottom - top + 1;
    if (lines >= height || lines <= -height)
        lines = 0;
    // Whole spans of a row at a time: a row is only ever copied from one not yet
    // overwritten (upwards from below, downwards from above).
    if (lines > 0) {
        for (int row = top; row <= bottom - lines; ++row)
            copySpan(row, row + lines, left, right);
        for (int row = bottom - lines + 1; row <= bottom; ++row)
            blankSpan(row, left, right, attribute);
    } else if (lines < 0) {
        for (int row = bottom; row >= top - lines; --row)
            copySpan(row, row + lines, left, right);
        for (int row = top; row < top - lines; ++row)
            blankSpan(row, left, right, attribute);
    } else {
        for (int row = top; row <= bottom; ++row)
            blankSpan(row, left, right, attribute);
    }
    ++version;
}

// Whether every one of `count` colours is 0..3: no bit above the lowest two is set in
// any of them. The colours are read eight at a time as words: a loop over bytes
// vectorises natively, but in the browser build the compiler widened it to 32-bit
// lanes, four times the work of the step of a generation.
static bool twoBitColours(const std::uint8_t* colours, int count)
{
    std::uint64_t any = 0;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, colours + i, sizeof word);
        any |= word;
    }
    for (; i < count; ++i)
        any |= colours[i];
    return (any & 0xFCFCFCFCFCFCFCFCull) == 0;
}

void ScreenModel::plotRow(int row, int column, const std::uint8_t* colours, int count)
{
    if (mode != 4 || !inRange(row, PixelRows))
        return;
    int first = column < 0 ? -column : 0;
    const int end = column + count > PixelColumns ? PixelColumns - column : count;
    if (first >= end)
        return;
    std::uint8_t* out = pixel[row] + column;
    // The common case, every colour 0..3, is one copy.
    if (twoBitColours(colours + first, end - first)) {
        std::memcpy(out + first, colours + first, static_cast<std::size_t>(end - first));
    } else {
        // A select rather than a conditional store, so this loop vectorises too (the
        // de Bruijn ring sends rows that leave most of their pixels).
        for (; first < end; ++first)
            out[first] = colours[first] <= 3 ? colours[first] : out[first];
    }
    ++version;
}
