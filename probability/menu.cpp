#include "menu.h"

#include "a_priori.h"
#include "analysis_keys.h"
#include "console/console.h"
#include "core/evolution.h"
#include "core/number_display.h"
#include "core/totalistic.h"
#include "core/variant.h"
#include "graphs.h"
#include "monte_carlo.h"
#include "panel.h"
#include "plot_frames.h"

namespace {

// Programs a command belongs to.
enum : unsigned { B41 = 1, B31 = 2, B21 = 4, B22 = 8, All = 15 };

constexpr int PromptColumn = 36;
constexpr int EchoColumn = 38;
constexpr int PromptColour = 2;
constexpr int FrameColour = 3;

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

void writeRuleLine()
{
    setCursor(0, 0);
    if (workbenchSheet().probability.colonFirst)
        putCharTty(':', PromptColour);
    writeCompactRule();
    writeWolframNumber();
}

void freshScreen()
{
    setVideoMode(4);
    selectPalette(2);
}

void paletteOne() { selectPalette(1); }
void paletteTwo() { selectPalette(2); }
void panelAndHelp()
{
    clearPanel();
    showHelp();
}
void screenAndHelp()
{
    freshScreen();
    showHelp();
}
void aPrioriInPanel()
{
    clearPanel();
    aPrioriEstimate(FrameColour);
}
void aPriori() { aPrioriEstimate(FrameColour); }
void frequenciesInPanel()
{
    clearPanel();
    oneStepFrequencies();
}
void statisticsOneStep() { sampleStatistics(1, 2); }
void statisticsFifty() { sampleStatistics(50, 1); }
void evolutionFifty() { sampleEvolution(50, 2); }
void evolutionTwoHundred() { sampleEvolution(200, 1); }
void returnMapFifty() { returnMap(50, 2); }
void returnMapTwoHundred() { returnMap(200, 1); }
void tetrahedronEdges() { drawSimplexEdges(80, FrameColour); }
void eraseLattice() { drawSimplexLattice(10, 0); }
void projectionB() { installProjection(projectionSetB); }
void projectionE() { installProjection(projectionSetE); }

struct MenuCommand {
    KeyCode key;
    unsigned programs;
    void (*action)();
};

// The menu's keys; a key without a row for the running program does nothing.
// clang-format off
const MenuCommand commands[] = {
    {'+', All,       paletteOne},
    {'-', All,       paletteTwo},
    {'/', All,       freshScreen},
    {'?', B41 | B31, panelAndHelp},
    {'?', B21,       showHelp},
    {'?', B22,       screenAndHelp},
    {'z', B41 | B31, clearPanel},
    {'a', B41 | B31, aPrioriInPanel},
    {'a', B21 | B22, aPriori},
    {'m', B41 | B31, frequenciesInPanel},
    {'m', B21 | B22, statisticsOneStep},
    {'M', B21 | B22, statisticsFifty},
    {'g', B41 | B31, evolutionFifty},
    {'G', B41 | B31, evolutionTwoHundred},
    {'g', B21 | B22, returnMapFifty},
    {'G', B21 | B22, returnMapTwoHundred},
    {'h', B41,       tetrahedronEdges},
    {'k', B41,       eraseLattice},
    {'B', B41,       projectionB},
    {'E', B41,       projectionE},
    {'1', All,       blockChart1},
    {'2', All,       blockChart2},
    {'3', All,       blockChart3},
    {'4', All,       blockChart4},
    {'5', All,       blockChart5},
    {'6', B21 | B22, blockChart6},
    {'e', All,       linesEvolution},
    {'p', B41,       stateChangeMap0},
    {'q', B41,       stateChangeMap1},
    {'r', B41,       stateChangeMap2},
    {'s', B41,       stateChangeMap3},
    {'s', B31,       stereoBands},
    {'t', B41,       tetrahedronBands},
    {'t', B31,       triangleBands},
    {'t', B21 | B22, pairBands},
    {'u', B41,       quarterSections},
    {'v', B41,       midSections},
    {'U', B41,       coarseQuarterSections},
    {'V', B41,       coarseMidSections},
    {'x', B21 | B22, selfConsistent1},
    {'y', B21 | B22, selfConsistent2},
    {'z', B21 | B22, selfConsistent3},
    {'w', B21,       selfConsistent4},
    {'v', B21,       selfConsistent5},
    {'i', B21 | B22, iteratedTwice},
    {'j', B21 | B22, iteratedThrice},
};
// clang-format on

const MenuCommand* findCommand(KeyCode key)
{
    const unsigned program = 1u << static_cast<int>(variant().id);
    for (const MenuCommand& command : commands)
        if (command.key == key && (command.programs & program))
            return &command;
    return nullptr;
}

} // namespace

void probabilityMenu()
{
    freshScreen();
    if (workbenchSheet().probability.frameOnEntry)
        drawTetrahedronScreen();
    for (;;) {
        writeRuleLine();
        setCursor(0, PromptColumn);
        putCharAttr('?', PromptColour);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            break;
        setCursor(0, EchoColumn);
        putCharAttr(key, PromptColour);
        setCursor(0, PromptColumn);
        putCharAttr(' ', 0);
        if (const MenuCommand* command = findCommand(key))
            command->action();
    }
    selectPalette(1);
    setVideoMode(3);
}
