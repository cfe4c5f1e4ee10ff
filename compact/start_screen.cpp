#include "start_screen.h"

#include "console/console.h"
#include "core/variant.h"

namespace {

struct StartLines {
    ProgramId id;
    const char* banner;        // row 4
    const char* states;        // row 6
    const char* neighbours;    // row 8
    const char* rule;          // row 10
};

constexpr const char* Wide = "      ******* TORV in One Dimension *******";
constexpr const char* Narrow = "        ***** TORV in One Dimension *****";
constexpr const char* TwoStates = "Two States - Black(0), Cyan(1).";
constexpr const char* ThreeStates = "Three States - Black(0), Cyan(1), Magenta(2).";
constexpr const char* FourStates = "Four States - Black(0), Cyan(1), Magenta(2), White(3).";
constexpr const char* Third = "Third neighbors - three on each side, seven altogether.";
constexpr const char* Second = "Second neighbors - two on each side, five altogether.";
constexpr const char* Complete = "Complete transition rule - random, edited, or stored.";
constexpr const char* Totalistic = "Totalistic transition rule - random, edited, or stored.";

// clang-format off
//  program             banner  states       neighbours rule
const StartLines programLines[] = {
    {ProgramId::View23, Wide,   TwoStates,   Third,     Complete},
    {ProgramId::View22, Narrow, TwoStates,   Second,    Complete},
    {ProgramId::View42, Narrow, FourStates,  Second,    Totalistic},
    {ProgramId::View43, Wide,   FourStates,  Third,     Totalistic},
    {ProgramId::View33, Wide,   ThreeStates, Third,     Totalistic},
    {ProgramId::View32, Narrow, ThreeStates, Second,    Totalistic},
};
// clang-format on

struct CommonLine {
    int row;
    const char* text;
};

const CommonLine commonLines[] = {
    {2, "A program for experiments with one-dimensional cellular automata."},
    {12, "Initial Cellular Array - random, edited, or patterned."},
    {14, "Some rules are fragile and require several tries before"},
    {15, "manifesting an interesting evolutionary pattern."},
    {17, "Use any key to terminate a display in progress."},
    {21, "now, press any key to continue ..."},
};

} // namespace

void drawCompactStartScreen()
{
    setVideoMode(3);
    for (const StartLines& lines : programLines)
        if (lines.id == variant().id) {
            putStringAt(4, 0, lines.banner);
            putStringAt(6, 0, lines.states);
            putStringAt(8, 0, lines.neighbours);
            putStringAt(10, 0, lines.rule);
        }
    for (const CommonLine& line : commonLines)
        putStringAt(line.row, 0, line.text);
}
