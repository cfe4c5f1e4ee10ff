// The help texts: every key that each screen reads is in its table for every program,
// nothing else is, every page fits the F1 panel, and the manual carries the tables.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/help_overlay.h"
#include "console/help_text.h"

namespace {

// The tests loop over this list, so a program left out of it goes unchecked. The spelling must
// match the program lists in the help tables and in screenKeys.
const char* const programs[] = {"bench41", "bench31", "bench21", "bench22", "view23",
                                "view22",  "view42",  "view43",  "view33",  "view32"};

// One above the largest unsigned char, so it cannot equal a code taken from a token's own
// character.
constexpr int AnyKey = 256;

// The key codes of one key as the help tables write it ("#nn", "B a b", "Up", "0..3").
std::set<int> keyCodes(const std::string& token)
{
    // These words need a table because the fallback at the end keeps only the first character:
    // without it "Up" would count as the letter U.
    static const struct {
        const char* name;
        int code;
    } names[] = {{"Enter", KeyReturn}, {"Esc", KeyEscape}, {"Space", ' '},    {"Backspace", KeyBackspace},
                 {"Tab", KeyTab},      {"Up", KeyUp},      {"Down", KeyDown}, {"Left", KeyLeft},
                 {"Right", KeyRight},  {"Ctrl-J", 10},     {"Ctrl-K", 11},    {"Ctrl-L", 12},
                 {"any", AnyKey}};
    // Whatever follows the first space is the key's argument, so "B a b" counts as B alone.
    // Without a space, find gives npos and substr keeps the whole token.
    const std::string word = token.substr(0, token.find(' '));
    for (const auto& name : names)
        if (word == name.name)
            return {name.code};
    // Exactly four characters with two dots in the middle make a range, both ends included: "0..3"
    // gives the codes of 0, 1, 2 and 3. A lone "." is too short and stays an ordinary key.
    if (word.size() == 4 && word.compare(1, 2, "..") == 0) {
        std::set<int> range;
        for (int c = word[0]; c <= word[3]; ++c)
            range.insert(c);
        return range;
    }
    // Here "#nn" becomes the code of #. A misspelt key name also ends up here and counts as its
    // first letter.
    return {static_cast<unsigned char>(word[0])};
}

// Every key of the lines of `screen` for `program`, alternatives split at ", ".
std::set<int> tableKeys(const char* program, HelpScreen screen)
{
    std::set<int> keys;
    for (const HelpLine& line : helpPage(screen).lines) {
        // A line with null keys lists no key, and a line for other programs must not add its keys
        // to this one.
        if (!line.keys || !helpLineFor(line, program))
            continue;
        const std::string all = line.keys;
        // The separator is a comma followed by a space, so a comma can itself be a key: "., ,"
        // yields the full stop and then the comma. After the last key, end is the length of the
        // string, and stepping two past it ends the loop.
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = all.find(", ", at);
            if (end == std::string::npos)
                end = all.size();
            for (int code : keyCodes(all.substr(at, end - at)))
                keys.insert(code);
            at = end + 2;
        }
    }
    return keys;
}

// Splits at white space, unlike tableKeys, so an entry here cannot carry an argument, and the
// space bar has to be written as Space. Both go through keyCodes, which gives names and ranges the
// same meaning on either side.
std::set<int> readKeys(const std::string& list)
{
    std::set<int> keys;
    std::istringstream in(list);
    for (std::string token; in >> token;)
        for (int code : keyCodes(token))
            keys.insert(code);
    return keys;
}

// Turns a set into text so that a failed comparison shows readable keys. The set iterates in
// ascending order, so equal sets give equal strings: 10, 65 and 256 become "#10 A any ". AnyKey is
// tested first, or it would print as #256.
std::string describe(const std::set<int>& keys)
{
    std::string out;
    for (int key : keys)
        out += key == AnyKey            ? std::string("any ")
               : key < 32 || key >= 127 ? "#" + std::to_string(key) + " "
                                        : std::string(1, char(key)) + " ";
    return out;
}

