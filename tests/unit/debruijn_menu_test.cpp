// The de Bruijn menu on the screen model: listings character for character, the pager,
// and the ring each key draws. Keys come from a script; the screen is recorded each time
// the program waits for a key.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "console/screen.h"
#include "core/tables.h"
#include "core/variant.h"
#include "debruijn/listing.h"
#include "debruijn/menu.h"
#include "debruijn/ring.h"
#include "debruijn/state.h"
#include "fake_keyboard.h"

namespace {

std::string script;
std::size_t nextKey = 0;
std::vector<ScreenModel> waits;  // the screen at each key read

// Records the screen, then types the next key; carriage return once the script is used up.
KeyCode recordingReadKey()
{
    waits.push_back(screen);
    return nextKey < script.size() ? static_cast<KeyCode>(script[nextKey++]) : KeyReturn;
}

void useRecordingKeyboard(const std::string& keys)
{
    useFakeKeyboard("");
    host.readKey = recordingReadKey;
    script = keys;
    nextKey = 0;
    waits.clear();
}

void selectRule(ProgramId program, const std::string& rule)
{
    selectVariant(program);
    resetCoreTables();
    std::memcpy(core.ruleTable, rule.data(), rule.size());
    resetDeBruijnState();
    screen = ScreenModel{};
}

// Runs the menu; returns the screen as it waited after the last scripted key.
const ScreenModel& runMenu(ProgramId program, const std::string& rule, const std::string& keys)
{
    selectRule(program, rule);
    useRecordingKeyboard(keys);
    deBruijnMenu();
    return waits.back();
}

std::string textRow(const ScreenModel& s, int row)
{
    return std::string(reinterpret_cast<const char*>(s.gridChar[row]), GraphicsColumns);
}

// Rows 1.. of the text window, trailing blanks dropped, up to the first blank row.
std::vector<std::string> windowLines(const ScreenModel& s)
{
    std::vector<std::string> lines;
    for (int row = 1; row < TextRows; ++row) {
        std::string text = textRow(s, row);
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.empty())
            break;
        lines.push_back(text);
    }
    return lines;
}

std::set<std::pair<int, int>> ringPixels(const ScreenModel& s, int colour)
{
    std::set<std::pair<int, int>> lit;
    for (int row = 8; row < PixelRows; ++row)
        for (int column = 120; column < PixelColumns; ++column)
            if (s.pixels()[row][column] == colour)
                lit.insert({row, column});
    return lit;
}

std::string repeated(char digit, int count) { return std::string(static_cast<std::size_t>(count), digit); }

}  // namespace

TEST(DeBruijnListing, WorkedExamplesCharacterForCharacter)
{
    struct Case {
        ProgramId program;
        std::string rule;
        char key;
        std::vector<std::string> lines;  // rows 1 .. , trailing blanks dropped
    };
    const std::vector<Case> cases = {
        {ProgramId::Bench21,
         "00000000",
         'F',
         {"Precursors 0*:", "00-0  00-1  &", "01-0  10-0", "01-1  11-0  &", "10-1", "11-1"}},
        {ProgramId::Bench21, "01011010", 'F', {"Precursors 0*:", "00-0", "01-0  10-1", "11-1"}},
        {ProgramId::Bench21,
         "01010101",
         'a',
         {"(1,1) gliders:", "00-0  00-1  &", "01-0  10-0", "01-1  11-0  &", "10-1", "11-1"}},
        {ProgramId::Bench21, "01010101", 'c', {"(1,-1) gliders:", "00-0", "01-0  10-1", "11-1"}},
        {ProgramId::Bench21, "00000000", 'b', {"(1,0) static:", "00-0"}},
        // Nothing survives: the last status text stays under the title.
        {ProgramId::Bench21, "00000000", 'G', {"Precursors 1*:", " pass4"}},
        {ProgramId::Bench21, "00000000", 'x', {"(4,4) gliders:", "00000000-0"}},
        // Period 3 in bench41: six digits, "-", one digit and a blank.
        {ProgramId::Bench41, repeated('0', 64), 'p', {"(3,0) cycles:", "000000-0"}},
        // Period 2 at two edges a line fills the window's 15 columns (the rule of the right
        // neighbour: everything moves two cells in two generations).
        {ProgramId::Bench31,
         "012012012012012012012012012",
         'h',
         {"(2,2) gliders:", "0000-0 0000-1 &", "0001-0 0010-0 &", "0100-0 1000-0 &", "0000-2 0002-0 &",
          "0020-0 0200-0 &", "2000-0", "0001-1 0011-0 &"}},
        {ProgramId::Bench22, repeated('0', 32), 'a', {"Precursors 0*:", "0000-0  &", "0000-1  &"}},
    };
    for (const Case& c : cases) {
        runMenu(c.program, c.rule, std::string(1, c.key));
        const ScreenModel& s = waits.at(1);  // the first page
        std::vector<std::string> lines = windowLines(s);
        lines.resize(std::min(lines.size(), c.lines.size()));
        EXPECT_EQ(lines, c.lines) << c.rule << " " << c.key;
        EXPECT_EQ(s.gridColour[1][0], 3) << "listings print in colour 3";
    }
}


