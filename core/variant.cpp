#include "variant.h"

namespace {

// Start-screen lines several programs share.
constexpr const char* FourStates = "Four States - Black(0), Cyan(1), Magenta(2), White(3).";
constexpr const char* ThreeStates = "Three States - Black(0), Cyan(1), Magenta(2).";
constexpr const char* TwoStates = "Two States - Black(0), Cyan(1).";
constexpr const char* First = "First neighbors - one on each side, three altogether.";
constexpr const char* Second = "Second neighbors - two on each side, five altogether.";
constexpr const char* Third = "Third neighbors - three on each side, seven altogether.";
constexpr const char* Complete = "Complete transition rule - random, edited, or stored.";
constexpr const char* Totalistic = "Totalistic transition rule - random, edited, or stored.";
constexpr const char* Wide = "      ******* TORV in One Dimension *******";
constexpr const char* Narrow = "        ***** TORV in One Dimension *****";
constexpr const char* CompactPressKey = "now, press any key to continue ...";

// The compact totalistic programs have no totalistic editor.
constexpr TotalisticEditorSheet NoTotalisticEditor = {nullptr, nullptr, 0, 0, 0, false, false};

}  // namespace

// Each row: id, name, k, r, n, entries, totalistic digits, stored rules, marks;
// the text screen's rule, menu, line and help rows, help rows, the rows blanked after
// the start screen, the rows after r and l, '.' for state 0; then the sheet's parts.
// clang-format off
// ORDER: ProgramId
constexpr VariantParams variants[ProgramCount] = {
    {ProgramId::Bench41, "bench41", 4, 1, 3, 64, 10, 23, true,
     3, 5, 9, 19, 3, {{3, 5}, {19, 24}}, 4, 3, true,
     /* number display */ {12, 56, "%5u", false},
     /* evolution */ {":", RulePacking::TwoPerHex, false, "?", 34},
     /* line editor */ {"insert states with 0, 1, 2, 3; move cursor", true},
     /* totalistic editor */ {"      totalistic rule", "      0..1..2..3", 15, 50, 2, true, true},
     /* rule commands: draw mask, B stride, unit line */ {0, 4, {1, 1, 1}},
     /* start screen */
     {"             *** TORV in One Dimension ***", FourStates, First, Complete, Totalistic,
      "now, ... press any key to continue."},
     /* catalogue */ {bench41Rules, 64},
     &bench41Sheet},
    {ProgramId::Bench31, "bench31", 3, 1, 3, 27, 7, 19, true,
     3, 5, 9, 19, 3, {{3, 5}, {19, 24}}, 4, 3, true,
     /* number display */ {12, 56, "%5u", false},
     /* evolution */ {":", RulePacking::Digits, false, "?", 34},
     /* line editor */ {"insert states with 0, 1, 2; move cursor", false},
     /* totalistic editor */ {"      totalistic rule", "      0..1..2", 15, 50, 2, false, true},
     /* rule commands: draw mask, B stride, unit line */ {0, 4, {1, 1, 1}},
     /* start screen */
     {"             *** TORV in One Dimension ***", ThreeStates, First, Complete, Totalistic,
      "now, ... press any key to continue."},
     /* catalogue */ {bench31Rules, 27},
     &bench31Sheet},
    {ProgramId::Bench21, "bench21", 2, 1, 3, 8, 4, 7, false,
     3, 5, 9, 19, 6, {{3, 5}, {19, 24}}, 4, 3, false,
     /* number display */ {1, 40, "%3u", true},
     /* evolution */ {"Rule: ", RulePacking::Digits, true, "More?", 34},
     /* line editor */ {"insert states using 0, 1,", false},
     /* totalistic editor */ {nullptr, "      0..1", 2, 50, 5, false, true},
     /* rule commands: draw mask, B stride, unit line */ {3, 4, {1, 1, 1}},
     /* start screen */
     {"              *** TORV in One Dimension ***", TwoStates, First, Complete, nullptr,
      "Now, ... press any key to continue."},
     /* catalogue */ {bench21Rules, 8},
     &bench21Sheet},
    {ProgramId::Bench22, "bench22", 2, 2, 5, 32, 6, 7, false,
     5, 7, 11, 19, 6, {{0, 5}, {19, 24}}, 7, 7, false,
     /* number display */ {1, 40, "%3u", true},
     /* evolution */ {":", RulePacking::Digits, false, "?", 34},
     /* line editor */ {"insert states using 0, 1,", false},
     /* totalistic editor */ {nullptr, "      0....1", 2, 50, 5, false, false},
     /* rule commands: draw mask, B stride, unit line */ {12, 4, {1, 1, 1}},
     /* start screen */
     {"           ***** TORV in One Dimension *****", TwoStates, Second, Complete, nullptr,
      "Now, ... press any key to continue."},
     /* catalogue */ {bench22Rules, 32},
     &bench22Sheet},
    {ProgramId::View23, "view23", 2, 3, 7, 128, 8, 14, false,
     3, 5, 9, 19, 6, {{3, 5}, {19, 24}}, 4, 3, false,
     /* number display */ {1, 40, "%3u", true},
     /* evolution */ {":", RulePacking::FourPerHex, false, "?", 34},
     /* line editor */ {"insert states using 0, 1", false},
     /* totalistic editor */ {nullptr, "      0......1", 2, 50, 5, false, false},
     /* rule commands: draw mask, B stride, unit line */ {4, 16, {1, 1, 1}},
     /* start screen */ {Wide, TwoStates, Third, Complete, nullptr, CompactPressKey},
     /* catalogue */ {view23Rules, 32},
     nullptr},
    {ProgramId::View22, "view22", 2, 2, 5, 32, 6, 8, false,
     3, 5, 9, 19, 6, {{3, 5}, {19, 24}}, 4, 3, false,
     /* number display */ {1, 40, "%3u", true},
     /* evolution */ {":", RulePacking::Digits, false, "?", 34},
     /* line editor */ {"insert states using 0, 1", false},
     /* totalistic editor */ {nullptr, "      0....1", 2, 50, 5, false, false},
     /* rule commands: draw mask, B stride, unit line */ {12, 4, {1, 1, 1}},
     /* start screen */ {Narrow, TwoStates, Second, Complete, nullptr, CompactPressKey},
     /* catalogue */ {view22Rules, 32},
     nullptr},
    {ProgramId::View42, "view42", 4, 2, 5, 0, 16, 90, false,
     1, 3, 6, 16, 6, {{3, 4}, {16, 21}}, 4, 3, false,
     /* number display */ {1, 30, "%3u", true},
     /* evolution */ {"Rule: ", RulePacking::Digits, false, "More?", 30},
     /* line editor */ {"insert states using 0, 1, 2, 3", false},
     NoTotalisticEditor,
     /* rule commands: draw mask, B stride, unit line */ {0, 4, {1, 2, 3}},
     /* start screen */ {Narrow, FourStates, Second, Totalistic, nullptr, CompactPressKey},
     /* catalogue */ {view42Rules, 16},
     nullptr},
    {ProgramId::View43, "view43", 4, 3, 7, 0, 22, 18, false,
     1, 3, 6, 16, 6, {{3, 4}, {16, 21}}, 4, 3, false,
     /* number display */ {1, 30, "%3u", true},
     /* evolution */ {"Rule: ", RulePacking::Digits, false, "More?", 30},
     /* line editor */ {"insert states using 0, 1, 2, 3", false},
     NoTotalisticEditor,
     /* rule commands: draw mask, B stride, unit line */ {0, 4, {1, 2, 3}},
     /* start screen */ {Wide, FourStates, Third, Totalistic, nullptr, CompactPressKey},
     /* catalogue */ {view43Rules, 22},
     nullptr},
    {ProgramId::View33, "view33", 3, 3, 7, 0, 15, 10, false,
     1, 3, 6, 16, 6, {{3, 4}, {16, 21}}, 4, 3, false,
     /* number display */ {1, 30, "%3u", true},
     /* evolution */ {"Rule: ", RulePacking::Digits, false, "More?", 30},
     /* line editor */ {"insert states using 0, 1, 2", false},
     NoTotalisticEditor,
     /* rule commands: draw mask, B stride, unit line */ {0, 4, {1, 2, 1}},
     /* start screen */ {Wide, ThreeStates, Third, Totalistic, nullptr, CompactPressKey},
     /* catalogue */ {view33Rules, 15},
     nullptr},
    {ProgramId::View32, "view32", 3, 2, 5, 0, 11, 17, false,
     1, 3, 6, 16, 6, {{3, 4}, {16, 21}}, 4, 3, false,
     /* number display */ {1, 30, "%3u", true},
     /* evolution */ {"Rule: ", RulePacking::Digits, false, "More?", 30},
     /* line editor */ {"insert states using 0, 1, 2", false},
     NoTotalisticEditor,
     /* rule commands: draw mask, B stride, unit line */ {0, 4, {1, 2, 1}},
     /* start screen */ {Narrow, ThreeStates, Second, Totalistic, nullptr, CompactPressKey},
     /* catalogue */ {view32Rules, 11},
     nullptr},
};
// clang-format on

// A missing row would leave the last rows zero, with the id of bench41.
static constexpr bool rowsInOrder()
{
    for (int i = 0; i < ProgramCount; ++i)
        if (static_cast<int>(variants[i].id) != i || !variants[i].name)
            return false;
    return true;
}
static_assert(rowsInOrder(), "a row for every program, in ProgramId order");
static_assert(static_cast<int>(ProgramId::View32) + 1 == ProgramCount, "a row for every program");
static_assert(static_cast<int>(ProgramId::Bench22) + 1 == WorkbenchCount, "the workbench programs lead the list");

static const VariantParams* current = &variants[2];

const VariantParams& variant() { return *current; }

void selectVariant(ProgramId id) { current = &variants[static_cast<int>(id)]; }
