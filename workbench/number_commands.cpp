/*
 * Sets the rule from typed numbers or the totalistic editor; totalistic changes are expanded
 * before the header is drawn.
 */
#include "number_commands.h"

#include "console/console.h"
#include "core/number_display.h"
#include "core/tables.h"
#include "core/totalistic.h"
#include "core/totalistic_commands.h"
#include "core/variant.h"
#include "rule_header.h"

void commandTotalisticNumber()
{
    totalisticFromNumber(readNumber());
    expandTotalistic();
    drawRuleHeader();
    // drawRuleHeader leaves the cursor on the menu row, so it is moved afterwards.
    setCursor(variant().rowAfterRule, 0);
}

void commandEditTotalistic()
{
    editTotalistic();
    expandTotalistic();
    drawRuleHeader();
    if (totalisticNumberAfterEditing())
        showRuleNumber(totalisticNumber());
}

void commandWolfram()
{
    const std::uint16_t number = readNumber();
    showSecondNumber(number);
    ruleFromWolfram(number);
}
