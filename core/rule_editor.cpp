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

static bool isStateDigit(KeyCode key) { return key >= '0' && key < '0' + variant().k; }

// A typed digit: entry p takes it, shown in cyan at the cursor, and the editor moves
// right.
static int setEntry(KeyCode key, int p)
{
    core.ruleTable[p] = static_cast<char>(key);
    putCharAttr(key, 3, 1);
    return moveRuleCursor(KeyRight, p);
}

// bench41, bench31: all digits in their mark colours on every key.
static void editRuleWithMarks(const VariantParams& v)
{
    int& p = core.ruleEditorPosition;
    p = (p % v.entries + v.entries) % v.entries;
    for (;;) {
        drawRuleInMarkColours();
        setCursor(v.ruleRow, 6 + p);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            return;
        if (isStateDigit(key))
            p = setEntry(key, p);
        else if (key == KeyUp || key == 11)
            core.ruleMarks[p] = ProtectedMark;
        else if (key == KeyDown || key == 10)
            core.ruleMarks[p] = BlankMark;
        else
            p = moveRuleCursor(key, p);
    }
}

// bench21, bench22: digits and moves only; the row is not redrawn as a whole.
static void editRulePlain(const VariantParams& v)
{
    int p = 0;
    for (;;) {
        setCursor(v.ruleRow, 6 + p);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            return;
        if (isStateDigit(key))
            p = setEntry(key, p);
        else
            p = moveRuleCursor(key, p);
    }
}

void editRule()
{
    const VariantParams& v = variant();
    if (v.entries <= 0)
        return;
    if (v.hasMarks)
        editRuleWithMarks(v);
    else
        editRulePlain(v);
}
