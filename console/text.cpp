// The console operations that write to the screen model.
#include <cstdarg>
#include <cstdio>

#include "screen.h"

void setVideoMode(int mode) { screen.setMode(mode); }

// Keeps only the lowest bit, so 3 selects palette 1 and 2 selects palette 0.
void selectPalette(int palette)
{
    screen.palette = palette & 1;
    // The palette is written straight into the model, so the version is raised here. The window
    // presents again only when the version differs from the one it last showed.
    ++screen.version;
}

void setCursor(int row, int column) { screen.setCursor(row, column); }

int cursorRow() { return screen.cursorRow; }

int cursorColumn() { return screen.cursorColumn; }

void putCharAttr(int character, int attribute) { screen.putCharAttr(character, attribute); }

void putCharTty(int character, int colour) { screen.putCharTty(character, colour); }

void putString(const char* text) { screen.putStringTty(text, 1, false); }

void putStringAt(int row, int column, const char* text)
{
    setCursor(row, column);
    putString(text);
}

void clearWindow(int top, int left, int bottom, int right, int lines, int attribute)
{
    screen.clearWindow(top, left, bottom, right, lines, attribute);
}

void plotPixel(int row, int column, int colour) { screen.plotPixel(row, column, colour); }

void plotRow(int row, int column, const std::uint8_t* colours, int count)
{
    screen.plotRow(row, column, colours, count);
}

// Returns the number of characters stored, without the terminator, not the full length vsnprintf
// reports. With size 4 and the text "12345" the buffer holds "123" and the result is 3.
int formatText(char* buffer, int size, const char* format, ...)
{
    // Tested before the cast, which would turn a negative size into a huge one. The buffer is left
    // untouched here.
    if (size <= 0)
        return 0;
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, static_cast<size_t>(size), format, args);
    va_end(args);
    if (length < 0)
        return 0;
    return length < size ? length : size - 1;
}

void printText(const char* format, ...)
{
    // Text beyond 511 characters is cut off.
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    printString(buffer);
}

// A new line on the console starts at column 0, as DOS turned "\n" into CR LF.
void printString(const char* text) { screen.putStringTty(text, 3, true); }

void printPlain(const char* text, int length) { screen.putPlainTty(text, length, 3); }

void printPlainThen(const char* text, int length, int last)
{
    screen.putPlainThenTty(text, length, static_cast<char>(last), 3);
}

void printChar(int character)
{
    const char text = static_cast<char>(character);
    // The length of 1 is passed along, so the character needs no terminator.
    screen.putPlainTty(&text, 1, 3);
}

void printNewLine() { screen.newLineTty(); }
