#include "rule_commands.h"

void showAllStoredRules() {}
void randomRuleFree() {}
void randomRuleAll() {}
void pushRule() {}
void popRule() {}
void peekRule() {}
void symmetriseRule() {}
void setEntriesB() {}
void setEntriesE() {}
void setEntryL() {}
void setEntryR() {}
void setEntryS() {}
void memoryRule() {}
void productRule() {}
void fixedRule1() {}
void fixedRule2() {}
