/*
 * Draws the fixed part of the compact programs' text screen, taking rows and sizes from variant()
 * and the rule from core. drawCompactHeader picks one of two layouts; both write their headings,
 * then the rule on its row, then a menu, which comes last because drawing it sets the final cursor
 * position.
 */
#include "header.h"

#include "console/console.h"
#include "core/evolution.h"
#include "core/tables.h"
#include "core/totalistic.h"
#include "core/variant.h"

namespace {

// Over each of the 32 rule columns, bits 2, 1 and 0 of the column number.
const char* const columnHeadings[3] = {
    "      ....1111....1111....1111....1111",
    "      ..11..11..11..11..11..11..11..11",
    "      01010101010101010101010101010101",
};

// A menu may use fewer than three strings; the rest stay null, and drawMenu stops at `lines`
// before reaching them.
struct Menu {
    int lines;
    const char* text[3];
};

const Menu twoStateMenu = {3,
                           {"    r(rule), l(line), #nn(stored rule), g(graph), q(quit),",
                            "             x(random rule), y(random line), u(unit line),",
                            "             @nn(tot/rule), $nn(dzn tot/rules), t(ed tot/rule)."}};

const Menu totalisticMenu = {2,
                             {"    r(rule), l(line), #nn(stored rule), g(graph), q(quit)",
                              "             x(random rule), y(random line), u(unit line)."}};

// "     " and the number with "%5d" after the rule, or blanks over a number shown
// before, so that the number stands there exactly while the rule is totalistic.
void showTotalisticNumber(bool totalistic)
{
    char text[16] = "          ";
    if (totalistic)
        formatText(text, sizeof text, "     %5d", static_cast<int>(totalisticNumber()));
    putString(text);
}

void drawMenu(const Menu& menu)
{
    const int row = variant().menuRow;
    for (int i = 0; i < menu.lines; ++i)
        putStringAt(row + i, 0, menu.text[i]);
    setCursor(row, 0);
}

void drawTwoStateHeader()
{
    for (int j = 0; j < 3; ++j)
        putStringAt(j, 0, columnHeadings[j]);
    putStringAt(variant().ruleRow, 0, "Rule: ");
    writeCompactRule();
    // The refresh has to run first, as its result chooses between number and blanks; the text goes
    // to the cursor, so this must follow writeCompactRule.
    showTotalisticNumber(refreshTotalistic());
    drawMenu(twoStateMenu);
}

void drawTotalisticHeader()
{
    char sums[6 + MaxTotalisticDigits + 1];
    sumHeaderText(sums);
    putStringAt(0, 0, sums);
    putStringAt(variant().ruleRow, 0, "Rule: ");
    writeCompactRule();
    drawMenu(totalisticMenu);
}

}  // namespace

void sumHeaderText(char* out)
{
    const VariantParams& v = variant();
    int length = 0;
    for (; length < 6; ++length)
        out[length] = ' ';
    // Only a multiple of n is the sum of a uniform neighbourhood, namely of state s / n: with n =
    // 7, sums 0 to 7 give 0, six dots and 1.
    for (int s = 0; s <= largestSum(); ++s)
        out[length++] = s % v.n == 0 ? static_cast<char>('0' + s / v.n) : '.';
    out[length] = '\0';
}

void drawCompactHeader()
{
    if (variant().entries > 0)
        drawTwoStateHeader();
    else
        drawTotalisticHeader();
}

void blankRuleNumber()
{
    const NumberDisplaySheet& d = variant().number;
    putStringAt(d.row, d.column, "    ");
    setCursor(d.row, d.column);
}
