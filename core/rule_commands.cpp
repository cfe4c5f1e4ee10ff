#include "rule_commands.h"

#include <cstring>

#include "evolution.h"
#include "line.h"
#include "number_display.h"
#include "tables.h"

void showRuleSeries(int first, int count, void (*load)(int number))
{
    for (int i = 0; i < count; ++i) {
        load(first + i);
        randomLine();
        showEvolutionScreen();
    }
    setVideoMode(3);
}

// Random complete rules, drawn as the sheet's RuleCommandsSheet::randomDrawMask says.
void randomRule(int keepProtected)
{
    const VariantParams& v = variant();
    const int drawMask = v.ruleCommands.randomDrawMask;
    int value = drawMask ? 0 : nextRandom();
    for (int e = 0; e < v.entries; ++e) {
        if (drawMask ? (e & drawMask) == 0 : value == 0)
            value = nextRandom();
        if (keepProtected == KeepProtected && v.hasMarks && core.ruleMarks[e] != BlankMark)
            continue;  // protected: keeps its digit and uses up none
        core.ruleTable[e] = static_cast<char>('0' + value % v.k);
        value /= v.k;
    }
}

static void copyRule(char* to, const char* from) { std::memcpy(to, from, static_cast<size_t>(variant().entries)); }

void pushRule()
{
    if (core.stackDepth < RuleStackSlots)
        ++core.stackDepth;
    copyRule(core.ruleStack[core.stackDepth], core.ruleTable);
    showRuleNumber(static_cast<unsigned>(core.stackDepth));
}

// Depth 0 holds no saved rule: restoring from it leaves the rule unchanged.
void popRule()
{
    if (core.stackDepth == 0)
        return;
    copyRule(core.ruleTable, core.ruleStack[core.stackDepth]);
    --core.stackDepth;
}

void peekRule()
{
    if (core.stackDepth > 0)
        copyRule(core.ruleTable, core.ruleStack[core.stackDepth]);
}

// The index of the neighbourhood of n cells over k states read right to left.
static int mirrorIndex(int k, int n, int index)
{
    int mirror = 0;
    for (int j = 0; j < n; ++j) {
        mirror = mirror * k + index % k;
        index /= k;
    }
    return mirror;
}

// In place and in increasing order, so each mirror pair ends with the value of its
// smaller index.
void symmetriseRule(int k, int n, char* rule)
{
    int entries = 1;
    for (int j = 0; j < n; ++j)
        entries *= k;
    for (int e = 0; e < entries; ++e)
        rule[mirrorIndex(k, n, e)] = rule[e];
}

void symmetriseRule() { symmetriseRule(variant().k, variant().n, core.ruleTable); }

// The entry setters, by their letter: the cells of the neighbourhoods they write, leftmost first, as
// the typed states a, b, c and x for every state 0..k-1; the value written is one of
// the typed states.
struct EntrySetter {
    char command;
    int keys;              // 2 (a b) or 3 (a b c)
    const char* cells[2];  // radius 1, radius 2
    char value;
};

// clang-format off
static const EntrySetter setters[] = {
    {'B', 2, {"xab", "xabaa"}, 'a'},
    {'E', 2, {"abx", "aaabx"}, 'b'},
    {'L', 3, {"abc", "aaabc"}, 'c'},
    {'R', 3, {"abc", "aaabc"}, 'a'},
    {'S', 3, {"abc", "aaabc"}, 'b'},
};
// clang-format on

bool readStateKeys(int count, int* states)
{
    bool valid = true;
    for (int i = 0; i < count; ++i) {
        const KeyCode key = readKey();
        states[i] = key - '0';
        valid = valid && isStateKey(key);
    }
    return valid;
}

static void applySetter(const EntrySetter& setter)
{
    const VariantParams& v = variant();
    int typed[3] = {};
    if (!readStateKeys(setter.keys, typed) || v.r < 1 || v.r > 2)
        return;
    const char* cells = setter.cells[v.r - 1];
    const int xCount = std::strchr(cells, 'x') ? v.k : 1;
    for (int x = 0; x < xCount; ++x) {
        int index = 0;
        for (const char* c = cells; *c; ++c)
            index = index * v.k + (*c == 'x' ? x : typed[*c - 'a']);
        core.ruleTable[index] = static_cast<char>('0' + typed[setter.value - 'a']);
    }
}

void setEntries(int command)
{
    for (const EntrySetter& setter : setters)
        if (setter.command == command)
            applySetter(setter);
}

// ElementaryBits: digit v is bit v of the number.
static void fillElementary(char* bits, unsigned number)
{
    for (int v = 0; v < 8; ++v)
        bits[v] = static_cast<char>('0' + ((number >> v) & 1));
}

// bench41: each four-state cell is a pair of bits, high = state div 2, low = state mod
// 2. The high bits follow elementary rule A; the low bits follow elementary rule B
// (product) or take the centre's previous high bit (memory).
static void fourStateFromElementary(bool product)
{
    for (int e = 0; e < 64; ++e) {
        const int left = e / 16, centre = (e / 4) % 4, right = e % 4;
        const int high = core.elementaryA[4 * (left / 2) + 2 * (centre / 2) + right / 2] - '0';
        const int low = product ? core.elementaryB[4 * (left % 2) + 2 * (centre % 2) + right % 2] - '0' : centre / 2;
        core.ruleTable[e] = static_cast<char>('0' + 2 * high + low);
    }
}

void memoryRule()
{
    fillElementary(core.elementaryA, readNumber());
    fourStateFromElementary(false);
}

void productRule()
{
    fillElementary(core.elementaryA, readNumber());
    fillElementary(core.elementaryB, readNumber());
    fourStateFromElementary(true);
}

struct FixedEntry {
    int index;
    char digit;
};

// clang-format off
static const FixedEntry fixedEntries1[] = {
    {0, '0'}, {1, '0'}, {2, '0'}, {3, '1'}, {4, '1'}, {5, '2'}, {7, '1'}, {8, '3'}, {13, '1'}, {16, '1'}, {21, '0'},
};
static const FixedEntry fixedEntries2[] = {
    {0, '0'}, {1, '2'}, {2, '0'}, {3, '3'}, {4, '0'}, {7, '2'}, {8, '1'}, {10, '2'}, {12, '0'}, {16, '0'},
    {19, '3'}, {28, '0'}, {32, '0'}, {35, '3'}, {40, '2'}, {48, '0'},
};
// clang-format on

template <size_t Count>
static void writeFixedEntries(const FixedEntry (&entries)[Count])
{
    for (const FixedEntry& entry : entries)
        core.ruleTable[entry.index] = entry.digit;
}

void setFixedEntries(int which)
{
    if (which == 1)
        writeFixedEntries(fixedEntries1);
    else
        writeFixedEntries(fixedEntries2);
}

int clampStoredRuleNumber(unsigned number)
{
    const int count = variant().storedRules;
    if (number < 1)
        return 1;
    return number > static_cast<unsigned>(count) ? count : static_cast<int>(number);
}

const char* storedRule(int m)
{
    const VariantParams& v = variant();
    if (m < 1 || m > v.storedRules)
        return nullptr;
    return v.catalogue.rules[m - 1];
}

int randomStoredRuleNumber() { return 1 + nextRandom() % variant().storedRules; }
