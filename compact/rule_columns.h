// The complete rule of the two-state compact programs on 32 columns: view23 packs
// four entries into one hexadecimal digit (column n holds entries 4n..4n+3, bit b of
// the digit being entry 4n+b), view22 shows one entry per column.
#pragma once

// Entries per column: 4 in view23, 1 in view22.
int entriesPerColumn();
// The value of a column character: a hexadecimal digit in view23 (lower-case letters
// only when `lowerCase`), '0' or '1' in view22; -1 for any other character.
int columnValue(char character, bool lowerCase);
// Sets the entries of column n from the bits of `value`.
void setRuleColumn(int n, int value);
// Loads 32 column characters; a character that is no digit of the program leaves its
// entries unchanged.
void loadRuleColumns(const char* columns);
// Command r: view23's hexadecimal editor on the "Rule: " row; view22 uses the
// two-state rule editor of the workbench.
void editCompleteRule();
