// The probability menu as a user meets it: its screen, the keys of the menu itself,
// the a priori estimate and the sample commands, and the line the main loop shows
// afterwards. Every script first loads stored rule 1 (' #1{cr}').
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

static const char* const programs[] = {"bench41", "bench31", "bench21", "bench22"};

static RunResult runMenu(const std::string& program, const std::string& keys)
{
    RunResult run = runProgram(program, " #1{cr}" + keys);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run;
}

// Lit pixels on pixel rows first..last.
static int litPixels(const Frame& frame, int first, int last)
{
    int lit = 0;
    for (int y = first; y <= last; ++y)
        for (int x = 0; x < 320; ++x)
            lit += frame.pixel(y, x) != 0;
    return lit;
}

static std::string trimmedText(const Frame& frame, int row)
{
    const std::string& text = frame.text.at(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ProbabilityMenu, EntryScreenOfEachProgram)
{
    struct Case {
        const char* program;
        int ruleColumn;
        std::string rule;
    };
    const Case cases[] = {
        {"bench41", 0, "04D0C9EE833165C46E0CBBD6153696D8"},
        {"bench31", 0, "000111011022211211212212121"},
        {"bench21", 0, "00110011"},
        {"bench22", 1, "00010110011010010110100110010111"},
    };
    for (const Case& c : cases) {
        const RunResult run = runMenu(c.program, "t{dump}");
        ASSERT_GE(run.frames.size(), 1u);
        const Frame& f = run.frames[0];
        EXPECT_EQ(f.mode, 4) << c.program;
        EXPECT_EQ(f.palette, 0) << c.program;  // palette value 2
        EXPECT_EQ(f.textAt(0, c.ruleColumn, static_cast<int>(c.rule.size())), c.rule) << c.program;
        EXPECT_EQ(f.colourAt(0, c.ruleColumn), '1') << c.program;
        EXPECT_EQ(f.textAt(0, 36, 1), "?") << c.program;
        EXPECT_EQ(f.colourAt(0, 36), '2') << c.program;
    }
}

TEST(ProbabilityMenu, RowZeroExtrasAndTheTetrahedron)
{
    const Frame b21 = runMenu("bench21", "t{dump}").frames.at(0);
    EXPECT_EQ(b21.textAt(0, 28, 3), "204");  // the Wolfram number of 00110011
    EXPECT_EQ(b21.colourAt(0, 28), '1');

    const Frame b22 = runMenu("bench22", "t{dump}").frames.at(0);
    EXPECT_EQ(b22.textAt(0, 0, 1), ":");
    EXPECT_EQ(b22.colourAt(0, 0), '2');

    const Frame b41 = runMenu("bench41", "t{dump}").frames.at(0);
    struct Label {
        int row, column;
        const char* text;
    };
    for (const Label& label : {Label{1, 33, "2"}, Label{13, 23, "0"}, Label{13, 39, "1"}}) {
        EXPECT_EQ(b41.textAt(label.row, label.column, 1), label.text);
        EXPECT_EQ(b41.colourAt(label.row, label.column), '3');
    }
    // Vertices of both views under projection set B (vertex 2, at pixel row 4, lies
    // under the rule line), and the midpoint of edge (0,1) as 25 steps of 0.02 reach it.
    for (const auto& xy :
         std::vector<std::pair<int, int>>{{160, 99}, {310, 99}, {250, 42}, {10, 99}, {80, 42}, {234, 100}})
        EXPECT_EQ(b41.pixel(xy.second, xy.first), 3) << xy.first << "," << xy.second;
    // Nothing is drawn below the base of the tetrahedron but the labels.
    EXPECT_EQ(litPixels(b41, 112, 199), 0);
}

TEST(ProbabilityMenu, HelpLines)
{
    struct Case {
        const char* program;
        int firstRow;
        const char* first;
        int thirdRow;
        const char* third;
        const char* last;
    };
    const Case cases[] = {
        {"bench41", 14, "a     - a priori estimates", 16, "pqrs  - prob of states", "<cr>  - exit"},
        {"bench31", 13, "a     - a priori estimates", 15, "s     - graph probabilities in stereo", "<cr>  - exit"},
        {"bench21", 3, "a       - a priori estimates", 5, "xyzwv   - selfconsistent probabilities",
         "/?(clear screen, show menu), <cr>(exit)"},
        {"bench22", 3, "a       - a priori estimates", 5, "xyz     - selfconsistent probabilities",
         "/?(clear screen, show menu), <cr>(exit)"},
    };
    for (const Case& c : cases) {
        // Twice: the second copy replaces the first.
        const Frame f = runMenu(c.program, "t??{dump}").frames.at(0);
        EXPECT_EQ(trimmedText(f, c.firstRow), c.first) << c.program;
        EXPECT_EQ(trimmedText(f, c.thirdRow), c.third) << c.program;
        EXPECT_EQ(trimmedText(f, c.firstRow + 8), c.last) << c.program;
        EXPECT_EQ(trimmedText(f, c.firstRow + 9), "") << c.program;
        EXPECT_EQ(f.colourAt(c.firstRow, 0), '3') << c.program;
    }
}

TEST(ProbabilityMenu, KeyEchoAndPrompt)
{
    const RunResult run = runMenu("bench31", "tx{dump}{left}{dump}");
    const Frame& x = run.frames.at(0);
    EXPECT_EQ(x.textAt(0, 36, 3), "? x");
    EXPECT_EQ(x.colourAt(0, 38), '2');
    // The left arrow arrives as 0xCB, not a printable character.
    const Frame& arrow = run.frames.at(1);
    EXPECT_EQ(arrow.textAt(0, 36, 3), "? ?");
    EXPECT_EQ(arrow.colourAt(0, 38), '2');
    // Neither key did anything else.
    EXPECT_EQ(litPixels(x, 8, 199), 0);
    EXPECT_EQ(litPixels(arrow, 8, 199), 0);
}

TEST(ProbabilityMenu, CarriageReturnLeavesForTheCommandLoop)
{
    for (const char* program : programs) {
        const RunResult run = runMenu(program, "t{cr}{dump}");
        const Frame& f = run.frames.at(0);
        EXPECT_EQ(f.mode, 3) << program;
        EXPECT_EQ(f.palette, 1) << program;
        // The command loop has redrawn its rule header.
        const int ruleRow = std::string(program) == "bench22" ? 5 : 3;
        EXPECT_EQ(f.textAt(ruleRow, 0, 6), "Rule: ") << program;
    }
}

TEST(ProbabilityMenu, PaletteKeysChangeNoPixel)
{
    const RunResult run = runMenu("bench41", "t-{dump}+{dump}");
    const Frame& minus = run.frames.at(0);
    const Frame& plus = run.frames.at(1);
    EXPECT_EQ(minus.palette, 0);
    EXPECT_EQ(plus.palette, 1);
    for (int y = 8; y < 200; ++y)
        EXPECT_EQ(minus.pixels.at(y), plus.pixels.at(y)) << y;
}

TEST(ProbabilityMenu, SlashClearsTheScreen)
{
    const Frame f = runMenu("bench41", "ta/{dump}").frames.at(0);
    EXPECT_EQ(f.mode, 4);
    EXPECT_EQ(f.palette, 0);
    EXPECT_EQ(litPixels(f, 8, 199), 0);
    EXPECT_EQ(trimmedText(f, 14), "");
}

TEST(ProbabilityMenu, QuestionMarkErasesGraphsOnlyInBench22)
{
    // The return map plots into the right square (pixel rows 99..199).
    for (const char* program : {"bench21", "bench22"}) {
        const RunResult run = runMenu(program, "tg{dump}?{dump}");
        const int before = litPixels(run.frames.at(0), 99, 199);
        const int after = litPixels(run.frames.at(1), 99, 199);
        EXPECT_GT(before, 0) << program;
        EXPECT_EQ(after, std::string(program) == "bench21" ? before : 0) << program;
    }
}

TEST(ProbabilityMenu, ZClearsThePanelInBench41AndBench31)
{
    for (const char* program : {"bench41", "bench31"}) {
        const Frame f = runMenu(program, "t?z{dump}").frames.at(0);
        const int first = std::string(program) == "bench41" ? 14 : 13;
        for (int row = first; row < first + 9; ++row)
            EXPECT_EQ(trimmedText(f, row), "") << program << " row " << row;
    }
}

TEST(ProbabilityMenu, ProjectionKeysAndTetrahedronKeys)
{
    // Under set E vertex 0 stands at height 157; h draws the edges there. Entering the
    // menu again installs set B.
    const Frame e = runMenu("bench41", "tEh{dump}").frames.at(0);
    EXPECT_EQ(e.pixel(42, 160), 3);
    EXPECT_EQ(e.pixel(42, 10), 3);
    const Frame again = runMenu("bench41", "tE{cr}th{dump}").frames.at(0);
    EXPECT_EQ(again.pixel(42, 160), 0);
    const Frame b = runMenu("bench41", "tEBh{dump}").frames.at(0);
    EXPECT_EQ(b.pixel(42, 160), 0);

    // k erases the lattice points, among them the vertices; edge points between them stay.
    const Frame k = runMenu("bench41", "tk{dump}").frames.at(0);
    EXPECT_EQ(k.pixel(99, 160), 0);
    EXPECT_EQ(k.pixel(42, 250), 0);
    EXPECT_GT(litPixels(k, 8, 110), 200);
}

TEST(APrioriCommand, PanelAndMarkerOfBench21)
{
    // Stored rule 1 of bench21 is the identity 00110011.
    const Frame f = runMenu("bench21", "ta{dump}").frames.at(0);
    const std::vector<std::string> lines = {" 0    -  0.50", " 1    -  0.50", "",
                                            "left  -  0.50", "still -  1.00", "right -  0.50"};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(trimmedText(f, 3 + static_cast<int>(i)), lines[i]);
    EXPECT_EQ(f.pixel(149, 269), 1);
    for (const auto& yx : std::vector<std::pair<int, int>>{{147, 269}, {149, 267}, {149, 271}, {151, 269}})
        EXPECT_EQ(f.pixel(yx.first, yx.second), 3);
}

TEST(SampleCommands, UniformZeroLineOnTheVertex)
{
    // Stored rule 1 keeps the all-0 neighbourhood at 0; z makes the line all 0. The
    // factor just below 1/320 puts bench41's point one pixel off the vertex, whose
    // edge pixel keeps its colour.
    const Frame b41 = runMenu("bench41", "ztg{dump}").frames.at(0);
    EXPECT_EQ(b41.pixel(100, 159), 2);
    EXPECT_EQ(b41.pixel(100, 9), 2);
    EXPECT_EQ(b41.pixel(99, 160), 3);
    EXPECT_EQ(b41.pixel(99, 10), 3);
    const Frame b31 = runMenu("bench31", "ztG{dump}").frames.at(0);
    EXPECT_EQ(b31.pixel(99, 205), 1);
    const Frame m = runMenu("bench41", "ztm{dump}").frames.at(0);
    EXPECT_EQ(trimmedText(m, 22), "(m-c)  0:1.000 1:0.000 2:0.000 3:0.000");
}

TEST(SampleCommands, AdvanceTheLineTheMainLoopShows)
{
    struct Case {
        const char* program;
        const char* key;
        int generations;
    };
    const Case cases[] = {
        {"bench41", "m", 1}, {"bench31", "g", 50}, {"bench41", "G", 200},
        {"bench21", "m", 1}, {"bench21", "M", 50}, {"bench22", "G", 200},
    };
    for (const Case& c : cases) {
        const RunResult menu = runMenu(c.program, std::string("t") + c.key + "{cr}{dump}");
        const RunResult steps = runMenu(c.program, std::string(static_cast<size_t>(c.generations), '.') + "{dump}");
        const Frame& after = menu.frames.at(0);
        EXPECT_EQ(after.state.at("line"), steps.frames.at(0).state.at("line")) << c.program << " " << c.key;
        // The line display shows it: its first row is cells 0..39 (state 0 as '.' in
        // bench41 and bench31, as the digit in bench21 and bench22).
        const bool dots = c.program[5] == '4' || c.program[5] == '3';
        std::string expected = after.state.at("line").substr(0, 40);
        if (dots)
            for (char& cell : expected)
                cell = cell == '0' ? '.' : cell;
        const int lineRow = std::string(c.program) == "bench22" ? 11 : 9;
        EXPECT_NE(after.text.at(lineRow).find(expected), std::string::npos) << c.program << " " << c.key;
    }
}

TEST(SampleCommands, StatisticsFrameAndPrintout)
{
    const Frame f = runMenu("bench22", "tM{dump}").frames.at(0);
    EXPECT_EQ(f.textAt(10, 0, 14), "(Monte Carlo) ");
    EXPECT_EQ(f.textAt(11, 2, 1), ":");
    // The middle square's corners are dotted; its plotted points lie inside it.
    EXPECT_EQ(f.pixel(199, 109), 3);
    EXPECT_EQ(f.pixel(99, 209), 3);
    int inside = 0;
    for (int y = 99; y <= 199; ++y)
        for (int x = 110; x < 209; ++x)
            inside += f.pixel(y, x) == 1;
    EXPECT_GT(inside, 0);
}
