// Rule generators and transforms: D, x, X, the rule stack U, V, G, Y, the entry
// setters B, E, L, R, S and bench41's m, p, 1 and 2.
#pragma once

#include "console/console.h"
#include "variant.h"

// x (KeepProtected: in bench41 and bench31 only the entries with a blank mark change)
// and X (ReplaceProtected).
enum : int { ReplaceProtected, KeepProtected };
void randomRule(int keepProtected);
void pushRule();        // U
void popRule();         // V (at depth 0 the rule is left as it is)
void peekRule();        // G (likewise)
void symmetriseRule();  // Y
// Y on any complete rule of k states and n cells (k^n digits), in place: each
// neighbourhood and its mirror image take the entry of the smaller index.
void symmetriseRule(int k, int n, char* rule);
// B a b, E a b, L a b c, R a b c, S a b c (`command` is the letter): the following keys
// are read in full; when one of them is not a state digit 0..k-1 nothing is written.
void setEntries(int command);
void memoryRule();                // m nn
void productRule();               // p nn nn
void setFixedEntries(int which);  // bench41's 1 and 2

// Reads `count` keys into `states` (each key's digit value); true when every one of
// them is a state digit of the program. All the keys are read either way.
bool readStateKeys(int count, int* states);

// The demonstrations D and $nn: for each number first..first+count-1, load(number)
// sets the rule, then a fresh random line and one evolution screen without a prompt (a
// key ends the screen and the next rule follows); text mode afterwards.
void showRuleSeries(int first, int count, void (*load)(int number));

// A stored-rule number as typed: 0 gives 1, anything above the catalogue's size its
// last rule.
int clampStoredRuleNumber(unsigned number);

// Stored rule m (1-based) of the running program's catalogue, or nullptr: the
// catalogue's width of characters, NUL-terminated.
const char* storedRule(int m);
// The stored rule a program starts with: 1..storedRules at random.
int randomStoredRuleNumber();
