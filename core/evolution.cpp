/*
 * Steps the cell line by the program's rule and shows the result, as an evolution picture, a
 * single step or a phase plot. All three read the line in core and leave the stepped line there,
 * so each continues from where the one before stopped. The evolution screen works on a byte copy
 * and writes it back on both of its ways out, while the other two step the shared line directly.
 */
#include "evolution.h"

#include <algorithm>

#include "console/console.h"
#include "line.h"
#include "number_display.h"
#include "program_rule.h"
#include "tables.h"
#include "totalistic.h"
#include "variant.h"

// The complete rule's digits and, where it has none, the totalistic digits.
static const char* ruleDigits() { return variant().entries > 0 ? core.ruleTable : core.totalisticRule; }

// Holds for '0' to '9' only.
static int digitValue(char digit) { return digit - '0'; }

// Packed digits have the lowest first. As two per hex digit, 1 then 2 gives 1 + 4 * 2 = 9; as
// four, 1, 0, 1, 1 gives 1 + 4 + 8 = 13, written D. The mask keeps the index inside the 16 hex
// characters.
void writeCompactRule()
{
    static const char hex[] = "0123456789ABCDEF";
    switch (variant().evolution.packing) {
    case RulePacking::TwoPerHex:
        for (int m = 0; m < 32; ++m)
            putCharTty(hex[(digitValue(core.ruleTable[2 * m]) + 4 * digitValue(core.ruleTable[2 * m + 1])) & 15], 1);
        break;
    case RulePacking::FourPerHex:
        for (int m = 0; m < 32; ++m) {
            int value = 0;
            for (int b = 0; b < 4; ++b)
                value += digitValue(core.ruleTable[4 * m + b]) << b;
            putCharTty(hex[value & 15], 1);
        }
        break;
    case RulePacking::Digits:
        putString(ruleDigits());
        break;
    }
}

void writeWolframNumber()
{
    if (variant().evolution.wolframNumber)
        showNumberAt(0, 28, "%3u", static_cast<unsigned>(wolframNumber()));
}

// The header on text row 0 of an evolution screen.
static void writeEvolutionHeader()
{
    const EvolutionSheet& sheet = variant().evolution;
    putString(sheet.headerLead);
    writeCompactRule();
    writeWolframNumber();
}

void showEvolutionScreen()
{
    showingScreen(HelpScreen::Evolution);
    const int k = variant().k;
    setVideoMode(4);
    setCursor(0, 0);
    writeEvolutionHeader();
    const StepRule rule = programStepRule();
    // Pixel rows start at 8 to leave text row 0 to the header.
    for (int y = 8; y < PixelRows; ++y)
        plotPixel(y, PixelColumns - 1, 2);
    // The screen evolves the line as bytes, its pixel rows as they are, and leaves it
    // in the line when it ends.
    std::uint8_t line[LineCells];
    for (int x = 0; x < LineCells; ++x)
        line[x] = static_cast<std::uint8_t>(cellState(core.cellLine[x], k));
    // Captures by reference, so it copies the line as it stands when called, not as it was here.
    const auto keepLine = [&line] { std::copy(line, line + LineCells, core.cellLine); };
    for (int y = 8; y < PixelRows; ++y) {
        plotRow(y, 0, line, LineCells);
        evolutionRowDrawn(y);
        // The step follows the drawing, so the line kept at the end is one generation past the
        // last row drawn. The next screen then starts with a new row instead of repeating one.
        stepLineStates(rule, line);
        paceGeneration();
        if (keyAvailable()) {
            keepLine();
            // Takes the key that stopped the screen, or evolutionPrompt would read it as the
            // answer to its question.
            readKey();
            return;
        }
    }
    keepLine();
}

// Return evolves another screen from the kept line. Any other key goes back to text mode, and only
// n gives false, which ends the command loop.
bool evolutionPrompt()
{
    const EvolutionSheet& sheet = variant().evolution;
    for (;;) {
        showEvolutionScreen();
        putStringAt(0, 0, sheet.question);
        putStringAt(0, sheet.choicesColumn, "y/n/cr");
        showingScreen(HelpScreen::EvolutionPrompt);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            continue;
        setVideoMode(3);
        return key != 'n';
    }
}

void stepOnce()
{
    stepProgramLine(programStepRule());
    if (variant().hasMarks)
        drawLineColoured();
    else
        drawLine();
}

// Single precision as the plot's arithmetic was: every intermediate stored as float.
void phasePoint(int side, int& row, int& column)
{
    const int k = variant().k;
    const auto cell = [k](int i) { return static_cast<float>(cellState(core.cellLine[i], k)); };
    const float base = static_cast<float>(k);
    float x = 0.0f;
    // Builds a base-k fraction from its least digit up. Cell 161 is divided by k thirty times in
    // all, cell 189 twice and cell 160 once, so cell 160 weighs most.
    for (int j = 1; j <= 29; ++j)
        x = (x + cell(160 + j)) / base;
    x = (x + cell(160)) / base;
    float y = 0.0f;
    // Here cell 159 weighs least and cell 131 most, at 1/k. Cell 160 counts in x alone.
    for (int j = 1; j <= 29; ++j)
        y = (y + cell(160 - j)) / base;
    const float sideF = static_cast<float>(side);
    column = static_cast<int>(sideF * x);
    // Rows grow downwards, so y is flipped. With k = 2, side 192 and only cell 160 set, x is 0.5
    // and y is 0, giving column 96 and row 192.
    const float fromTop = 1.0f - y;
    row = static_cast<int>(sideF * fromTop);
}

void phasePlot()
{
    const int k = variant().k;
    const int points = k * k + 1;
    // Whole-number division, with the side computed back from it so that the last grid point falls
    // exactly on the edge. For k = 3 there are 10 points, spacing 21 and side 189.
    const int spacing = 195 / (points - 1);
    const int side = spacing * (points - 1);
    setVideoMode(4);
    for (int i = 0; i < points; ++i)
        for (int j = 0; j < points; ++j)
            plotPixel(spacing * i, spacing * j, 2);
    const StepRule rule = programStepRule();
    // Each point is plotted before its step, so the first shows the line as it was on entry. The
    // line ends 200 generations further on.
    for (int t = 0; t < 200; ++t) {
        int row = 0, column = 0;
        phasePoint(side, row, column);
        plotPixel(row, column, 1);
        stepProgramLine(rule);
    }
    plotPixel(190, 195, 3);
    showingScreen(HelpScreen::PhasePlot);
    readKey();
    setVideoMode(3);
}