// A listed edge: its first two cells, '-', its last cell and a blank, then '&' when
// the path goes on in the next line.
static bool parseListedEdge(const std::string& text, std::string& word, bool& continues)
{
    auto cell = [](char c) { return c >= '0' && c <= '3'; };
    if (text.size() < 5 || !cell(text[0]) || !cell(text[1]) || text[2] != '-' || !cell(text[3]) || text[4] != ' ')
        return false;
    continues = text.size() > 5 && text[5] == '&';
    const std::string rest = text.substr(continues ? 6 : 5);
    word = text.substr(0, 2) + text[3];
    return rest.empty() || rest == " ";
}

TEST(DeBruijnListing, OneEdgeALineInBench41AndEveryEdgeOnceOverThePages)
{
    // The rule of all 0: every one of the 64 edges precedes 0*. Each line holds one edge,
    // every line of a path but its last ends in "&", and the pages together show each
    // edge once.
    runMenu(ProgramId::Bench41, repeated('0', 64), "a");
    std::set<std::string> edges;
    int printedLines = 0;
    std::string previousEnd;
    bool continuing = false;
    for (std::size_t page = 0; page + 1 < waits.size(); ++page) {
        const ScreenModel& s = waits[page + 1];
        const bool paused = textRow(s, 24).rfind(" press any key to continue", 0) == 0;
        for (int row = (page == 0 ? 2 : 1); row < (paused ? 24 : TextRows); ++row) {
            std::string text = textRow(s, row).substr(0, 15);
            if (text == std::string(15, ' '))
                break;
            text.erase(text.find_last_not_of(' ') + 1);
            text += ' ';
            std::string word;
            bool continues = false;
            ASSERT_TRUE(parseListedEdge(text, word, continues)) << text;
            if (continuing) {
                EXPECT_EQ(word.substr(0, 2), previousEnd) << "a continued line follows its path";
            }
            previousEnd = word.substr(1, 2);
            continuing = continues;
            EXPECT_TRUE(edges.insert(word).second) << word;
            ++printedLines;
        }
    }
    EXPECT_EQ(edges.size(), 64u);
    EXPECT_EQ(printedLines, 64);
    EXPECT_GE(waits.size(), 4u) << "64 lines take three pages";
}

namespace {

// The pager on its own: `lines` lines of one edge each after a title, as a listing makes.
int pausesForLines(int lines)
{
    setVideoMode(4);
    resetDeBruijnState();
    useRecordingKeyboard(std::string(100, ' '));
    pager::reset();
    pager::newLine();
    printText("title");
    pager::newLine();
    for (int i = 0; i < lines; ++i) {
        pager::beforeItem();
        printText("00-0 ");
        pager::newLine();
    }
    return static_cast<int>(waits.size());
}

}  // namespace

