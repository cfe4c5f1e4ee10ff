// The rule commands as a user meets them: totalistic and Wolfram numbers, the
// totalistic editor, the demonstrations $nn and D, the rule stack, random rules and
// the undocumented transforms, checked on the text screen and in the frame's state.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "run_program.h"

static Frame lastFrame(const std::string& program, const std::string& keys)
{
    const RunResult run = runProgram(program, keys);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.frames.empty() ? Frame{} : run.frames.back();
}

static std::vector<Frame> frames(const std::string& program, const std::string& keys)
{
    const RunResult run = runProgram(program, keys);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.frames;
}

// The seed after `draws` results from seed 1.
static std::string seedAfter(int draws)
{
    std::uint32_t seed = 1;
    for (int i = 0; i < draws; ++i)
        seed = seed * 22695477u + 1u;
    return std::to_string(seed);
}

static int ruleRow(const std::string& program) { return program == "bench22" ? 5 : 3; }

// Start-up with a plain key takes one draw for the stored rule and 40 for the line.
constexpr int StartDraws = 41;

TEST(RuleCommands, EachCommandLeavesItsRule)
{
    const struct {
        const char* program;
        const char* keys;
        const char* rule;
    } cases[] = {
        {"bench21", " @6{cr}", "01111110"},
        {"bench21", " w110{cr}", "01110110"},
        {"bench22", " w65535{cr}", "11111111111111110000000000000000"},
        {"bench41", " @65536{cr}", "0000000000000000000000000000000000000000000000000000000000000000"},
        {"bench41", " @1{cr}", "1000000000000000000000000000000000000000000000000000000000000000"},
        // T and carriage return at once: the expansion of the representative entries.
        {"bench41", " #1{cr}T{cr}", "0021021321311311021321311311311321311311311311301311311311301302"},
        {"bench31", " #1{cr}T{cr}", "002022221022221212221212121"},
        // A digit typed at the last position is stored and closes the editor; the next
        // key is a command again (u draws no rule).
        {"bench21", " @0{cr}T{right}{right}{right}1u", "00000001"},
        {"bench21", " @0{cr}T{bs}1{right}{bs}1{cr}", "11101000"},  // no move left of digit 0
        {"bench21", " #6{cr}Y", "10010010"},
        {"bench21", " #3{cr}Y", "00110011"},
        {"bench31", " #19{cr}B12", "212111112111211112121211112"},
        {"bench41", " @0{cr}p204 204{cr}", "0000111122223333000011112222333300001111222233330000111122223333"},
        {"bench41", " @0{cr}m204{cr}", "0000000033333333000000003333333300000000333333330000000033333333"},
        {"bench41", " @0{cr}1", "0001120130000100100000000000000000000000000000000000000000000000"},
        {"bench41", " @85{cr}2", "0203011211200000011311001000000001031000200000000000000000000000"},
    };
    for (const auto& c : cases) {
        const Frame frame = lastFrame(c.program, c.keys);
        EXPECT_EQ(frame.state.at("rule"), c.rule) << c.program << " " << c.keys;
        EXPECT_EQ(frame.textAt(ruleRow(c.program), 6, frame.state.at("rule").size()), c.rule)
            << c.program << " " << c.keys << ": the header shows the rule";
    }
}

// The generator's results from seed 1, to take digits from.
struct Draws {
    std::uint32_t seed = 1;
    explicit Draws(int skip)
    {
        while (skip-- > 0)
            next();
    }
    int next()
    {
        seed = seed * 22695477u + 1u;
        return static_cast<int>((seed >> 16) & 0x7FFF);
    }
};

TEST(TotalisticNumber, ShownWhereEachProgramShowsIt)
{
    const std::vector<Frame> b21 = frames("bench21", " @6{cr}{dump}w110{cr}{dump}g");
    ASSERT_EQ(b21.size(), 3u);
    EXPECT_EQ(b21[0].textAt(3, 14, 4), "   6");
    EXPECT_EQ(b21[0].cursorRow, 4);
    EXPECT_EQ(b21[0].cursorColumn, 0);
    EXPECT_EQ(b21[1].textAt(3, 14, 4), "    ");  // entries 1 and 4 differ
    EXPECT_EQ(b21[1].textAt(2, 40, 3), "110");
    EXPECT_EQ(b21[2].mode, 4);                      // the evolution screen's header
    EXPECT_EQ(b21[2].textAt(0, 6, 8), "01110110");  // "More?" stands over "Rule:"
    EXPECT_EQ(b21[2].textAt(0, 28, 3), "110");

    const std::vector<Frame> b22 = frames("bench22", " #1{cr}{dump}#3{cr}{dump}@7{cr}");
    ASSERT_EQ(b22.size(), 3u);
    EXPECT_EQ(b22[0].textAt(5, 34, 14), "0111    (T-52)");
    EXPECT_EQ(b22[1].textAt(5, 42, 6), "      ");
    EXPECT_EQ(b22[2].textAt(5, 42, 6), "(T- 7)");
    EXPECT_EQ(b22[2].cursorRow, 7);

    // bench41: the true number of stored rule 11 is 245028; a rule that stops being
    // totalistic leaves the display as it was.
    const std::vector<Frame> b41 = frames("bench41", " #11{cr}{dump}R001{dump}@65536{cr}");
    ASSERT_EQ(b41.size(), 3u);
    EXPECT_EQ(b41[0].textAt(12, 56, 5), "48420");
    EXPECT_EQ(b41[1].state.at("rule")[1], '0');
    EXPECT_EQ(b41[1].textAt(12, 56, 5), "48420");
    EXPECT_EQ(b41[2].textAt(12, 56, 5), "    0");
}

