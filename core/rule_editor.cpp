#include "rule_editor.h"

#include "rule_header.h"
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
        return (p + entries - 1) % entries;
    case KeyTab:
        if (!v.hasMarks)
            return p;
        return v.k * v.k * ((p / (v.k * v.k) + 1) % v.k);
    default:
        return p;
    }
}

constexpr KeyCode CtrlJ = 10, CtrlK = 11;

static bool isStateDigit(KeyCode key) { return key >= '0' && key < '0' + variant().k; }

void editRule()
{
    const VariantParams& v = variant();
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
        if (isStateDigit(key)) {
            core.ruleTable[p] = static_cast<char>(key);
            putCharAttr(key, 3, 1);
            p = moveRuleCursor(KeyRight, p);
        } else if (v.hasMarks && (key == KeyUp || key == CtrlK)) {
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
