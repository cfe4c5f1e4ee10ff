/*
 * Edits core.ruleTable in place, one key at a time, and in programs with marks core.ruleMarks too.
 * Entry p stands at column 6 + p of the rule row, and moveRuleCursor decides where p goes next.
 */
#include "rule_editor.h"

#include "console/console.h"
#include "line_editors.h"
#include "tables.h"
#include "variant.h"

int moveRuleCursor(KeyCode key, int p)
{
    const VariantParams& v = variant();
    const int entries = v.entries;
    switch (key) {
    case ' ':
    case KeyRight:
        return (p + 1) % entries;
    case KeyBackspace:
    case KeyLeft:
        // Adding entries first keeps the dividend from going negative: with 64 entries, p = 0 goes
        // to 63.
        return (p + entries - 1) % entries;
    case KeyTab:
        if (!v.hasMarks)
            return p;
        // With k = 4, p = 20 lies in block 1 and goes to 32, while p = 50 in block 3 goes to 0.
        return v.k * v.k * ((p / (v.k * v.k) + 1) % v.k);
    default:
        return p;
    }
}

void drawRuleInMarkColours()
{
    const VariantParams& v = variant();
    for (int e = 0; e < v.entries; ++e) {
        setCursor(v.ruleRow, 6 + e);
        putCharAttr(core.ruleTable[e], core.ruleMarks[e] == BlankMark ? 3 : 6);
    }
}

void editRule()
{
    showingScreen(HelpScreen::RuleEditor);
    const VariantParams& v = variant();
    // With no entries the remainders taken below and in moveRuleCursor would divide by zero.
    if (v.entries <= 0)
        return;
    // With marks the position is kept for the whole run and every key redraws the
    // digits in their mark colours; without, the editor starts at entry 0.
    int p = v.hasMarks ? (core.ruleEditorPosition % v.entries + v.entries) % v.entries : 0;
    for (;;) {
        if (v.hasMarks)
            drawRuleInMarkColours();
        setCursor(v.ruleRow, 6 + p);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            break;
        if (isStateKey(key)) {
            core.ruleTable[p] = static_cast<char>(key);
            putCharAttr(key, 3);
            // Typing advances like the right arrow, so a digit on the last entry wraps to entry 0.
            p = moveRuleCursor(KeyRight, p);
        } else if (v.hasMarks && (key == KeyUp || key == CtrlK)) {
            // Marking leaves p where it is, and the redraw at the top of the loop shows the new
            // colour.
            core.ruleMarks[p] = ProtectedMark;
        } else if (v.hasMarks && (key == KeyDown || key == CtrlJ)) {
            core.ruleMarks[p] = BlankMark;
        } else {
            p = moveRuleCursor(key, p);
        }
        if (v.hasMarks)
            core.ruleEditorPosition = p;
    }
}
