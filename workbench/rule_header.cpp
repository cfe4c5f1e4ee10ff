#include "rule_header.h"

#include "console/console.h"
#include "core/number_display.h"
#include "core/tables.h"
#include "core/totalistic.h"
#include "core/variant.h"

// Menu lines, by program: bench41, bench31, bench21, bench22.
static const char* const menuLines[4][3] = {
    {"    r(rule), l(line), #nn(stored), g(graph), q(quit), t(prob),",
     "           x(rand rule), y(rand line), u(unit line), d(deBruijn)",
     "           @nn(tot/rule), $nn(12 tot/rules), T(ed tot/rule)."},
    {"    r(rule), l(line), #nn(stored), g(graph), q(quit), t(prob),",
     "           x(rand rule), y(rand line), u(unit line), d(deBruijn)",
     "           @nn(tot/rule), $nn(12 tot/rules), T(ed tot/rule)."},
    {"   r(rule), l(line), #nn(stored), g(graph), q(quit), t(prob),",
     "   x(rand rule), y(rand line), u(unit line), d(deBruijn)",
     "   wnn(Wolfram #), @nn(tot/rul), $nn(12 tot/rul), T(ed tot/rul)."},
    {"    r(rule), l(line), #nn(stored), g(graph), q(quit), t(prob),",
     "         x(rand rule), y(rand line), u(unit line), d(deBruijn)",
     "         @nn(tot/rule), $nn(12 tot/rules), T(ed tot/rule)."},
};

// Row j spells cell j (0 the leftmost) of every neighbourhood in index order.
static void drawIndexRows(const VariantParams& v)
{
    for (int j = 0; j < v.n; ++j) {
        char row[6 + MaxEntries + 1] = "      ";
        int weight = 1;
        for (int t = j + 1; t < v.n; ++t)
            weight *= v.k;
        for (int e = 0; e < v.entries; ++e)
            row[6 + e] = static_cast<char>('0' + (e / weight) % v.k);
        row[6 + v.entries] = '\0';
        putStringAt(j, 0, row);
    }
}

static void showTotalisticNumber(const VariantParams& v, bool totalistic)
{
    switch (v.id) {
    case ProgramId::Bench41:
    case ProgramId::Bench31:
        if (totalistic)
            showRuleNumber(totalisticNumber());
        break;
    case ProgramId::Bench21:
        putStringAt(3, 16, "  ");
        setCursor(3, 16);
        if (totalistic)
            printText("%2d", totalisticNumber());
        break;
    default:
        putStringAt(5, 42, "      ");
        setCursor(5, 42);
        if (totalistic)
            printText("(T-%2d)", totalisticNumber());
        break;
    }
}

void drawRuleHeader()
{
    const VariantParams& v = variant();
    drawIndexRows(v);
    putStringAt(v.ruleRow, 0, "Rule: ");
    for (int e = 0; e < v.entries; ++e)
        putCharTty(core.ruleTable[e], 1);
    showTotalisticNumber(v, refreshTotalistic());
    const int program = static_cast<int>(v.id);
    if (program < static_cast<int>(sizeof menuLines / sizeof menuLines[0]))
        for (int i = 0; i < 3; ++i) {
            putStringAt(v.menuRow + i, 0, menuLines[program][i]);
        }
    setCursor(v.menuRow, 0);
}
