// The screen model: what the PC's video memory would hold, with the teletype and
// window operations of the BIOS. Pure data and arithmetic, no host: the backends
// read it to draw the window, the frames and the pictures.
#pragma once

#include <cstdint>

#include "console.h"

struct ScreenModel {
    int mode = 3;
    int palette = 1;
    int cursorRow = 0;
    int cursorColumn = 0;
    std::uint8_t textChar[TextRows][TextColumns] = {};
    std::uint8_t textAttr[TextRows][TextColumns] = {};
    std::uint8_t pixel[PixelRows][PixelColumns] = {};
    // Mode 4: the character last written in each 8x8 cell and its colour.
    std::uint8_t gridChar[TextRows][GraphicsColumns] = {};
    std::uint8_t gridColour[TextRows][GraphicsColumns] = {};
    // Bumped on every change, so a backend can tell when to show the screen again.
    std::uint32_t version = 0;

    ScreenModel() { setMode(3); }

    int columns() const { return mode == 4 ? GraphicsColumns : TextColumns; }
    void setMode(int newMode);
    void setCursor(int row, int column);
    void putCharAttr(int character, int attribute);
    void putCharTty(int character, int colour);
    void clearWindow(int top, int left, int bottom, int right, int lines, int attribute);
    void plotPixel(int row, int column, int colour)
    {
        if (mode != 4 || static_cast<unsigned>(row) >= PixelRows || static_cast<unsigned>(column) >= PixelColumns ||
            static_cast<unsigned>(colour) > 3)
            return;
        pixel[row][column] = static_cast<std::uint8_t>(colour);
        ++version;
    }

    void plotRow(int row, int column, const std::uint8_t* colours, int count);

private:
    void drawCell(int row, int column, int character, int colour);
    void copySpan(int toRow, int fromRow, int left, int right);
    void blankSpan(int row, int left, int right, int attribute);
};

extern ScreenModel screen;
