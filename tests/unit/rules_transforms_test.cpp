// Rule transforms and generators: the mirror, the entry setters, the four-state rules
// from elementary ones, the rule stack and the random rules' digit draws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/random.h"
#include "core/rule_commands.h"
#include "workbench/stored_rules.h"
#include "core/tables.h"
#include "core/variant.h"
#include "fake_keyboard.h"

// Checks the commands that rewrite the current rule in core.ruleTable: mirroring, typed entries,
// rules built from elementary ones, fixed entries, the stack and random filling. Each test selects
// a program, which sets the number of states and entries, puts a known rule in the table, runs the
// command and compares the whole table or the entries that changed. Commands that ask for input
// read a fake keyboard that has to be loaded beforehand, and the random ones depend on a seed set
// just before the call.
static void useProgram(ProgramId id)
{
    selectVariant(id);
    resetCoreTables();
}

static void setRule(const std::string& digits) { std::memcpy(core.ruleTable, digits.data(), digits.size()); }
static std::string rule() { return std::string(core.ruleTable, static_cast<size_t>(variant().entries)); }

// A rule whose entries are all different enough to show where each value went.
static std::string patternRule()
{
    std::string digits;
    // 7e modulo k alone depends only on the last cell of the neighbourhood; adding e / 5 shifts
    // the pattern every five entries. With four states, entry 1 gets 7 % 4 = 3 and entry 5 gets 36
    // % 4 = 0.
    for (int e = 0; e < variant().entries; ++e)
        digits += static_cast<char>('0' + (e * 7 + e / 5) % variant().k);
    return digits;
}

TEST(Symmetrise, StoredRulesOfBench21)
{
    useProgram(ProgramId::Bench21);
    setRule(storedRule(6));
    symmetriseRule();
    // With three two-state cells only entries 1 and 4, and 3 and 6, are mirror images of each
    // other; 0, 2, 5 and 7 read the same both ways and keep their values.
    EXPECT_EQ(rule(), "10010010");
    setRule(storedRule(3));
    symmetriseRule();
    EXPECT_EQ(rule(), "00110011");
}

TEST(Symmetrise, EachPairTakesTheValueOfItsSmallerIndex)
{
    for (ProgramId id : {ProgramId::Bench41, ProgramId::Bench31, ProgramId::Bench22}) {
        useProgram(id);
        const VariantParams& v = variant();
        const std::string before = patternRule();
        setRule(before);
        symmetriseRule();
        for (int e = 0; e < v.entries; ++e) {
            // Reverses the base-k digits of e, taking the rightmost cell first. With four states,
            // entry 6 is 0 1 2 and its mirror 2 1 0 is 36, so both must end up with the old value
            // of entry 6.
            int mirror = 0;
            for (int j = 0, x = e; j < v.n; ++j, x /= v.k)
                mirror = mirror * v.k + x % v.k;
            EXPECT_EQ(core.ruleTable[e], before[std::min(e, mirror)]) << v.name << " entry " << e;
        }
    }
}

// Runs one setter on a rule of '9's (no state of any program, so every write shows)
// and returns the entries it wrote; the setter must take all of its keys.
static std::string changedEntries(char setter, const std::string& keys)
{
    setRule(std::string(static_cast<size_t>(variant().entries), '9'));
    useFakeKeyboard(keys);
    setEntries(setter);
    EXPECT_EQ(remainingFakeKeys(), "");
    std::string changed;
    for (int e = 0; e < variant().entries; ++e)
        if (core.ruleTable[e] != '9')
            changed += std::to_string(e) + ":" + core.ruleTable[e] + " ";
    return changed;
}

// Three typed digits name the neighbourhood to write: 213 in four states is 2 * 16 + 1 * 4 + 3 =
// 39, where R stores the first digit, 2, and S the second, 1. With five cells the first digit
// fills three of them, so 101 becomes 1 1 1 0 1, entry 29.
TEST(EntrySetters, WriteTheNeighbourhoodsOfTheTypedStates)
{
    const struct {
        ProgramId id;
        char setter;
        const char* keys;
        std::string changed;
    } cases[] = {
        // (x, 1, 2) become 1: x * 9 + 5.
        {ProgramId::Bench31, 'B', "12", "5:1 14:1 23:1 "},
        // (3, 1, x) become 1: 52 + x.
        {ProgramId::Bench41, 'E', "31", "52:1 53:1 54:1 55:1 "},
        {ProgramId::Bench21, 'L', "011", "3:1 "},
        {ProgramId::Bench41, 'R', "213", "39:2 "},
        {ProgramId::Bench41, 'S', "213", "39:1 "},
        // bench22: B (x, 1, 0, 1, 1) -> 1; E (1, 1, 1, 0, x) -> 0; L, R, S on (0, 0, 0, 1, 1).
        {ProgramId::Bench22, 'B', "10", "11:1 27:1 "},
        {ProgramId::Bench22, 'E', "10", "28:0 29:0 "},
        {ProgramId::Bench22, 'L', "011", "3:1 "},
        {ProgramId::Bench22, 'R', "101", "29:1 "},
        {ProgramId::Bench22, 'S', "101", "29:0 "},
    };
    for (const auto& c : cases) {
        useProgram(c.id);
        EXPECT_EQ(changedEntries(c.setter, c.keys), c.changed) << variant().name << " " << c.keys;
    }
}

