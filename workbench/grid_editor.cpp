/*
 * Runs an interactive editor over the line, shown as rows in which each row can be the successor
 * of the one above. Keys move the cursor, set cells, compute a row from its predecessor, teach the
 * rule from a row, or colour cells by whether they obey the rule. Everything acts on the shared
 * core.cellLine, core.ruleTable and core.ruleMarks. neighbourhoodAbove underlies the computing,
 * teaching and checking: its -1 keeps undetermined cells from ever indexing the rule.
 */
#include "grid_editor.h"

#include <cstring>

#include "console/console.h"
#include "core/line.h"
#include "core/line_editors.h"
#include "core/rule_editor.h"
#include "core/tables.h"
#include "core/variant.h"
#include "rule_header.h"

namespace {

const char* const gridHelp[] = {
    "with keyboard arrows, space or backspace.",
    "carriage return exits",
};

bool isState(int value) { return value >= 0 && value < variant().k; }

// Only the column wraps: with 40 cells in a row, j = -1 gives (-1 + 40) % 40 = 39 and j = 40 gives
// 0. The row is used as it comes, so callers must keep i within the display rows.
std::int16_t& gridCell(int i, int j)
{
    return core.cellLine[LineRowCells * i + (j % LineRowCells + LineRowCells) % LineRowCells];
}

// Every cell of row i with its character in `attribute`.
void drawRowInAttribute(int i, int attribute)
{
    for (int j = 0; j < LineRowCells; ++j) {
        setCursor(variant().lineRow + i, j);
        putCharAttr(cellCharacter(gridCell(i, j)), attribute);
    }
}

void showCheck(bool freeRed)
{
    for (int i = 0; i < LineDisplayRows; ++i)
        for (int j = 0; j < LineRowCells; ++j) {
            setCursor(variant().lineRow + i, j);
            putCharAttr(cellCharacter(gridCell(i, j)), checkAttribute(i, j, freeRed));
        }
}

// The header writes the rule row itself, so the mark colours have to be drawn after it.
void showTaughtRule()
{
    drawRuleHeader();
    drawRuleInMarkColours();
}

// ? and /: the next row by the rule; from the last row the rows scroll up first.
void nextGridRow(int& i, bool freeUndetermined)
{
    // On the last row the line moves up one row and the top row is lost. Stepping i back by one
    // lets the shared increment below land on the last row again, whose old contents
    // computeGridRow then overwrites.
    if (i == LineDisplayRows - 1) {
        std::memmove(core.cellLine, core.cellLine + LineRowCells,
                     sizeof(core.cellLine[0]) * (LineCells - LineRowCells));
        // The key loop redraws one row at most, so the shifted rows are drawn here.
        drawLine();
        i = LineDisplayRows - 2;
    }
    ++i;
    computeGridRow(i, freeUndetermined);
}

}  // namespace

// Reads the three cells as a base-k number, leftmost digit highest. With k = 4 and cells 1, 0, 2
// the index goes 1, 4, 18. Row 0 has no row above and gives -1.
int neighbourhoodAbove(int i, int j)
{
    if (i < 1 || i >= LineDisplayRows)
        return -1;
    const int k = variant().k;
    int index = 0;
    for (int d = -1; d <= 1; ++d) {
        const int cell = gridCell(i - 1, j + d);
        if (!isState(cell))
            return -1;
        index = index * k + cell;
    }
    return index;
}

// The index is tested before the marks are read, so -1 never reaches either array. The returned k
// is itself no state, so one undetermined cell makes the three cells below it undetermined too.
int ruleValueAbove(int i, int j, bool freeUndetermined)
{
    const int index = neighbourhoodAbove(i, j);
    if (index < 0 || (freeUndetermined && core.ruleMarks[index] == BlankMark))
        return variant().k;
    return core.ruleTable[index] - '0';
}

// Reads only row i-1, so the order of the columns does not matter. For row 0 every cell would
// become k.
void computeGridRow(int i, bool freeUndetermined)
{
    for (int j = 0; j < LineRowCells; ++j)
        gridCell(i, j) = static_cast<std::int16_t>(ruleValueAbove(i, j, freeUndetermined));
}

