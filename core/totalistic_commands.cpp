#include "totalistic_commands.h"

#include "console/console.h"
#include "number_display.h"
#include "rule_commands.h"
#include "tables.h"
#include "totalistic.h"
#include "variant.h"

namespace {

void drawTotalisticEditor(const TotalisticEditorSheet& l)
{
    if (l.title) {
        setCursor(l.sumRow - 1, l.column);
        putString(l.title);
    }
    setCursor(l.sumRow, l.column);
    putString(l.sumHeader);
    char digits[7 + MaxTotalisticDigits] = "rule: ";
    const int count = largestSum() + 1;
    for (int s = 0; s < count; ++s)
        digits[6 + s] = core.totalisticRule[s];
    digits[6 + count] = '\0';
    setCursor(l.sumRow + 1, l.column);
    putString(digits);
}

// Base-k digits of random values, a fresh value whenever the last is used up.
void randomTotalistic()
{
    const int k = variant().k;
    int value = nextRandom();
    for (int s = 0; s <= largestSum(); ++s) {
        if (value == 0)
            value = nextRandom();
        core.totalisticRule[s] = static_cast<char>('0' + value % k);
        value /= k;
    }
}

std::uint16_t dozenBase;

void loadTotalisticOfDozen(int i)
{
    totalisticFromNumber(static_cast<std::uint16_t>(dozenBase + i));
    expandTotalistic();
}

} // namespace

void editTotalistic()
{
    const TotalisticEditorSheet& l = variant().totalisticEditor;
    if (!l.sumHeader)
        return;
    drawTotalisticEditor(l);
    const int last = largestSum();
    const int digitRow = l.sumRow + 1, firstColumn = l.column + 6;
    int a = 0;
    while (a <= last) {
        setCursor(digitRow, firstColumn + a);
        putCharAttr(core.totalisticRule[a], 3, 1);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            return;
        if (isStateKey(key)) {
            core.totalisticRule[a] = static_cast<char>(key);
            putCharAttr(key, l.typedAttribute, 1);
            ++a;
        } else if (key == ' ' || key == KeyRight) {
            ++a;
        } else if (key == KeyBackspace || key == KeyLeft) {
            if (a > 0)
                --a;
        } else if (key == 'x' && l.randomFill) {
            randomTotalistic();
            drawTotalisticEditor(l);
        }
    }
}

void commandTotalisticDozen()
{
    dozenBase = readNumber();
    showRuleSeries(12, loadTotalisticOfDozen);
}

bool totalisticNumberAfterEditing() { return variant().totalisticEditor.showNumberAfter; }
