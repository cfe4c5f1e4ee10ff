// The de Bruijn menu of the real workbench programs: the ring screen, its keys, listings
// and page pauses, and the way back to the command loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

// Leave the start screen, load stored rule `rule` (the identity in bench21) and open the menu.
std::string openMenu(int rule) { return " #" + std::to_string(rule) + "{cr}d"; }

RunResult run(const char* program, const std::string& keys)
{
    RunResult result = runProgram(program, keys);
    EXPECT_EQ(result.status, 0) << result.errors;
    return result;
}

// Pixels right of the text window (columns 120..319, rows 8..199): the ring.
std::vector<std::string> ringArea(const Frame& f)
{
    std::vector<std::string> area;
    for (int row = 8; row < 200; ++row)
        area.push_back(f.pixels.at(row).substr(120));
    return area;
}

int count(const std::vector<std::string>& area, char colour)
{
    int n = 0;
    for (const std::string& row : area)
        for (char c : row)
            n += c == colour;
    return n;
}

std::string window(const Frame& f, int row) { return f.textAt(row, 0, 15); }

const std::string blankWindowRow(15, ' ');

}  // namespace

TEST(DeBruijnMenuScreen, EntryShowsRuleLineHelpPromptAndRing)
{
    const RunResult r = run("bench21", openMenu(1) + "{dump}");
    ASSERT_GE(r.frames.size(), 1u);
    const Frame& f = r.frames[0];
    EXPECT_EQ(f.mode, 4);
    EXPECT_EQ(f.palette, 0) << "palette 2 selects palette 0";
    EXPECT_EQ(f.textAt(0, 0, 9), "00110011 ");
    EXPECT_EQ(f.colourAt(0, 0), '1');
    EXPECT_EQ(f.textAt(0, 36, 1), "?");
    EXPECT_EQ(f.colourAt(0, 36), '2');
    const std::vector<std::string> help = {"de Bruijn ring",  "",
                                           "abc   - (1,x)",   "ABC   - (all)",
                                           "defgh - (2,x)",   "ijklmno (3,x)",
                                           "pqrstuvwx (4)",   "123456 -diagram",
                                           "DE   -  0*,1*",   "FG   -  full n*",
                                           "+-   - pallette", "?/   - clr scrn",
                                           "<cr> - exit",     ""};
    for (std::size_t i = 0; i < help.size(); ++i)
        EXPECT_EQ(f.textAt(3 + static_cast<int>(i), 0, 40), help[i] + std::string(40 - help[i].size(), ' ')) << i;
    EXPECT_EQ(f.colourAt(3, 0), '3');
    const std::vector<std::string> ring = ringArea(f);
    EXPECT_GT(count(ring, '2'), 100);
    EXPECT_EQ(count(ring, '1') + count(ring, '3'), 0);
}

TEST(DeBruijnMenuScreen, UnassignedKeysEchoAndClearOnlyTheWindow)
{
    // z in bench31 and an arrow key: echoed at column 38, the window cleared, the ring kept.
    for (const std::string key : {"z", "{left}"}) {
        const RunResult r = run("bench31", openMenu(3) + "{dump}" + key + "{dump}");
        ASSERT_EQ(r.frames.size(), 3u);
        const Frame& before = r.frames[0];
        const Frame& after = r.frames[1];
        EXPECT_EQ(after.textAt(0, 36, 1), "?");
        if (key == "z") {
            EXPECT_EQ(after.textAt(0, 38, 1), "z");
            EXPECT_EQ(after.colourAt(0, 38), '2');
        } else {
            EXPECT_NE(after.textAt(0, 38, 1), " ");
        }
        for (int row = 1; row < 25; ++row) {
            EXPECT_EQ(window(after, row), blankWindowRow) << key << " row " << row;
        }
        EXPECT_EQ(ringArea(after), ringArea(before)) << key;
    }
}

TEST(DeBruijnMenuScreen, ClearScreenKeysDropTheRingUntilARingKey)
{
    const RunResult r = run("bench21", openMenu(1) + "{dump}?{dump}1{dump}/{dump}");
    ASSERT_EQ(r.frames.size(), 5u);
    EXPECT_EQ(count(ringArea(r.frames[1]), '2'), 0);
    EXPECT_EQ(r.frames[1].textAt(3, 0, 14), "de Bruijn ring");
    EXPECT_EQ(ringArea(r.frames[2]), ringArea(r.frames[0])) << "key 1 draws the default ring again";
    EXPECT_EQ(count(ringArea(r.frames[3]), '2'), 0);
}

TEST(DeBruijnMenuScreen, OverlaysDrawOverThePictureOnTheDefaultRing)
{
    // bench41: after key 2 the 64-position ring stays under the redrawn 16-position ring.
    const RunResult r = run("bench41", openMenu(5) + "2{dump}A{dump}");
    ASSERT_EQ(r.frames.size(), 3u);
    const std::vector<std::string> large = ringArea(r.frames[0]);
    const std::vector<std::string> overlaid = ringArea(r.frames[1]);
    for (std::size_t row = 0; row < large.size(); ++row)
        for (std::size_t column = 0; column < large[row].size(); ++column)
            if (large[row][column] != '0') {
                ASSERT_NE(overlaid[row][column], '0') << row << "," << column;
            }
    EXPECT_GT(count(overlaid, '1'), 0);

    // Two overlays in a row show only the second: the ring redraw repaints the first.
    const RunResult twice = run("bench41", openMenu(5) + "A{dump}B{dump}");
    const RunResult once = run("bench41", openMenu(5) + "B{dump}");
    ASSERT_EQ(twice.frames.size(), 3u);
    ASSERT_EQ(once.frames.size(), 2u);
    EXPECT_EQ(ringArea(twice.frames[1]), ringArea(once.frames[0]));
    EXPECT_NE(ringArea(twice.frames[0]), ringArea(once.frames[0]));
}