// The keys that each screen of each program acts on, as the programs' key tables
// give them (programs not named have none on that screen).
struct ScreenKeys {
    HelpScreen screen;
    const char* programs;
    const char* keys;
};
// Keep all keys of a program on one screen in a single row, because keysRead stops at the first
// row that matches both.
const ScreenKeys screenKeys[] = {
    {HelpScreen::StartScreen, "bench41 bench31 bench21 bench22 view23 view22 view42 view43 view33 view32", "any"},
    {HelpScreen::CommandLoop, "bench41", "g q r l # D x X y u z = : ; @ $ T . , Y B E L R S U V G m p 1 2 t d"},
    {HelpScreen::CommandLoop, "bench31", "g q r l # D x X y u z = ~ @ $ T . , Y B E L R S U V G t d"},
    {HelpScreen::CommandLoop, "bench21 bench22", "g q r l # D x y u = ~ @ $ T w . Y B E L R S t d"},
    {HelpScreen::CommandLoop, "view23 view22", "r l # g q x y u @ $ t = ~ D Y B E L R S"},
    {HelpScreen::CommandLoop, "view42 view43 view33 view32", "r l # g q x y u"},
    {HelpScreen::RuleEditor, "bench41", "Enter 0..3 Space Right Backspace Left Tab Up Ctrl-K Down Ctrl-J"},
    {HelpScreen::RuleEditor, "bench31", "Enter 0..2 Space Right Backspace Left Tab Up Ctrl-K Down Ctrl-J"},
    {HelpScreen::RuleEditor, "bench21 bench22 view22", "Enter 0..1 Space Right Backspace Left"},
    {HelpScreen::RuleEditor, "view23", "Enter 0..9 a..f A..F Space Right Backspace Left"},
    {HelpScreen::RuleEditor, "view42 view43", "Enter 0..3 Space Backspace"},
    {HelpScreen::RuleEditor, "view33 view32", "Enter 0..2 Space Backspace"},
    {HelpScreen::GridEditor, "bench41",
     "Enter 0..3 Down Ctrl-J Up Ctrl-K Right Ctrl-L Space Left Backspace < > z Z ^ x = * . ? / c C q"},
    {HelpScreen::GridEditor, "bench31",
     "Enter 0..2 Down Ctrl-J Up Ctrl-K Right Ctrl-L Space Left Backspace < > z Z ^ x = * . ? /"},
    {HelpScreen::CursorEditor, "bench21 bench22 view23 view22",
     "Enter 0..1 Up Ctrl-K n Down Ctrl-J s Right Ctrl-L Space e Left Backspace w ( ) < > { } [ ]"},
    {HelpScreen::CursorEditor, "view42 view43",
     "Enter 0..3 Up Ctrl-K n Down Ctrl-J s Right Ctrl-L Space e Left Backspace w ( ) < > { } [ ]"},
    {HelpScreen::CursorEditor, "view33 view32",
     "Enter 0..2 Up Ctrl-K n Down Ctrl-J s Right Ctrl-L Space e Left Backspace w ( ) < > { } [ ]"},
    {HelpScreen::TotalisticEditor, "bench41", "Enter 0..3 Space Right Backspace Left x"},
    {HelpScreen::TotalisticEditor, "bench31", "Enter 0..2 Space Right Backspace Left"},
    {HelpScreen::TotalisticEditor, "bench21 bench22 view23 view22", "Enter 0..1 Space Right Backspace Left"},
    {HelpScreen::Evolution, "bench41 bench31 bench21 bench22 view23 view22 view42 view43 view33 view32", "any"},
    {HelpScreen::EvolutionPrompt, "bench41 bench31 bench21 bench22 view23 view22 view42 view43 view33 view32",
     "Enter n y any"},
    {HelpScreen::PhasePlot, "bench41 bench31", "any"},
    {HelpScreen::ProbabilityMenu, "bench41", "Enter + - / ? z a m g G 1..5 e p q r s t u v U V h k B E"},
    {HelpScreen::ProbabilityMenu, "bench31", "Enter + - / ? z a m g G 1..5 e s t"},
    {HelpScreen::ProbabilityMenu, "bench21", "Enter + - / ? z a m M g G 1..6 e t x y w v i j"},
    {HelpScreen::ProbabilityMenu, "bench22", "Enter + - / ? z a m M g G 1..6 e t x y i j"},
    {HelpScreen::DeBruijnMenu, "bench41", "Enter + - / ? a..s A..G 1..4"},
    {HelpScreen::DeBruijnMenu, "bench31", "Enter + - / ? a..x A..I 1..6"},
    {HelpScreen::DeBruijnMenu, "bench21", "Enter + - / ? a..x A..G 1..6"},
    {HelpScreen::DeBruijnMenu, "bench22", "Enter + - / ? a..p A..G 1..5"},
    {HelpScreen::PagePause, "bench41 bench31 bench21 bench22", "any"},
};

std::set<int> keysRead(const char* program, HelpScreen screen)
{
    for (const ScreenKeys& entry : screenKeys) {
        // Wrapping the names in a HelpLine lets helpLineFor match them, so program lists here
        // follow the same rule as those in the help tables.
        const HelpLine asLine = {entry.programs, "", ""};
        if (entry.screen == screen && helpLineFor(asLine, program))
            return readKeys(entry.keys);
    }
    // An empty set makes the comparison fail if the help tables list a key for a program on a
    // screen where it has none.
    return {};
}

}  // namespace

