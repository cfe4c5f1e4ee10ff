// Command l: the cursor editor (bench21, bench22 and the compact programs) and what
// it shares with bench41's and bench31's grid editor. Both write their help lines
// while they run and blank the help rows when carriage return ends them.
#pragma once

#include "console/console.h"

constexpr int LineRowCells = 40;  // the line display: 8 rows of 40 cells
constexpr int LineDisplayRows = 8;
constexpr KeyCode CtrlJ = 10, CtrlK = 11, CtrlL = 12;

inline int clampTo(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// The help rows: the program's first help line, then the `count` lines of `rest`.
void writeLineEditorHelp(const char* const* rest, int count);
// Blanks the help rows.
void blankLineEditorHelp();

// Places cells; the cursor starts at row 4, column 1 (1-based) on every opening and
// stops at the edges. Digits 0..k-1 of the running program.
void editLineCursor();
