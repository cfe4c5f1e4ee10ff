// The screen model: what the PC's video memory would hold, with the teletype and
// window operations of the BIOS. Pure data and arithmetic, no host: the backends
// read it to draw the window, the frames and the pictures.
#pragma once

#include <cstdint>

#include "console.h"

using PixelPlane = std::uint8_t[PixelRows][PixelColumns];

struct ScreenModel {
    int mode = 3;
    int palette = 1;
    int cursorRow = 0;
    int cursorColumn = 0;
    std::uint8_t textChar[TextRows][TextColumns];
    std::uint8_t textAttr[TextRows][TextColumns];
    // Mode 4: the character last written in each 8x8 cell and its colour.
    std::uint8_t gridChar[TextRows][GraphicsColumns];
    std::uint8_t gridColour[TextRows][GraphicsColumns];
    // Bumped on every change, so a backend can tell when to show the screen again.
    std::uint32_t version = 0;

    // setMode sets every array of the model, so they have no initialisers of their own
    // (zeroing them first cost every run a second pass over the pixels).
    ScreenModel() { setMode(3); }

    // Mode 4's pixels, every character and blank written so far drawn in them. Text
    // and blanks are kept per cell and turned into pixels only here and where a pixel
    // or a row write goes over them (a scroll carries them along as they are), so text
    // cleared before anyone looks, as the listings' page turns do, is never drawn:
    // what is read is the same as if every cell had been drawn at once.
    const PixelPlane& pixels() const
    {
        if (pendingRows_)
            drawPendingCells();
        return pixel_;
    }
    // The same pixels to change in place (tests that paint over the screen).
    PixelPlane& pixelsForWriting()
    {
        pixels();
        pixelsClear_ = false;
        return pixel_;
    }

    int columns() const { return mode == 4 ? GraphicsColumns : TextColumns; }
    void setMode(int newMode);
    void setCursor(int row, int column);
    void putCharAttr(int character, int attribute);
    void putCharTty(int character, int colour);
    // putCharTty of each character of `text`, a line feed preceded by a carriage
    // return when `returnAtLineFeed`; one version bump for the whole string.
    void putStringTty(const char* text, int colour, bool returnAtLineFeed);
    // putStringTty of `length` characters of which none is a control character (below
    // ' '), without looking for their end: the caller knows both.
    void putPlainTty(const char* text, int length, int colour);
    // putPlainTty of the text and then of the one character `tail` (neither a control
    // character nor NUL), in one call.
    void putPlainThenTty(const char* text, int length, char tail, int colour);
    // putStringTty of "\n" with a carriage return before the line feed.
    void newLineTty();
    void clearWindow(int top, int left, int bottom, int right, int lines, int attribute);
    void plotPixel(int row, int column, int colour)
    {
        // Unsigned, so the indexes need no sign extension.
        const unsigned r = static_cast<unsigned>(row);
        const unsigned c = static_cast<unsigned>(column);
        if (r >= PixelRows || c >= PixelColumns || static_cast<unsigned>(colour) > 3)
            return;
        // One test for both the text mode and a pixel that may lie on pending text; the
        // rest is a jump, so the common path saves no registers.
        if (c < pendingEnd_[r])
            return plotNearPendingCells(row, column, colour);
        pixel_[r][c] = static_cast<std::uint8_t>(colour);
        ++version;
    }

    void plotRow(int row, int column, const std::uint8_t* colours, int count);

private:
    // What a mode-4 cell's pixels still lack: nothing, its glyph (gridChar in
    // gridColour), or a fill of colour state - CellFilled.
    static constexpr std::uint8_t CellDrawn = 0;
    static constexpr std::uint8_t CellGlyph = 1;
    static constexpr std::uint8_t CellFilled = 2;

    // The pixels are a picture of the cells, made up to date on reading: mutable, so
    // a const reader can have them drawn.
    mutable std::uint8_t pixel_[PixelRows][PixelColumns];
    mutable std::uint8_t cellState_[TextRows][GraphicsColumns];
    // Bit r set: row r may hold cells not drawn yet (clear: it holds none).
    mutable std::uint32_t pendingRows_ = 0;
    // Every pixel known to be 0: set by a change to mode 3, cleared by one to mode 4
    // (where anything may draw) and by pixelsForWriting.
    bool pixelsClear_ = false;
    // Per text row, a pixel column left of which lie all the row's cells not drawn yet,
    // so plotPixel tests no cell right of the text (the de Bruijn ring beside the
    // listings, the graphs beside the menus); in mode 3 the whole width, so the same
    // test turns every pixel away. Kept alike for each of the text row's eight pixel
    // rows, so plotPixel indexes it by the pixel row as it is.
    mutable std::uint16_t pendingEnd_[PixelRows];

    void drawCellPixels(int row, int column) const;
    // Out of line: plotPixel's common path stays small enough to be inlined where lines
    // are traced pixel by pixel (the browser build's optimiser took this path into
    // plotPixel, which then stayed a call of its own for every pixel).
    __attribute__((noinline)) void plotNearPendingCells(int row, int column, int colour);
    void notePending(int row, int columnEnd);
    void setPendingEnd(int row, int end) const;
    void drawPendingRow(int row) const;
    void drawPendingCells() const;
    void setCell(int row, int column, int character, int colour);
    void ttyCell(int character, int colour);
    void cursorTo(int column);
    template <bool upTo16, bool withTail = false>
    void storeCells(const std::uint8_t* p, int count, int colour, std::uint8_t tail = 0);
    void putCells(const std::uint8_t* p, int count, int colour);
    template <bool withTail>
    void putPlainCells(const char* text, int length, int colour, char tail);
    // putPlainTty in full: the text across rows, in either mode; then `tail` the same
    // way unless it is 0.
    [[gnu::noinline]] void putPlainRows(const char* text, int length, int colour, char tail);
    const std::uint8_t* putCellRun(const std::uint8_t* p, int colour);
    void tty(int character, int colour);
    void lineFeed();
    [[gnu::noinline]] void scrollScreen();
    void copySpan(int toRow, int fromRow, int left, int right);
    void blankSpans(int top, int bottom, int left, int right, int attribute);
};

extern ScreenModel screen;
