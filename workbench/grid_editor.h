// Command l of bench41 and bench31: the grid editor, which can also evolve, teach and
// check rows.
#pragma once

// The display rows as successive generations of a 40-cell ring; position kept in
// core.gridRow and core.gridColumn for the whole run.
void editLineGrid();
// The grid editor's arithmetic. Cell (i, j) is cell 40 i + j of the line; the
// neighbourhood of (i, j) is the three cells (i-1, j-1), (i-1, j), (i-1, j+1) of the
// row above, columns taken modulo 40.

// The rule's index for the neighbourhood above (i, j), or -1 when one of its cells
// is not a state 0..k-1 (the undetermined state k): no rule entry belongs to it.
int neighbourhoodAbove(int i, int j);
// The rule's value for the neighbourhood above (i, j); the undetermined state k when
// the neighbourhood holds it, and with `freeUndetermined` also when its entry is
// free (blank mark).
int ruleValueAbove(int i, int j, bool freeUndetermined);
// Row i (1..7) by the rule from row i-1, every cell by ruleValueAbove.
void computeGridRow(int i, bool freeUndetermined);
// Teaches the rule one entry: the neighbourhood above (i, j) takes the value of
// (i, j), digit and mark alike. Nothing is taught from an undetermined cell or
// neighbourhood, so the rule keeps only digits 0..k-1.
void teachCell(int i, int j);
// The check colour of (i, j): 7 (light grey) on row 0 and where the cell is the
// rule's value for its neighbourhood, 4 (red) otherwise; with `freeRed` also red
// where the neighbourhood's entry is free. An undetermined neighbourhood is red.
int checkAttribute(int i, int j, bool freeRed);
