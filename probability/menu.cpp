/*
 * Runs a keyboard menu from one table: each row ties a key and a set of programs to an action,
 * with its arguments bound in the row, and to flags. The loop writes the rule line and prompt,
 * reads a key, echoes it, looks it up and runs the action, which draws on the same screen and
 * returns to the prompt. The same key can mean different things: s is a set of cross-sections in
 * Bench41 and the stereo pair in Bench31. Results stay on the screen until a command clears or
 * overdraws them.
 */
#include "menu.h"

#include "a_priori.h"
#include "block_chart.h"
#include "console/console.h"
#include "core/command_loop.h"
#include "core/evolution.h"
#include "core/number_display.h"
#include "core/totalistic.h"
#include "core/variant.h"
#include "graphs.h"
#include "monte_carlo.h"
#include "panel.h"
#include "plot_frames.h"
#include "self_consistent.h"

namespace {

using namespace ProgramSets;

// The question mark stands at column 36 and the key's echo at 38, so the prompt can be blanked
// while a command runs and the echo left to show which one it is.
constexpr int PromptColumn = 36;
constexpr int EchoColumn = 38;
constexpr int PromptColour = 2;
constexpr int FrameColour = 3;

// Used on entry only, and only for a program whose sheet sets frameOnEntry. The projection it
// installs can be changed later with the keys B and E in Bench41.
void drawTetrahedronScreen()
{
    struct Label {
        char text;
        int row, column;
    };
    static const Label labels[] = {{'2', 1, 33}, {'0', 13, 23}, {'1', 13, 39}};
    for (const Label& label : labels) {
        setCursor(label.row, label.column);
        putCharAttr(label.text, FrameColour);
    }
    installProjection(projectionSetB);
    drawSimplexEdges(50, FrameColour);
}

// Called again before every prompt, because commands such as / set the video mode afresh and the
// top line has to come back after them.
void writeRuleLine()
{
    setCursor(0, 0);
    if (workbenchSheet().probability.colonFirst)
        putCharTty(':', PromptColour);
    writeCompactRule();
    writeWolframNumber();
}

// Mode 4 is the PC's 320 by 200 graphics mode with four colours. This is both the menu's entry
// state and the action of the / key.
void freshScreen()
{
    setVideoMode(4);
    selectPalette(2);
}

// The ? key of Bench22 starts from a fresh screen, losing any graph on it; Bench21 writes the help
// without clearing first, and the other two clear just the panel through ClearFirst.
void freshScreenAndHelp()
{
    freshScreen();
    showHelp();
}

// Any key but B would select set E; the table binds only B and E.
void useProjection(int key) { installProjection(key == 'B' ? projectionSetB : projectionSetE); }

// The menu's keys; a key without a row for the running program does nothing.
// ClearFirst clears the panel.
// clang-format off
const Command commands[] = {
    {'+', Workbench,         {selectPalette, 1},               0},
    {'-', Workbench,         {selectPalette, 2},               0},
    {'/', Workbench,         freshScreen,                      0},
    {'?', Bench41 | Bench31, showHelp,                         ClearFirst},
    {'?', Bench21,           showHelp,                         0},
    {'?', Bench22,           freshScreenAndHelp,               0},
    {'z', Bench41 | Bench31, clearPanel,                       0},
    {'a', Bench41 | Bench31, {aPrioriEstimate, FrameColour},   ClearFirst},
    {'a', Bench21 | Bench22, {aPrioriEstimate, FrameColour},   0},
    {'m', Bench41 | Bench31, oneStepFrequencies,               ClearFirst},
    {'m', Bench21 | Bench22, {sampleStatistics, 1, 2},         0},
    {'M', Bench21 | Bench22, {sampleStatistics, 50, 1},        0},
    {'g', Bench41 | Bench31, {sampleEvolution, 50, 2},         0},
    {'G', Bench41 | Bench31, {sampleEvolution, 200, 1},        0},
    {'g', Bench21 | Bench22, {returnMap, 50, 2},               0},
    {'G', Bench21 | Bench22, {returnMap, 200, 1},              0},
    {'h', Bench41,           {drawSimplexEdges, 80, FrameColour}, 0},
    {'k', Bench41,           {drawSimplexLattice, 10, 0},      0},
    {'B', Bench41,           {useProjection, 'B'},             0},
    {'E', Bench41,           {useProjection, 'E'},             0},
    {'1', Workbench,         {blockChartKey, 1},               ClearFirst},
    {'2', Workbench,         {blockChartKey, 2},               ClearFirst},
    {'3', Workbench,         {blockChartKey, 3},               ClearFirst},
    {'4', Workbench,         {blockChartKey, 4},               ClearFirst},
    {'5', Workbench,         {blockChartKey, 5},               ClearFirst},
    {'6', Bench21 | Bench22, {blockChartKey, 6},               ClearFirst},
    {'e', Workbench,         linesEvolution,                   0},
    // bench41: state-change maps, displacement bands and their sections.
    {'p', Bench41,           {crossSections, 40, 0, 4},        0},
    {'q', Bench41,           {crossSections, 40, 1, 4},        0},
    {'r', Bench41,           {crossSections, 40, 2, 4},        0},
    {'s', Bench41,           {crossSections, 40, 3, 4},        0},
    {'t', Bench41,           {tetrahedronGraph, 12, BandMode}, 0},
    {'u', Bench41,           {crossSections, 72, BandMode, 4}, 0},
    {'v', Bench41,           {crossSections, 72, BandMode, 8}, 0},
    {'U', Bench41,           {crossSections, 42, BandMode, 4}, 0},
    {'V', Bench41,           {crossSections, 42, BandMode, 8}, 0},
    {'s', Bench31,           {stereoGraph, 50},                0},
    {'t', Bench31,           {triangleGraph, 100},             0},
    {'t', Bench21 | Bench22, {pairGraph, 100},                 0},
    // bench21, bench22: the self-consistent curves of order 1..5, the x map iterated.
    {'x', Bench21 | Bench22, {selfConsistentKey, 1},           0},
    {'y', Bench21 | Bench22, {selfConsistentKey, 2},           0},
    {'z', Bench21 | Bench22, {selfConsistentKey, 3},           0},
    {'w', Bench21,           {selfConsistentKey, 4},           0},
    {'v', Bench21,           {selfConsistentKey, 5},           0},
    {'i', Bench21 | Bench22, {plotIteratedCurve, SquareSize, 2}, 0},
    {'j', Bench21 | Bench22, {plotIteratedCurve, SquareSize, 3}, 0},
};
// clang-format on

}  // namespace

