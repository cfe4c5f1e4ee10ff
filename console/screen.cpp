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
    // Pixels change in mode 4 alone: a plane cleared since is still clear (a headless
    // run sets mode 3 three times before its first screen: 64 kB cleared each time).
    if (!pixelsClear_)
        std::memset(pixel_, 0, sizeof pixel_);
    pixelsClear_ = mode == 3;
    std::memset(cellState_, CellDrawn, sizeof cellState_);
    pendingRows_ = 0;
    for (std::uint16_t& end : pendingEnd_)
        end = mode == 4 ? 0 : PixelColumns;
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

// A pending cell drawn: a character fills its whole 8x8 cell, glyph pixels in its
// colour, the rest 0; a blank fills it with one colour. A glyph is eight copies of a
// word, with nothing to compute per row; the words are constant data made at build
// time (made before main, they cost a headless run more processor time than drawing
// its screens).
void ScreenModel::drawCellPixels(int row, int column) const
{
    std::uint8_t* cell = &pixel_[row * 8][column * 8];
    const int state = cellState_[row][column];
    if (state == CellGlyph) {
        const std::uint64_t* rows = glyphRowWords8x8[gridColour[row][column] & 3][gridChar[row][column]];
        for (int y = 0; y < 8; ++y)
            std::memcpy(cell + y * PixelColumns, &rows[y], 8);
    } else if (state != CellDrawn) {
        for (int y = 0; y < 8; ++y)
            std::memset(cell + y * PixelColumns, state - CellFilled, 8);
    }
    cellState_[row][column] = CellDrawn;
}

// plotPixel left of pending cells: nothing in mode 3; a cell not drawn yet is drawn
// before the pixel goes over it.
void ScreenModel::plotNearPendingCells(int row, int column, int colour)
{
    if (mode != 4)
        return;
    if (cellState_[row >> 3][column >> 3] != CellDrawn)
        drawCellPixels(row >> 3, column >> 3);
    pixel_[row][column] = static_cast<std::uint8_t>(colour);
    ++version;
}

// The bound of text row `row`, in each of its pixel rows: eight 16-bit copies by two
// word stores, with no loop or call (the text's fast paths set it inline).
inline void ScreenModel::setPendingEnd(int row, int end) const
{
    const std::uint64_t word = static_cast<std::uint16_t>(end) * 0x0001000100010001ull;
    std::memcpy(&pendingEnd_[row * 8], &word, sizeof word);
    std::memcpy(&pendingEnd_[row * 8 + 4], &word, sizeof word);
}

void ScreenModel::drawPendingRow(int row) const
{
    for (int column = 0; column < GraphicsColumns; ++column)
        if (cellState_[row][column] != CellDrawn)
            drawCellPixels(row, column);
    pendingRows_ &= ~(1u << row);
    setPendingEnd(row, 0);
}

void ScreenModel::drawPendingCells() const
{
    while (pendingRows_)
        drawPendingRow(__builtin_ctz(pendingRows_));
}

// Mode 4: cells of `row` left of column `columnEnd` may be pending.
inline void ScreenModel::notePending(int row, int columnEnd)
{
    pendingRows_ |= 1u << row;
    if (columnEnd * 8 > pendingEnd_[row * 8])
        setPendingEnd(row, columnEnd * 8);
}

// Mode 4: the character and its colour kept for the cell, its pixels drawn when read.
inline void ScreenModel::setCell(int row, int column, int character, int colour)
{
    gridChar[row][column] = static_cast<std::uint8_t>(character);
    gridColour[row][column] = static_cast<std::uint8_t>(colour);
    cellState_[row][column] = CellGlyph;
    notePending(row, column + 1);
}

void ScreenModel::putCharAttr(int character, int attribute)
{
    if (mode == 4)
        setCell(cursorRow, cursorColumn, character, attribute & 3);
    else {
        textChar[cursorRow][cursorColumn] = static_cast<std::uint8_t>(character);
        textAttr[cursorRow][cursorColumn] = static_cast<std::uint8_t>(attribute);
    }
    ++version;
}