TEST(HelpTables, ListExactlyTheKeysEachScreenReads)
{
    for (const char* program : programs)
        for (int s = 0; s < HelpScreenCount; ++s) {
            // The cast relies on the screens being numbered from 0 without gaps. A newly added
            // screen is expected to have no keys until screenKeys gets a row for it.
            const HelpScreen screen = static_cast<HelpScreen>(s);
            EXPECT_EQ(describe(tableKeys(program, screen)), describe(keysRead(program, screen)))
                << program << ", " << helpPage(screen).title;
        }
}

TEST(HelpTables, ProgramNamesMatchWholeWords)
{
    const HelpLine line = {"bench41 view23", "x", ""};
    EXPECT_TRUE(helpLineFor(line, "bench41"));
    EXPECT_TRUE(helpLineFor(line, "view23"));
    // Both names are beginnings of listed ones, so a plain substring search would wrongly accept
    // them.
    EXPECT_FALSE(helpLineFor(line, "bench4"));
    EXPECT_FALSE(helpLineFor(line, "view2"));
    // Null in place of the program list means that the line applies to every program.
    EXPECT_TRUE(helpLineFor({nullptr, "x", ""}, "view32"));
}

TEST(HelpPanel, EveryPageFitsForEveryProgram)
{
    for (const char* program : programs)
        for (int s = 0; s < HelpScreenCount; ++s) {
            // Starts as false, so the check also fails if the call leaves the flag untouched.
            bool fits = false;
            const std::vector<std::string> rows = helpPanelText(program, static_cast<HelpScreen>(s), &fits);
            EXPECT_TRUE(fits) << program << ", " << helpPage(static_cast<HelpScreen>(s)).title;
            for (const std::string& row : rows)
                EXPECT_EQ(row.size(), static_cast<std::size_t>(HelpPanelColumns)) << row;
        }
}

TEST(HelpPanel, DrawsInsideItsRectangleOnly)
{
    // The fill colour marks untouched pixels; a pixel counts as drawn only if its value differs
    // afterwards.
    std::vector<std::uint32_t> pixels(HelpPictureWidth * HelpPictureHeight, 0x123456);
    const HelpPanelRect rect = drawHelpPanel(pixels.data(), "bench41", HelpScreen::CommandLoop);
    // An empty rectangle would pass the final count as 0 equal to 0, so it is ruled out first.
    ASSERT_GT(rect.width, 0);
    ASSERT_GT(rect.height, 0);
    EXPECT_GE(rect.x, 0);
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.x + rect.width, HelpPictureWidth);
    EXPECT_LE(rect.y + rect.height, HelpPictureHeight);
    long inside = 0;
    for (int y = 0; y < HelpPictureHeight; ++y)
        for (int x = 0; x < HelpPictureWidth; ++x) {
            const bool in = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
            const bool changed = pixels[y * HelpPictureWidth + x] != 0x123456;
            if (!in) {
                ASSERT_FALSE(changed) << x << "," << y;
            }
            inside += changed;
        }
    // Equality means that the panel covers its whole rectangle, with no pixel left in the fill
    // colour.
    EXPECT_EQ(inside, static_cast<long>(rect.width) * rect.height);
}

TEST(HelpManual, CarriesTheHelpTables)
{
    // The macro must expand to a string literal, as it is joined to the path at compile time.
    std::ifstream in(TORV_SOURCE_DIR "/docs/torv.6");
    ASSERT_TRUE(in) << "cannot read docs/torv.6";
    std::stringstream manual;
    manual << in.rdbuf();
    const std::string section = helpManualSection();
    // The section must occur in the manual character for character, so even a change of spacing
    // fails.
    if (manual.str().find(section) == std::string::npos) {
        std::ofstream("help-manual-section.6") << section;
        ADD_FAILURE() << "docs/torv.6 does not hold the help tables as they stand: the section is written to "
                         "help-manual-section.6 in the test's working directory";
    }
}

TEST(ShowingScreen, IsRecordedForTheWindow)
{
    // Two different screens are set in turn, so a fixed or stale answer cannot pass both checks.
    showingScreen(HelpScreen::DeBruijnMenu);
    EXPECT_EQ(currentHelpScreen(), HelpScreen::DeBruijnMenu);
    showingScreen(HelpScreen::StartScreen);
    EXPECT_EQ(currentHelpScreen(), HelpScreen::StartScreen);
}
