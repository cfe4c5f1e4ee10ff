/*
 * Edits the totalistic digits at the console and shows series of numbered totalistic rules. The
 * editor draws its sheet, then moves through the sums from 0 up; an accepted digit goes straight
 * into core.totalisticRule, so leaving early with Return keeps what was typed. Editing does not
 * touch the complete rule, whereas loadTotalistic sets the digits from a number and expands them
 * at once.
 */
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
        putStringAt(l.sumRow - 1, l.column, l.title);
    }
    putStringAt(l.sumRow, l.column, l.sumHeader);
    // The six characters of the label, at most 22 digits and the NUL just fill this array.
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
    // With k = 3 a draw of 5 gives the digits 2 and 1 and is then used up.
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

}  // namespace

void editTotalistic()
{
    showingScreen(HelpScreen::TotalisticEditor);
    const TotalisticEditorSheet& l = variant().totalisticEditor;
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
            // Moving right from the last sum ends the edit, just as typing its digit does.
            ++a;
        } else if (key == KeyBackspace || key == KeyLeft) {
            if (a > 0)
                --a;
        } else if (key == 'x' && l.randomFill) {
            // The fill changes only the table, so the digits have to be drawn again; position a
            // stays where it was.
            randomTotalistic();
            drawTotalisticEditor(l);
        }
    }
}

void commandTotalisticDozen() { showRuleSeries(readNumber(), 12, loadTotalistic); }

bool totalisticNumberAfterEditing() { return variant().totalisticEditor.showNumberAfter; }
