#include "totalistic_commands.h"

#include "console/console.h"
#include "number_display.h"
#include "rule_commands.h"
#include "tables.h"
#include "totalistic.h"
#include "variant.h"

namespace {

// Where the totalistic editor stands and how it behaves, by program. The sum header's
// labels stand over the sums of the uniform neighbourhoods; the digits start six
// columns right of `column`, on the row below the sum header.
struct TotalisticEditorLayout {
    const char* title;      // the row above the sum header, or nullptr
    const char* sumHeader;  // nullptr: the program has no totalistic editor
    int sumRow;
    int column;
    int typedAttribute;     // a typed digit: green in bench41, bench31, magenta elsewhere
    bool randomFill;        // x fills all digits at random (bench41)
    bool showNumberAfter;   // command T shows the number in the rule-number display
};

// clang-format off
//   title                    sum header                     row col attr random number
const TotalisticEditorLayout layouts[10] = {
    {"      totalistic rule", "      0..1..2..3",             15, 50, 2,  true,  true},   // bench41
    {"      totalistic rule", "      0..1..2",                15, 50, 2,  false, true},   // bench31
    {nullptr,                 "      0..1",                    2, 50, 5,  false, true},   // bench21
    {nullptr,                 "      0....1",                  2, 50, 5,  false, false},  // bench22
    {nullptr,                 "      0......1",                2, 50, 5,  false, false},  // view23
    {nullptr,                 "      0....1",                  2, 50, 5,  false, false},  // view22
    {nullptr, nullptr, 0, 0, 0, false, false},                                            // view42
    {nullptr, nullptr, 0, 0, 0, false, false},                                            // view43
    {nullptr, nullptr, 0, 0, 0, false, false},                                            // view33
    {nullptr, nullptr, 0, 0, 0, false, false},                                            // view32
};
// clang-format on

const TotalisticEditorLayout& layout() { return layouts[static_cast<int>(variant().id)]; }

void drawTotalisticEditor(const TotalisticEditorLayout& l)
{
    if (l.title) {
        putStringAt(l.sumRow - 1, l.column, l.title);
    }
    putStringAt(l.sumRow, l.column, l.sumHeader);
    char digits[7 + MaxTotalisticDigits] = "rule: ";
    const int count = largestSum() + 1;
    for (int s = 0; s < count; ++s)
        digits[6 + s] = core.totalisticRule[s];
    digits[6 + count] = '\0';
    putStringAt(l.sumRow + 1, l.column, digits);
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

// Numbers past 65535 wrap, as the typed number does.
void loadTotalistic(int number)
{
    totalisticFromNumber(static_cast<std::uint16_t>(number));
    expandTotalistic();
}

} // namespace

void editTotalistic()
{
    const TotalisticEditorLayout& l = layout();
    if (!l.sumHeader)
        return;
    drawTotalisticEditor(l);
    const int last = largestSum();
    const int digitRow = l.sumRow + 1, firstColumn = l.column + 6;
    int a = 0;
    while (a <= last) {
        setCursor(digitRow, firstColumn + a);
        putCharAttr(core.totalisticRule[a], 3);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            return;
        if (isStateKey(key)) {
            core.totalisticRule[a] = static_cast<char>(key);
            putCharAttr(key, l.typedAttribute);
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
    showRuleSeries(readNumber(), 12, loadTotalistic);
}

bool totalisticNumberAfterEditing() { return layout().showNumberAfter; }