// A bad key cancels the write but not the reading: changedEntries also expects the keys after it
// to be consumed, so they can't be taken for the next command. The arrow key's string is split
// because a hex escape would otherwise swallow the digits after it.
TEST(EntrySetters, AKeyThatIsNoStateDigitCancelsTheCommand)
{
    const struct {
        ProgramId id;
        char setter;
        const char* keys;
    } cases[] = {
        {ProgramId::Bench31, 'B', "13"},  // 3 is no state of bench31
        {ProgramId::Bench21, 'E',
         "2"
         "0"},
        {ProgramId::Bench41, 'L', "0x1"},  // a bad key in the middle
        {ProgramId::Bench22, 'S', "01\r"},
        {ProgramId::Bench41, 'R',
         "\xCD"
         "00"},  // an arrow key
    };
    for (const auto& c : cases) {
        useProgram(c.id);
        EXPECT_EQ(changedEntries(c.setter, c.keys), "") << variant().name << " " << c.keys;
    }
}

TEST(ElementaryRules, IdentityGivesMemoryAndProduct)
{
    useProgram(ProgramId::Bench41);
    useFakeKeyboard("204\r");
    memoryRule();
    for (int e = 0; e < 64; ++e) {
        const int centre = (e / 4) % 4;
        // Both bits of the result equal the high bit of the centre, so centres 0 and 1 give 0, and
        // 2 and 3 give 3.
        EXPECT_EQ(core.ruleTable[e] - '0', 2 * (centre / 2) + centre / 2) << "entry " << e;
    }
    // Both numbers may come on one line, as here, or on a line each, as in the next test.
    useFakeKeyboard("204 204\r");
    productRule();
    for (int e = 0; e < 64; ++e)
        EXPECT_EQ(core.ruleTable[e] - '0', (e / 4) % 4) << "entry " << e;
    EXPECT_EQ(std::string(core.elementaryA, 8), "00110011");
}

TEST(ElementaryRules, ProductOfTwoDifferentRules)
{
    // High bits under rule 90 (left xor right), low bits under rule 240 (copy left).
    useProgram(ProgramId::Bench41);
    useFakeKeyboard("90\r240\r");
    productRule();
    EXPECT_EQ(std::string(core.elementaryA, 8), "01011010");
    EXPECT_EQ(std::string(core.elementaryB, 8), "00001111");
    for (int e = 0; e < 64; ++e) {
        // The centre cell plays no part in either rule. Entry 27 is 1 2 3: high is 0 xor 1 = 1 and
        // low is 1, so the result is 3.
        const int left = e / 16, right = e % 4;
        const int high = (left / 2) ^ (right / 2), low = left % 2;
        EXPECT_EQ(core.ruleTable[e] - '0', 2 * high + low) << "entry " << e;
    }
}

TEST(FixedRules, OverwriteOnlyTheirEntries)
{
    useProgram(ProgramId::Bench41);
    // The fill digit marks the entries left alone; a write of that same digit would not show,
    // which is why the two sets use different fills.
    setRule(std::string(64, '3'));
    setFixedEntries(1);
    EXPECT_EQ(rule(), "0001123133333133"
                      "1333303333333333" +
                          std::string(32, '3'));
    setRule(std::string(64, '1'));
    setFixedEntries(2);
    EXPECT_EQ(rule(), "0203011211210111"
                      "0113111111110111"
                      "0113111121111111"
                      "0111111111111111");
}