// Expects to own the screen: it sets the graphics mode itself and on return leaves text mode, so
// the caller must redraw. The rule and line are shared with the rest of the program, and commands
// that step the line leave it advanced for the next command and for the caller.
void probabilityMenu()
{
    freshScreen();
    if (workbenchSheet().probability.frameOnEntry)
        drawTetrahedronScreen();
    for (;;) {
        writeRuleLine();
        setCursor(0, PromptColumn);
        putCharAttr('?', PromptColour);
        // Set again on each pass, just before the wait for a key, so that it holds whatever the
        // last command showed.
        showingScreen(HelpScreen::ProbabilityMenu);
        const KeyCode key = readKey();
        // Return is tested before the echo and the lookup, so it always leaves the menu and a
        // table row for it would never be reached.
        if (key == KeyReturn)
            break;
        setCursor(0, EchoColumn);
        putCharAttr(key, PromptColour);
        setCursor(0, PromptColumn);
        putCharAttr(' ', 0);
        // A null result means that the key has no row for this program; the loop then simply
        // prompts again, with the key still echoed.
        if (const Command* command = findCommand(commandTable(commands), key)) {
            // The panel is cleared before the action, since the action writes its results there.
            if (command->flags & ClearFirst)
                clearPanel();
            command->action();
        }
    }
    selectPalette(1);
    setVideoMode(3);
}