// Teaching overwrites: if a neighbourhood occurs twice in a row with different results, the cell
// taught last decides. Writing the mark as well stops the entry from counting as free.
void teachCell(int i, int j)
{
    const int index = neighbourhoodAbove(i, j);
    const int value = gridCell(i, j);
    if (index < 0 || !isState(value))
        return;
    core.ruleTable[index] = static_cast<char>('0' + value);
    core.ruleMarks[index] = static_cast<char>('0' + value);
}

// Row 0 is answered first, because its missing neighbourhood would otherwise turn it red.
int checkAttribute(int i, int j, bool freeRed)
{
    if (i == 0)
        return 7;
    const int index = neighbourhoodAbove(i, j);
    if (index < 0 || (freeRed && core.ruleMarks[index] == BlankMark))
        return 4;
    return gridCell(i, j) == core.ruleTable[index] - '0' ? 7 : 4;
}

void editLineGrid()
{
    showingScreen(HelpScreen::GridEditor);
    const VariantParams& v = variant();
    const bool checkKeys = variant().lineEditor.checkKeys;
    writeLineEditorHelp(gridHelp, sizeof gridHelp / sizeof gridHelp[0]);
    int& i = core.gridRow;
    int& j = core.gridColumn;
    // gridCell does not check the row, so the position kept in core is brought into range before
    // its first use.
    i = clampTo(i, 0, LineDisplayRows - 1);
    j = clampTo(j, 0, LineRowCells - 1);
    bool rowRedraw = true;
    for (;;) {
        setCursor(v.lineRow + i, j);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            break;
        if (isStateKey(key)) {
            gridCell(i, j) = static_cast<std::int16_t>(key - '0');
        } else {
            // clang-format off
            switch (key) {
            case KeyDown: case CtrlJ: i = clampTo(i + 1, 0, LineDisplayRows - 1); break;
            case KeyUp: case CtrlK: i = clampTo(i - 1, 0, LineDisplayRows - 1); break;
            case KeyRight: case CtrlL: case ' ': j = clampTo(j + 1, 0, LineRowCells - 1); break;
            case KeyLeft: case KeyBackspace: j = clampTo(j - 1, 0, LineRowCells - 1); break;
            case '<': j = 0; break;
            case '>': j = LineRowCells - 1; break;
            case 'z':
                for (int c = 0; c < LineRowCells; ++c)
                    gridCell(i, c) = 0;
                break;
            case 'Z':
                zeroLine();
                // The whole line has changed, not just the cursor's row.
                drawLine();
                break;
            case '^':
                if (i > 0)
                    for (int c = 0; c < LineRowCells; ++c)
                        gridCell(i, c) = gridCell(i - 1, c);
                break;
            case 'x':
                // Frees every entry but leaves the rule's digits alone: '?' still computes with
                // them, while '/' now gives undetermined cells.
                std::memset(core.ruleMarks, BlankMark, static_cast<size_t>(variant().entries));
                break;
            case '=':
                if (i > 0) {
                    teachCell(i, j);
                    showTaughtRule();
                }
                break;
            case '*':
                if (i > 0) {
                    for (int c = 0; c < LineRowCells; ++c)
                        teachCell(i, c);
                    showTaughtRule();
                }
                break;
            case '.':
                // Uses the rule's digit even where the entry is free. Row 0 is left out, since it
                // would only receive k.
                if (i > 0)
                    gridCell(i, j) = static_cast<std::int16_t>(ruleValueAbove(i, j, false));
                break;
            case '?': nextGridRow(i, false); break;
            case '/': nextGridRow(i, true); break;
            case 'c':
            case 'C':
                if (checkKeys) {
                    showCheck(key == 'C');
                    rowRedraw = false;
                }
                break;
            case 'q':
                if (checkKeys)
                    for (int row = 0; row < LineDisplayRows; ++row)
                        drawRowInAttribute(row, 3);
                break;
            default:
                break;
            }
            // clang-format on
        }
        if (rowRedraw)
            drawLineRow(i);
    }
    blankLineEditorHelp();
}
