// The line on the text screen (8 rows of 40 cells) and the generators that fill it.
#pragma once

// Plain display: bench41 and bench31 write '.' for state 0, the others the digit.
// The cursor is left at the first menu row, column 0.
void drawLine();
// Display row i (0..7) of the plain display, by teletype from column 0.
void drawLineRow(int i);
// bench41, bench31: each cell in the colour of its state (undetermined brown).
void drawLineColoured();
// The character a cell shows in the plain display.
char cellCharacter(int state);

// Eight cells from each random value, least significant base-k digit first.
void randomLine();
// All 0 but cells 80, 160, 240 and 242, which are 1.
void unitLine();
void zeroLine();
// Cells 0..p-1 copied over every later block of p cells.
void repeatCells(int p);
