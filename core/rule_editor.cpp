#include "rule_editor.h"

void editRule() {}