TEST(TotalisticEditor, TextsAttributesAndTheNumberAfterwards)
{
    const std::vector<Frame> b31 = frames("bench31", " #1{cr}T{dump}2{dump}{cr}");
    ASSERT_EQ(b31.size(), 3u);
    EXPECT_EQ(b31[0].textAt(14, 50, 21), "      totalistic rule");
    EXPECT_EQ(b31[0].textAt(15, 50, 14), "      0..1..2 ");
    EXPECT_EQ(b31[0].textAt(16, 50, 14), "rule: 0022121 ");
    EXPECT_EQ(b31[0].textAt(12, 56, 5), "     ");  // the number display is cleared
    EXPECT_EQ(b31[0].cursorRow, 16);
    EXPECT_EQ(b31[0].cursorColumn, 56);
    EXPECT_EQ(b31[0].colourAt(16, 56), '3');
    EXPECT_EQ(b31[1].textAt(16, 56, 2), "20");
    EXPECT_EQ(b31[1].colourAt(16, 56), '2');  // typed: green
    EXPECT_EQ(b31[1].colourAt(16, 57), '3');  // under the cursor: cyan
    EXPECT_EQ(b31[1].cursorColumn, 57);
    // 2 + 0*3 + 2*9 + 2*27 + 1*81 + 2*243 + 1*729
    EXPECT_EQ(b31[2].textAt(12, 56, 5), " 1370");

    const std::vector<Frame> b22 = frames("bench22", " #3{cr}T{dump}1{cr}");
    ASSERT_EQ(b22.size(), 2u);
    EXPECT_EQ(b22[0].textAt(2, 50, 13), "      0....1 ");
    EXPECT_EQ(b22[0].textAt(3, 50, 13), "rule: 010011 ");
    EXPECT_EQ(b22[0].textAt(1, 40, 5) + b22[0].textAt(2, 40, 5), "          ");
    EXPECT_EQ(b22[1].colourAt(3, 56), '5');  // typed: magenta
    EXPECT_EQ(b22[1].textAt(5, 42, 6), "(T-51)");
    EXPECT_EQ(b22[1].textAt(1, 40, 3), "   ");  // bench22 shows it in the header only

    const Frame b21 = lastFrame("bench21", " @6{cr}T{cr}");
    EXPECT_EQ(b21.textAt(2, 50, 10), "      0..1");
    EXPECT_EQ(b21.textAt(1, 40, 3), "  6");
}

TEST(TotalisticEditor, RandomFillOfBench41)
{
    const std::vector<Frame> run = frames("bench41", " T{right}{right}x{dump}");
    ASSERT_FALSE(run.empty());
    Draws draws(StartDraws);
    std::string digits;
    int value = draws.next();
    for (int s = 0; s < 10; ++s) {
        if (value == 0)
            value = draws.next();
        digits += static_cast<char>('0' + value % 4);
        value /= 4;
    }
    EXPECT_EQ(run[0].textAt(16, 56, 10), digits);
    EXPECT_EQ(run[0].state.at("totalistic"), digits);
    EXPECT_EQ(run[0].textAt(15, 50, 16), "      0..1..2..3");
    EXPECT_EQ(run[0].cursorColumn, 58);  // the cursor stays at digit 2
    EXPECT_EQ(run[0].state.at("seed"), std::to_string(draws.seed));
}

