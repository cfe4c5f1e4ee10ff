#include "totalistic_entry.h"

#include "console/console.h"
#include "core/tables.h"
#include "core/variant.h"

constexpr int DigitColumn = 6;  // just after "Rule: "

// The cursor stands on digit n: each step writes the digit (which moves the cursor
// right) and backs up over it again.
void editTotalisticRule()
{
    showingScreen(HelpScreen::RuleEditor);
    const VariantParams& v = variant();
    char* digits = core.totalisticRule;
    setCursor(v.ruleRow, DigitColumn);
    int n = 0;
    while (n < v.totalisticDigits) {
        putCharTty(digits[n], 1);
        putCharTty('\b', 1);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            return;
        if (key == KeyBackspace) {
            if (n > 0) {
                putCharTty(digits[n], 1);
                putCharTty('\b', 1);
                putCharTty('\b', 1);
                --n;
            }
        } else if (key == ' ') {
            putCharTty(digits[n++], 1);
        } else if (key >= '0' && key < '0' + v.k) {
            digits[n] = static_cast<char>(key);
            putCharTty(digits[n++], 1);
        }
    }
}
