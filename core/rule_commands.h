// Rule generators and transforms: D, x, X, the rule stack U, V, G, Y, the entry
// setters B, E, L, R, S and bench41's m, p, 1 and 2.
#pragma once

void showAllStoredRules();  // D: one screen per stored rule, then text mode
void randomRuleFree();      // x (bench41, bench31: only entries with a blank mark)
void randomRuleAll();       // X
void pushRule();            // U
void popRule();             // V
void peekRule();            // G
void symmetriseRule();      // Y
void setEntriesB();
void setEntriesE();
void setEntryL();
void setEntryR();
void setEntryS();
void memoryRule();          // m nn
void productRule();         // p nn nn
void fixedRule1();
void fixedRule2();
