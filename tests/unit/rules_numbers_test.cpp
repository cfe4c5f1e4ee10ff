// Totalistic and Wolfram numbers: representatives, 16-bit arithmetic, expansion and
// recognition of totalistic complete rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "workbench/stored_rules.h"
#include "core/tables.h"
#include "core/totalistic.h"
#include "core/variant.h"

// Checks the conversions between a rule's number, its digits by sum and its complete table. Each
// test selects a program first, because the number of states and the table sizes depend on it, and
// then fills the shared tables in core directly or through a conversion. Later calls read what
// earlier ones left there, so their order matters.
static void useProgram(ProgramId id)
{
    selectVariant(id);
    resetCoreTables();
}

static void setRule(const std::string& digits) { std::memcpy(core.ruleTable, digits.data(), digits.size()); }
static std::string rule() { return std::string(core.ruleTable, static_cast<size_t>(variant().entries)); }
static std::string totalistic()
{
    return std::string(core.totalisticRule, static_cast<size_t>(variant().totalisticDigits));
}

// The representative fills cells from the left with the largest state and puts the rest of the sum
// in the next cell: with four states, sum 4 is the neighbourhood 3 1 0, so 3 * 16 + 1 * 4 = 52.
TEST(Totalistic, RepresentativeNeighbourhoodsOfEverySum)
{
    const struct {
        ProgramId id;
        std::vector<int> indices;
    } cases[] = {
        {ProgramId::Bench41, {0, 16, 32, 48, 52, 56, 60, 61, 62, 63}},
        {ProgramId::Bench31, {0, 9, 18, 21, 24, 25, 26}},
        {ProgramId::Bench21, {0, 4, 6, 7}},
        {ProgramId::Bench22, {0, 16, 24, 28, 30, 31}},
        {ProgramId::View23, {0, 64, 96, 112, 120, 124, 126, 127}},
    };
    for (const auto& c : cases) {
        useProgram(c.id);
        // This has to stop the test on a mismatch, since the loop below would index past the end
        // of a list that is too short.
        ASSERT_EQ(largestSum() + 1, static_cast<int>(c.indices.size())) << variant().name;
        for (int s = 0; s <= largestSum(); ++s)
            EXPECT_EQ(representativeIndex(s), c.indices[s]) << variant().name << " sum " << s;
    }
}

TEST(Totalistic, NumbersOfStoredRules)
{
    const struct {
        ProgramId id;
        int stored;
        unsigned number;
    } cases[] = {
        {ProgramId::Bench21, 5, 2},
        {ProgramId::Bench22, 1, 52},
        {ProgramId::Bench22, 2, 20},
        // Digits 0120133230 by sum: 245028, of which 3 * 4^8 drops out of 16 bits.
        {ProgramId::Bench41, 11, 245028 % 65536},
    };
    for (const auto& c : cases) {
        useProgram(c.id);
        setRule(storedRule(c.stored));
        // The refresh comes before the number, which is computed from the digits by sum and not
        // from the complete rule.
        EXPECT_TRUE(refreshTotalistic()) << variant().name << " #" << c.stored;
        EXPECT_EQ(totalisticNumber(), c.number) << variant().name << " #" << c.stored;
    }
}

TEST(Totalistic, NumberArithmeticIsSixteenBit)
{
    useProgram(ProgramId::Bench41);
    std::memcpy(core.totalisticRule, "0000000011", 10);
    // The two ones weigh 4^8 + 4^9 = 5 * 65536, a multiple of 2^16, so nothing remains.
    EXPECT_EQ(totalisticNumber(), 0);
    totalisticFromNumber(65535);  // 4^8 - 1: sums 0..7 all 3, the two high digits 0
    EXPECT_EQ(totalistic(), "3333333300");
    EXPECT_EQ(totalisticNumber(), 65535);

    useProgram(ProgramId::Bench31);
    totalisticFromNumber(2186);  // 3^7 - 1, the largest
    EXPECT_EQ(totalistic(), "2222222");
    totalisticFromNumber(1000);
    EXPECT_EQ(totalistic(), "1001011");  // 1 + 27 + 243 + 729
    EXPECT_EQ(totalisticNumber(), 1000);

    useProgram(ProgramId::Bench22);
    totalisticFromNumber(64 + 52);  // above the largest number: the low digits count
    EXPECT_EQ(totalistic(), "001011");
}

TEST(Totalistic, ExpansionAndRecognition)
{
    useProgram(ProgramId::Bench21);
    totalisticFromNumber(6);
    expandTotalistic();
    EXPECT_EQ(rule(), "01111110");
    // Entry e weighs 2^e, so entries 1 to 6 give 2 + 4 + 8 + 16 + 32 + 64 = 126.
    EXPECT_EQ(wolframNumber(), 126u);
    EXPECT_TRUE(refreshTotalistic());
    EXPECT_EQ(totalisticNumber(), 6);

    // Entries 1 and 4 both have sum 1 but differ: not totalistic; the totalistic
    // digits still come from the representatives 0, 4, 6, 7.
    ruleFromWolfram(110);
    EXPECT_EQ(rule(), "01110110");
    EXPECT_FALSE(refreshTotalistic());
    EXPECT_EQ(totalistic(), "0010");

    useProgram(ProgramId::Bench41);
    totalisticFromNumber(1);
    expandTotalistic();
    EXPECT_EQ(rule(), "1" + std::string(63, '0'));
    core.ruleTable[62] = '2';  // the representative of sum 8 ...
    // Entries 47 and 59 also have sum 8 and still hold 0.
    EXPECT_FALSE(refreshTotalistic());
    core.ruleTable[62] = '0';
    core.ruleTable[1] = '1';  // ... and an entry that is not a representative
    // Entry 1 has sum 1, whose representative, entry 16, holds 0.
    EXPECT_FALSE(refreshTotalistic());
}

TEST(Wolfram, SixteenBitNumbersLeaveTheHighEntriesZero)
{
    useProgram(ProgramId::Bench22);
    // Starting from ones proves that the call itself writes the zeros in entries 16 to 31.
    std::memset(core.ruleTable, '1', 32);
    ruleFromWolfram(0xFFFF);
    EXPECT_EQ(rule(), std::string(16, '1') + std::string(16, '0'));
    EXPECT_EQ(wolframNumber(), 0xFFFFu);

    useProgram(ProgramId::Bench21);
    ruleFromWolfram(256 + 22);  // bits above the eight entries are dropped
    EXPECT_EQ(rule(), "01101000");
}

TEST(Totalistic, TotalisticOnlyProgramsReadNoCompleteRule)
{
    useProgram(ProgramId::View43);
    std::memcpy(core.totalisticRule, "0123012301230123012301", 22);
    // Without a complete rule to compare, the refresh reports success and must leave the digits
    // untouched.
    EXPECT_TRUE(refreshTotalistic());
    EXPECT_EQ(totalistic(), "0123012301230123012301");
}