// The whole screen scrolled up a row from the last, out of line: lineFeed's common
// step, a row down, is inlined where the listings start their lines.
void ScreenModel::scrollScreen()
{
    clearWindow(0, 0, TextRows - 1, columns() - 1, 1, mode == 4 ? 0 : textAttr[cursorRow][cursorColumn]);
}

// The teletype's line feed: down a row, or the whole screen scrolled up from the last.
inline void ScreenModel::lineFeed()
{
    if (cursorRow == TextRows - 1)
        scrollScreen();
    else
        ++cursorRow;
}

// The teletype's character written at the cursor, which moves on (to the next line
// past the last column).
inline void ScreenModel::ttyCell(int character, int colour)
{
    if (mode == 4)
        setCell(cursorRow, cursorColumn, character, colour & 3);
    else
        textChar[cursorRow][cursorColumn] = static_cast<std::uint8_t>(character);
    cursorTo(cursorColumn + 1);
}

// The cursor moved on to `column` of its row; past the last column it goes to the
// start of the next line.
inline void ScreenModel::cursorTo(int column)
{
    cursorColumn = column;
    if (column == columns()) {
        cursorColumn = 0;
        lineFeed();
    }
}

// Short spans of one row (at most 80 bytes) set or copied by stores that overlap at
// the ends, with no call: the library's memset and memcpy take masked vector stores for
// spans under 16 bytes, slow on this kind of processor, and a listing's page turn
// blanks 72 spans of 15 and writes its words a dozen cells each. A span's bytes come
// from memory (Copied) or are one byte repeated (Filled, a word made in a register:
// a pattern in memory would be stored and loaded again at every span, and in the
// browser build it lives on the module's own stack in memory).
namespace {

struct Copied {
    const std::uint8_t* from;
    template <class Unit>
    Unit at(std::size_t offset) const
    {
        Unit unit;
        std::memcpy(&unit, from + offset, sizeof unit);
        return unit;
    }
};

struct Filled {
    std::uint64_t word;
    explicit Filled(std::uint8_t value) : word(value * 0x0101010101010101ull) {}
    template <class Unit>
    Unit at(std::size_t) const
    {
        return static_cast<Unit>(word);
    }
};

}  // namespace

// `Unit` is the store of the narrowest case that covers `width` with two.
template <class Unit, class Bytes>
static inline void storeEnds(std::uint8_t* to, Bytes bytes, std::size_t width)
{
    const Unit first = bytes.template at<Unit>(0);
    const Unit last = bytes.template at<Unit>(width - sizeof(Unit));
    std::memcpy(to, &first, sizeof first);
    std::memcpy(to + width - sizeof last, &last, sizeof last);
}

// At most 16 bytes: two stores that overlap, one, or none.
template <class Bytes>
static inline void storeUpTo16(std::uint8_t* to, Bytes bytes, std::size_t width)
{
    if (width >= 8) {
        storeEnds<std::uint64_t>(to, bytes, width);
    } else if (width >= 4) {
        storeEnds<std::uint32_t>(to, bytes, width);
    } else if (width >= 2) {
        storeEnds<std::uint16_t>(to, bytes, width);
    } else if (width == 1) {
        to[0] = bytes.template at<std::uint8_t>(0);
    }
}

// Any short span; with `upTo16`, width is at most 16, stored with no loop.
template <bool upTo16 = false, class Bytes>
static inline void storeShort(std::uint8_t* to, Bytes bytes, std::size_t width)
{
    if (!upTo16 && width > 16) {
        for (std::size_t i = 8; i < width - 8; i += 8) {
            const std::uint64_t word = bytes.template at<std::uint64_t>(i);
            std::memcpy(to + i, &word, sizeof word);
        }
        storeEnds<std::uint64_t>(to, bytes, width);
    } else {
        storeUpTo16(to, bytes, width);
    }
}