TEST(DeBruijnMenuScreen, PaletteKeysAndTheWayBack)
{
    const RunResult r = run("bench22", " {dump}d+{dump}-{dump}{cr}{dump}");
    ASSERT_EQ(r.frames.size(), 5u);
    EXPECT_EQ(r.frames[1].palette, 1);
    EXPECT_EQ(r.frames[2].palette, 0);
    const Frame& back = r.frames[3];
    EXPECT_EQ(back.mode, 3);
    EXPECT_EQ(back.palette, 1);
    EXPECT_EQ(back.state.at("rule"), r.frames[0].state.at("rule"));
    EXPECT_EQ(back.state.at("line"), r.frames[0].state.at("line"));
}

TEST(DeBruijnListingScreen, StillConfigurationsOfTheIdentity)
{
    // bench21's stored rule 1 keeps every cell: all 8 edges are still, two to a line.
    const RunResult r = run("bench21", openMenu(1) + "b{dump}");
    ASSERT_EQ(r.frames.size(), 2u);
    const Frame& f = r.frames[0];
    const std::vector<std::string> expected = {"(1,0) static:  ", "00-0  00-1  &  ", "01-0  10-0     ",
                                               "01-1  11-0  &  ", "10-1           ", "11-1           ",
                                               blankWindowRow};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(window(f, 1 + static_cast<int>(i)), expected[i]) << i;
    EXPECT_EQ(f.colourAt(2, 0), '3');
    EXPECT_EQ(f.textAt(0, 38, 1), "b");
    // The highlights in colour 3 cover the whole ring of bench21's 4 positions.
    EXPECT_EQ(count(ringArea(f), '2'), 0);
    EXPECT_GT(count(ringArea(f), '3'), 100);
}

TEST(DeBruijnListingScreen, PathsStartWhereTheWalkBackTakesTheLowestFirstCell)
{
    // Listings with nodes entered by more than one surviving edge: where each printed
    // path starts, and so the order of its lines, follows the backward walk from each
    // edge, which takes the entering edge of the lowest first cell.
    struct Case {
        const char* program;
        const char* rule;  // keys that set it
        const char* digits;
        char key;
        std::vector<std::string> window;  // rows 1 ..
    };
    const Case cases[] = {
        {"bench21", "w110{cr}", "01110110", 'G', {"Precursors 1*:", "01-0  10-1  &", "01-1  11-0"}},
        {"bench21",
         "w110{cr}",
         "01110110",
         'f',
         {"(2,0) cycles:", "1101-0 1010-0 &", "0100-0 1000-0 &", "0000-0", "1110-0 1100-0", "0111-0 1110-1 &",
          "1101-1 1011-1"}},
        {"bench31",
         "#2{cr}",
         "000111011022211211010101011",
         'G',
         {"Precursors 0*:", "00-0  00-2  &", "02-0  20-0", "20-2"}},
        {"bench31",
         "#2{cr}",
         "000111011022211211010101011",
         'b',
         {"(1,0) static:", "01-0  10-0  &", "00-0  00-1  &", "01-2  12-0  &", "20-0", "01-1  11-1  &", "11-2"}},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.program, std::string(" ") + c.rule + "d" + c.key + "{dump}");
        ASSERT_EQ(r.frames.size(), 2u) << c.program << " " << c.key;
        const Frame& f = r.frames[0];
        EXPECT_EQ(f.state.at("rule"), c.digits) << c.program;
        for (std::size_t i = 0; i <= c.window.size(); ++i) {
            const std::string line = i < c.window.size() ? c.window[i] : "";
            EXPECT_EQ(window(f, 1 + static_cast<int>(i)), line + std::string(15 - line.size(), ' '))
                << c.program << " " << c.key << " row " << 1 + i;
        }
    }
}

TEST(DeBruijnListingScreen, FullPageWaitsForOneKeyAndGoesOn)
{
    // bench41, stored rule 1, (2,-1) gliders: a listing of more than one page.
    const RunResult r = run("bench41", openMenu(1) + "i{dump}x{dump}");
    ASSERT_EQ(r.frames.size(), 3u);
    const Frame& paused = r.frames[0];
    EXPECT_EQ(window(paused, 1), "(2,-1) gliders:");
    EXPECT_EQ(paused.textAt(24, 0, 27), " press any key to continue ");
    for (int row = 2; row < 24; ++row)
        EXPECT_NE(window(paused, row), blankWindowRow) << row;
    // The x ends the pause and is consumed: the next page starts on row 1, the menu's
    // echo still shows i, and the prompt has gone from row 24.
    const Frame& next = r.frames[1];
    EXPECT_NE(window(next, 1), blankWindowRow);
    EXPECT_NE(window(next, 1), "(2,-1) gliders:");
    EXPECT_EQ(next.textAt(24, 0, 27), std::string(27, ' '));
    EXPECT_EQ(next.textAt(0, 38, 1), "i");
    EXPECT_EQ(next.textAt(0, 36, 1), "?");
}