TEST(Demonstrations, TwelveTotalisticRulesThenTheHeaderAndLine)
{
    // Keys during the first two screens end them and are consumed; the frames are
    // taken as the key is found.
    const std::vector<Frame> run = frames("bench21", " $0{cr}{dump}{after 3}u{dump}{after 3}u");
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0].state.at("rule"), "00000000");
    EXPECT_EQ(run[1].mode, 4);
    EXPECT_EQ(run[1].textAt(0, 0, 14), "Rule: 10000000");
    EXPECT_NE(run[1].pixel(11, 319), 2);  // four rows drawn: the magenta mark remains below
    EXPECT_EQ(run[1].pixel(12, 319), 2);
    const Frame& end = run[2];
    EXPECT_EQ(end.mode, 3);
    EXPECT_EQ(end.state.at("rule"), "11101001");                       // totalistic 11
    EXPECT_EQ(end.state.at("seed"), seedAfter(StartDraws + 12 * 40));  // a fresh line each
    EXPECT_EQ(end.textAt(3, 0, 14), "Rule: 11101001");
    EXPECT_EQ(end.textAt(3, 16, 2), "11");
    EXPECT_EQ(end.textAt(9, 0, 40), end.state.at("line").substr(0, 40));
    EXPECT_NE(end.state.at("line").substr(80, 3), "100") << "u did not run as a command";

    // The number wraps modulo 65536: 65530 .. 65535, then 0 .. 5.
    EXPECT_EQ(lastFrame("bench22", " $65530{cr}").state.at("rule"), "10010110011010000110100010000000");
}

TEST(Demonstrations, EveryStoredRuleOnItsOwnLine)
{
    const Frame end = lastFrame("bench21", " D");
    EXPECT_EQ(end.mode, 3);
    EXPECT_EQ(end.state.at("rule"), "11111101");
    EXPECT_EQ(end.state.at("seed"), seedAfter(StartDraws + 7 * 40));
    EXPECT_EQ(end.textAt(3, 0, 14), "Rule: 11111101");
    EXPECT_EQ(end.textAt(16, 0, 40), end.state.at("line").substr(280, 40));
}

TEST(RuleStack, SaveRestoreAndTheDepthDisplay)
{
    const std::string rule5 = "0012121132220120212330123102202020121112101220322110011310022330";
    const std::string rule7 = "0020103300113022002032300003303000201100101100100020100033002022";
    const std::vector<Frame> run = frames("bench41", " #5{cr}U{dump}#7{cr}U#9{cr}V{dump}V{dump}V{dump}G");
    ASSERT_EQ(run.size(), 5u);
    EXPECT_EQ(run[0].textAt(12, 56, 5), "    1");
    EXPECT_EQ(run[1].state.at("rule"), rule7);
    EXPECT_EQ(run[1].textAt(3, 6, 64), rule7);
    EXPECT_EQ(run[2].state.at("rule"), rule5);
    EXPECT_EQ(run[3].state.at("rule"), rule5);  // depth 0: nothing to restore
    EXPECT_EQ(run[4].state.at("rule"), rule5);
}

TEST(RandomRule, ClearsTheNumbersAndSparesProtectedEntries)
{
    const std::vector<Frame> b22 = frames("bench22", " x");
    ASSERT_FALSE(b22.empty());
    Draws draws(StartDraws);
    std::string expected;
    int value = 0;
    for (int e = 0; e < 32; ++e) {
        if ((e & 12) == 0)
            value = draws.next();
        expected += static_cast<char>('0' + value % 2);
        value /= 2;
    }
    EXPECT_EQ(b22.back().state.at("rule"), expected);
    EXPECT_EQ(b22.back().textAt(1, 40, 5) + b22.back().textAt(2, 40, 5), "          ");

    // Entries 0 and 1 protected in the rule editor keep their digits under x, not X.
    const std::vector<Frame> b41 = frames("bench41", " #23{cr}r{up}{right}{up}{cr}x{dump}X");
    ASSERT_EQ(b41.size(), 2u);
    EXPECT_EQ(b41[0].state.at("marks").substr(0, 3), "++.");
    EXPECT_EQ(b41[0].state.at("rule").substr(0, 2), "21");
    EXPECT_EQ(b41[0].textAt(12, 56, 5), "     ");
    // X fills all 64 entries from where x left the generator.
    Draws after(0);
    after.seed = static_cast<std::uint32_t>(std::stoul(b41[0].state.at("seed")));
    std::string all;
    int digits = after.next();
    for (int e = 0; e < 64; ++e) {
        if (digits == 0)
            digits = after.next();
        all += static_cast<char>('0' + digits % 4);
        digits /= 4;
    }
    EXPECT_EQ(b41[1].state.at("rule"), all);
}

TEST(EntrySetters, TheFollowingKeysAreTakenEvenWhenTheyAreNoStates)
{
    const Frame frame = lastFrame("bench21", " #5{cr}B0u");
    EXPECT_EQ(frame.state.at("rule"), "01101000");
    std::string unit(320, '0');
    for (int cell : {80, 160, 240, 242})
        unit[cell] = '1';
    EXPECT_NE(frame.state.at("line"), unit) << "u was taken by B";
}