// Mode 4: the `count` characters from `p`, none a control character, and then `tail`
// when `withTail`, kept for their cells from the cursor on (all of them within the
// columns left of the row); the cursor stays. With `upTo16`, the cells are at most 16,
// stored with no loop.
template <bool upTo16, bool withTail>
inline void ScreenModel::storeCells(const std::uint8_t* p, int count, int colour, std::uint8_t tail)
{
    const int row = cursorRow;
    const int column = cursorColumn;
    const int cells = count + withTail;
    const std::size_t width = static_cast<std::size_t>(cells);
    // One index into the three planes of cells (fewer registers than three rows).
    const std::size_t at = static_cast<std::size_t>(row * GraphicsColumns + column);
    std::uint8_t* const chars = reinterpret_cast<std::uint8_t*>(gridChar) + at;
    storeShort<upTo16>(chars, Copied{p}, static_cast<std::size_t>(count));
    if (withTail)
        chars[count] = tail;
    storeShort<upTo16>(reinterpret_cast<std::uint8_t*>(gridColour) + at, Filled(static_cast<std::uint8_t>(colour)),
                       width);
    storeShort<upTo16>(reinterpret_cast<std::uint8_t*>(cellState_) + at, Filled(CellGlyph), width);
    notePending(row, column + cells);
}

// storeCells, and the cursor moved past the cells.
inline void ScreenModel::putCells(const std::uint8_t* p, int count, int colour)
{
    storeCells<false>(p, count, colour);
    cursorTo(cursorColumn + count);
}

// Mode 4: the characters from `p` up to the first control character (the terminating
// NUL among them) or the end of the cursor's row kept for their cells, and the cursor
// moved past them; returns the first character not written. *p is not a control
// character. The run is measured a byte at a time: a word load of a string just
// written byte by byte (the listings' edges) would wait for those stores to complete,
// where a byte load takes each from its store.
inline const std::uint8_t* ScreenModel::putCellRun(const std::uint8_t* p, int colour)
{
    const int limit = GraphicsColumns - cursorColumn;
    int count = 1;
    while (count < limit && p[count] > '\r')
        ++count;
    putCells(p, count, colour);
    return p + count;
}

// One teletype character without the version bump: the control characters move the
// cursor, every other character is written.
inline void ScreenModel::tty(int character, int colour)
{
    switch (character) {
    case '\r':
        cursorColumn = 0;
        break;
    case '\n':
        lineFeed();
        break;
    case '\b':
        if (cursorColumn > 0)
            --cursorColumn;
        break;
    case '\a':
        break;
    default:
        ttyCell(character, colour);
    }
}

void ScreenModel::putCharTty(int character, int colour)
{
    tty(character, colour);
    ++version;
}

void ScreenModel::putStringTty(const char* text, int colour, bool returnAtLineFeed)
{
    const std::uint8_t* p = reinterpret_cast<const std::uint8_t*>(text);
    while (*p) {
        if (mode == 4 && *p > '\r') {  // the common case: written characters, a row's run at once
            p = putCellRun(p, colour & 3);
            continue;
        }
        if (*p == '\n' && returnAtLineFeed)
            cursorColumn = 0;
        tty(*p++, colour);
    }
    ++version;
}

// The common case, up to 16 cells in mode 4 that end before the row's last column,
// leaves the cursor on its row, so nothing wraps or scrolls: the cells stored by a few
// stores, with no loop, no call and no register to save (the listings write an edge,
// an edge and its "&", or an "&" so, thousands a command). The rest goes to
// putPlainRows, out of line.
template <bool withTail>
inline void ScreenModel::putPlainCells(const char* text, int length, int colour, char tail)
{
    const int cells = length + withTail;
    if (mode == 4 && cells <= 16 &&
        static_cast<unsigned>(cells) - 1 < static_cast<unsigned>(GraphicsColumns - 1 - cursorColumn)) {
        storeCells<true, withTail>(reinterpret_cast<const std::uint8_t*>(text), length, colour & 3,
                                   static_cast<std::uint8_t>(tail));
        cursorColumn += cells;
        ++version;
        return;
    }
    putPlainRows(text, length, colour, withTail ? tail : '\0');
}

void ScreenModel::putPlainTty(const char* text, int length, int colour)
{
    putPlainCells<false>(text, length, colour, 0);
}