TEST(DeBruijnPager, FullPagesWaitForAKey)
{
    struct Case {
        int lines;
        int pauses;
    };
    // Rows 2..23 on the first page, rows 1..23 on the later ones.
    const Case cases[] = {{21, 0}, {22, 1}, {44, 1}, {45, 2}, {68, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(pausesForLines(c.lines), c.pauses) << c.lines;

    // At the pause the prompt is on row 24; afterwards it is gone and output goes on at row 1.
    pausesForLines(23);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(textRow(waits[0], 24).substr(0, 27), " press any key to continue ");
    EXPECT_EQ(textRow(waits[0], 23).substr(0, 5), "00-0 ");
    EXPECT_EQ(textRow(screen, 1).substr(0, 5), "00-0 ");
    EXPECT_EQ(textRow(screen, 2), std::string(40, ' '));
    EXPECT_EQ(textRow(screen, 24), std::string(40, ' '));
    EXPECT_EQ(std::string(remainingFakeKeys()), "");
    EXPECT_EQ(nextKey, 1u) << "one key consumed";
}

TEST(DeBruijnPager, PathContinuesOnTheNextPageWithItsLineCount)
{
    setVideoMode(4);
    resetDeBruijnState();
    useRecordingKeyboard(" ");
    deBruijn.pager.itemsPerLine = 2;
    pager::reset();
    pager::newLine();
    pager::newLine();
    // 22 full lines on rows 2..23; the 45th edge continues the path on the next page.
    for (int i = 0; i < 47; ++i) {
        pager::beforeItem();
        printText("%02d ", i);
    }
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(textRow(waits[0], 23).substr(0, 7), "42 43 &");
    EXPECT_EQ(textRow(screen, 1).substr(0, 8), "44 45 & ");
    EXPECT_EQ(textRow(screen, 2).substr(0, 3), "46 ");
}

TEST(DeBruijnMenu, RingSizeKeysDrawTheirRings)
{
    struct Case {
        ProgramId program;
        std::string rule;
        char key;
        int size;
        int k;
    };
    const Case cases[] = {
        {ProgramId::Bench41, repeated('0', 64), '4', 1024, 4}, {ProgramId::Bench31, repeated('0', 27), '6', 2187, 3},
        {ProgramId::Bench21, repeated('0', 8), '6', 128, 2},   {ProgramId::Bench22, repeated('0', 32), '2', 256, 2},
        {ProgramId::Bench22, repeated('0', 32), '3', 32, 2},
    };
    for (const Case& c : cases) {
        const ScreenModel& s = runMenu(c.program, c.rule, std::string(1, c.key));
        const std::set<std::pair<int, int>> drawn = ringPixels(s, 2);
        setVideoMode(4);
        drawRing(c.size, c.k, 2);
        EXPECT_EQ(drawn, ringPixels(screen, 2)) << c.key << " " << c.size;
        EXPECT_EQ(deBruijn.ringSize, c.size);
    }
}

TEST(DeBruijnMenu, ListingHighlightsOnTheRingDrawnLast)
{
    // bench21, the identity, key 3 (16 positions) and then (1,0): all 8 edges, in colour 3,
    // from node w / 2 to node w mod 4 of the 16-position ring.
    runMenu(ProgramId::Bench21, "00110011", "3b");
    const std::set<std::pair<int, int>> highlighted = ringPixels(waits.back(), 3);
    setVideoMode(4);
    for (int w = 0; w < 8; ++w)
        drawEdge(16, w / 2, w % 4, 3);
    EXPECT_EQ(highlighted, ringPixels(screen, 3));
}

namespace {

// Every screen a menu run waited on: its text cells and its pixels.
std::vector<std::string> waitedScreens()
{
    std::vector<std::string> shown;
    for (const ScreenModel& s : waits)
        shown.push_back(std::string(reinterpret_cast<const char*>(s.gridChar), sizeof s.gridChar) +
                        std::string(reinterpret_cast<const char*>(s.pixels()), sizeof(PixelPlane)));
    return shown;
}

}  // namespace

TEST(DeBruijnListing, AListingGivenAgainShowsWhatItShowedFirst)
{
    // The plan of the last listing is kept for the same search under the same rule.
    // Neighbours in this table differ in one thing only (the rule by one entry, the
    // state, the shift, the period, the program), each listed after the one before it
    // and then again in the reverse order and twice in a row: every time as first.
    struct Case {
        ProgramId program;
        std::string rule;
        char key;
    };
    const std::vector<Case> cases = {
        {ProgramId::Bench21, "00000000", 'F'},
        {ProgramId::Bench21, "00000000", 'G'},
        {ProgramId::Bench21, "00000001", 'G'},
        {ProgramId::Bench21, "01010101", 'G'},
        {ProgramId::Bench21, "01010101", 'a'},
        {ProgramId::Bench21, "01010101", 'c'},
        {ProgramId::Bench21, "01010101", 'e'},
        {ProgramId::Bench21, "01010101", 'j'},
        {ProgramId::Bench31, "012012012012012012012012012", 'j'},
        {ProgramId::Bench31, "012012012012012012012012012", 'h'},
        {ProgramId::Bench31, "012012012012012012012012010", 'h'},
    };
    std::vector<std::vector<std::string>> first;
    for (const Case& c : cases) {
        runMenu(c.program, c.rule, std::string(1, c.key) + std::string(40, ' '));
        first.push_back(waitedScreens());
    }
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_NE(first[i], first[i - 1]) << i << ": each case lists something else";
    for (std::size_t i = cases.size(); i-- > 0;)
        for (int time = 0; time < 2; ++time) {
            const Case& c = cases[i];
            runMenu(c.program, c.rule, std::string(1, c.key) + std::string(40, ' '));
            EXPECT_EQ(waitedScreens(), first[i]) << c.rule << " " << c.key << " time " << time;
        }
}
