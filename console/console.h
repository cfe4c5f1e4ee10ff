// The console: the PC colour screen and keyboard that every program draws on and
// reads from. This header is the whole interface the rest of the code sees; which
// backend runs (a window or a key script) is chosen once, in the launcher.
//
// Screen: text mode 3 (80x25 cells, character and attribute) and graphics mode 4
// (320x200 pixels of colour 0..3 with a 40x25 grid of 8x8 character cells).
// Positions and colours out of range are ignored: nothing is ever written outside
// the screen.
//
// Not reproduced:
// - display pages other than page 0, blinking, the background intensity bit;
// - the XOR drawing of characters with bit 7 of the colour set in mode 4;
// - the bell (BEL moves nothing and sounds nothing);
// - break handling: Ctrl-C is a key like any other (SIGINT ends the program).
#pragma once

#include <cstdint>

#include "help.h"

using KeyCode = std::uint8_t;

constexpr int TextRows = 25;
constexpr int TextColumns = 80;
constexpr int GraphicsColumns = 40;
constexpr int PixelRows = 200;
constexpr int PixelColumns = 320;

// Extended keys arrive as 0x80 plus the PC scan code.
constexpr KeyCode KeyUp = 0xC8;
constexpr KeyCode KeyDown = 0xD0;
constexpr KeyCode KeyLeft = 0xCB;
constexpr KeyCode KeyRight = 0xCD;
constexpr KeyCode KeyHome = 0xC7;
constexpr KeyCode KeyEnd = 0xCF;
constexpr KeyCode KeyPageUp = 0xC9;
constexpr KeyCode KeyPageDown = 0xD1;
constexpr KeyCode KeyInsert = 0xD2;
constexpr KeyCode KeyDelete = 0xD3;
constexpr KeyCode KeyF1 = 0xBB;  // F1..F10 are 0xBB..0xC4
constexpr KeyCode KeyReturn = 13;
constexpr KeyCode KeyBackspace = 8;
constexpr KeyCode KeyTab = 9;
constexpr KeyCode KeyEscape = 27;

// Screen
void setVideoMode(int mode);      // 3 or 4; blanks the screen, cursor (0,0), palette 1
void selectPalette(int palette);  // low bit only
void setCursor(int row, int column);
void putCharAttr(int character, int attribute);
void putCharTty(int character, int colour);
void putString(const char* text);                         // putCharTty of each character, colour 1
void putStringAt(int row, int column, const char* text);  // setCursor, then putString
void clearWindow(int top, int left, int bottom, int right, int lines, int attribute);
void plotPixel(int row, int column, int colour);
// Pixels column .. column + count - 1 of pixel row `row` take colours[0 .. count - 1]:
// what plotPixel of each would do, in one write (a colour over 3 leaves its pixel).
void plotRow(int row, int column, const std::uint8_t* colours, int count);
int cursorRow();
int cursorColumn();

// Keyboard
bool keyAvailable();         // never waits; does not consume
KeyCode readKey();           // waits; no echo
std::uint16_t readNumber();  // silent decimal entry, modulo 65536

// Random numbers: seed = seed * 22695477 + 1 (mod 2^32), result bits 16..30.
int nextRandom();

// printf-style formatting into a buffer of `size` bytes; returns the length written.
int formatText(char* buffer, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// printf-style output at the cursor by teletype; in mode 4 in colour 3, as console
// output showed on the PC's graphics screen.
void printText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// What printText("%s", text) writes (any length), without the formatting.
void printString(const char* text);
// What printString writes for the first `length` characters of `text` when the caller
// knows that none of them is a control character (below ' '): the text is not scanned
// for its end (the de Bruijn listings write thousands of edges of known length).
void printPlain(const char* text, int length);
// printPlain, then printChar(last): one call (the listings end a line so, "&" after the
// last edge on it).
void printPlainThen(const char* text, int length, int last);
// What printString writes for the one character, not a control character, and for
// "\n", without the scan.
void printChar(int character);
void printNewLine();

// Host additions.
// The start screen: waits for a key (it stays in the queue) while the random
// generator advances, as the PC spun it; the window sleeps and jumps the generator
// ahead by the time waited.
void waitAtStartScreen();
// After each generation of an evolution screen: paces the drawing so a person can
// watch it (window only) and shows what has been drawn.
void paceGeneration();
// After an evolution screen has plotted a generation on pixel row `row`: the strip
// takes the row.
void evolutionRowDrawn(int row);
// The screen the program is on from now on, for the window's help overlay (F1).
// Changes nothing on the screen and in the frames.
void showingScreen(HelpScreen screen);