void ScreenModel::putPlainThenTty(const char* text, int length, char tail, int colour)
{
    putPlainCells<true>(text, length, colour, tail);
}

void ScreenModel::putPlainRows(const char* text, int length, int colour, char tail)
{
    const std::uint8_t* p = reinterpret_cast<const std::uint8_t*>(text);
    if (mode == 4) {
        while (length > 0) {
            const int count = length < GraphicsColumns - cursorColumn ? length : GraphicsColumns - cursorColumn;
            putCells(p, count, colour & 3);
            p += count;
            length -= count;
        }
    } else {
        for (const std::uint8_t* end = p + (length > 0 ? length : 0); p < end; ++p)
            ttyCell(*p, colour);
    }
    ++version;
    if (tail)
        putPlainRows(&tail, 1, colour, '\0');
}

void ScreenModel::newLineTty()
{
    cursorColumn = 0;
    lineFeed();
    ++version;
}

// Cells left..right of character row `fromRow` copied to row `toRow`, a pixel row or
// a text row at a time. Cells not drawn yet go along as they are: their pixels are
// drawn wherever they end up.
void ScreenModel::copySpan(int toRow, int fromRow, int left, int right)
{
    const std::size_t width = static_cast<std::size_t>(right - left + 1);
    if (mode == 4) {
        for (int y = 0; y < 8; ++y)
            std::memcpy(&pixel_[toRow * 8 + y][left * 8], &pixel_[fromRow * 8 + y][left * 8], 8 * width);
        std::memcpy(&gridChar[toRow][left], &gridChar[fromRow][left], width);
        std::memcpy(&gridColour[toRow][left], &gridColour[fromRow][left], width);
        std::memcpy(&cellState_[toRow][left], &cellState_[fromRow][left], width);
        if ((pendingRows_ >> fromRow) & 1u)
            notePending(toRow, right + 1);
    } else {
        std::memcpy(&textChar[toRow][left], &textChar[fromRow][left], width);
        std::memcpy(&textAttr[toRow][left], &textAttr[fromRow][left], width);
    }
}

// Vacated cells left..right of character rows top..bottom: blanks of the attribute in
// mode 3; in mode 4 the attribute's low bits fill the pixels, as the adapter's scroll
// did (when they are read). All the rows in one loop: a listing's page turn blanks 24.
void ScreenModel::blankSpans(int top, int bottom, int left, int right, int attribute)
{
    const std::size_t width = static_cast<std::size_t>(right - left + 1);
    if (mode == 4) {
        const Filled blanks(' ');
        const Filled zeros(0);
        const Filled fills(static_cast<std::uint8_t>(CellFilled + (attribute & 3)));
        const auto blankRows = [&](auto store) {
            for (int row = top; row <= bottom; ++row) {
                store(&gridChar[row][left], blanks);
                store(&gridColour[row][left], zeros);
                store(&cellState_[row][left], fills);
                notePending(row, right + 1);
            }
        };
        // The listings' text window (15 cells): the spans' width tested once, each span
        // two overlapping word stores.
        if (width >= 8 && width <= 16)
            blankRows([width](std::uint8_t* to, Filled bytes) { storeEnds<std::uint64_t>(to, bytes, width); });
        else
            blankRows([width](std::uint8_t* to, Filled bytes) { storeShort(to, bytes, width); });
    } else {
        for (int row = top; row <= bottom; ++row) {
            std::memset(&textChar[row][left], ' ', width);
            std::memset(&textAttr[row][left], attribute, width);
        }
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
        blankSpans(bottom - lines + 1, bottom, left, right, attribute);
    } else if (lines < 0) {
        for (int row = bottom; row >= top - lines; --row)
            copySpan(row, row + lines, left, right);
        blankSpans(top, top - lines - 1, left, right, attribute);
    } else {
        blankSpans(top, bottom, left, right, attribute);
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
    if ((pendingRows_ >> (row >> 3)) & 1u)
        drawPendingRow(row >> 3);
    std::uint8_t* out = pixel_[row] + column;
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