TEST(RuleStack, SavesRestoresAndStopsAtTheBottom)
{
    useProgram(ProgramId::Bench41);
    const std::string rules[] = {std::string(64, '1'), std::string(64, '2'), std::string(64, '3')};
    for (const std::string& r : rules) {
        setRule(r);
        pushRule();
    }
    EXPECT_EQ(core.stackDepth, 3);
    // Overwriting the rule before each peek or pop makes a restore that does nothing visible.
    setRule(std::string(64, '0'));
    peekRule();  // no pop
    EXPECT_EQ(rule(), rules[2]);
    EXPECT_EQ(core.stackDepth, 3);
    for (int i = 2; i >= 0; --i) {
        setRule(std::string(64, '0'));
        popRule();
        EXPECT_EQ(rule(), rules[i]);
    }
    EXPECT_EQ(core.stackDepth, 0);
    // Depth 0 holds nothing: the rule stays as it is.
    setRule(patternRule());
    popRule();
    peekRule();
    EXPECT_EQ(rule(), patternRule());
    EXPECT_EQ(core.stackDepth, 0);
}

TEST(RuleStack, FullStackKeepsReplacingTheTopRule)
{
    useProgram(ProgramId::Bench31);
    const auto pushed = [](int i) {  // push i (0-based) as its base-3 digits
        std::string digits(27, '0');
        // Two digits tell nine rules apart, so rules 9 to 11 look like 0 to 2. The ones that
        // matter at the top of the stack, 8 to 11, still differ from one another.
        digits[0] = static_cast<char>('0' + i % 3);
        digits[1] = static_cast<char>('0' + i / 3 % 3);
        return digits;
    };
    for (int i = 0; i < 12; ++i) {
        setRule(pushed(i));
        pushRule();
    }
    EXPECT_EQ(core.stackDepth, 10);
    popRule();
    // Pushes 9, 10 and 11 all landed in the tenth slot, so only the last of them survives.
    EXPECT_EQ(rule(), pushed(11));
    popRule();
    EXPECT_EQ(rule(), pushed(8));  // slot 9 kept the ninth rule
    EXPECT_EQ(core.stackDepth, 8);
}

// The generator's results from seed 1, as a list to take digits from.
struct Draws {
    std::uint32_t seed = 1;
    int next()
    {
        // The product wraps modulo 2^32, and the result is bits 16 to 30 of the new seed. From
        // seed 1 the seed becomes 22695478 and the first draw is 346.
        seed = seed * 22695477u + 1u;
        return static_cast<int>((seed >> 16) & 0x7FFF);
    }
};

TEST(RandomRule, DigitDrawsOfEachProgram)
{
    for (ProgramId id : {ProgramId::Bench41, ProgramId::Bench31, ProgramId::Bench21, ProgramId::Bench22}) {
        useProgram(id);
        const VariantParams& v = variant();
        randomState.seed = 1;
        Draws draws;
        std::string expected;
        int value = 0;
        for (int e = 0; e < v.entries; ++e) {
            // Bench21 and Bench22 draw at fixed entries, even if digits are left over: 0 and 4 for
            // the first, 0 to 3 and 16 to 19 for the second. The others draw once the value is
            // used up: 346 in base 4 gives 2, 2, 1, 1, 1 to entries 0 to 4, and entry 5 draws
            // again.
            const bool fresh = id == ProgramId::Bench21   ? e % 4 == 0
                               : id == ProgramId::Bench22 ? (e & 12) == 0
                                                          : e == 0 || value == 0;
            if (fresh)
                value = draws.next();
            expected += static_cast<char>('0' + value % v.k);
            value /= v.k;
        }
        if (v.hasMarks)
            randomRule(ReplaceProtected);
        else
            randomRule(KeepProtected);
        EXPECT_EQ(rule(), expected) << v.name;
        EXPECT_EQ(randomState.seed, draws.seed) << v.name << ": no draw more or less";
    }
}

TEST(RandomRule, ProtectedEntriesKeepTheirDigitsAndUseNone)
{
    useProgram(ProgramId::Bench41);
    setRule(std::string(64, '3'));
    for (int e = 0; e < 64; e += 2)
        core.ruleMarks[e] = e % 4 ? '+' : '1';  // digits from the grid editor protect too
    randomState.seed = 1;
    randomRule(KeepProtected);
    randomState.seed = 1;
    Draws draws;
    int value = draws.next();
    for (int e = 0; e < 64; ++e) {
        // The value is renewed before the protection is looked at, so a protected entry can cause
        // a draw though it takes no digit. The first draw, 346, serves entries 1, 3, 5, 7 and 9,
        // and the next one falls on protected entry 10.
        if (value == 0)
            value = draws.next();
        if (e % 2 == 0) {
            EXPECT_EQ(core.ruleTable[e], '3') << "protected entry " << e;
            continue;
        }
        EXPECT_EQ(core.ruleTable[e], '0' + value % 4) << "free entry " << e;
        value /= 4;
    }

    // With every entry protected the rule must come through unchanged.
    std::memset(core.ruleMarks, '+', 64);
    setRule(patternRule());
    randomRule(KeepProtected);
    EXPECT_EQ(rule(), patternRule());
}
