#include "line_editors.h"

#include <cstring>

#include "console/console.h"
#include "line.h"
#include "rule_header.h"
#include "tables.h"
#include "variant.h"

namespace {

constexpr int RowCells = 40;
constexpr int DisplayRows = 8;
constexpr int HelpRowsBlanked = 6;
constexpr int HelpLastColumn = 70;
constexpr KeyCode CtrlJ = 10, CtrlK = 11, CtrlL = 12;

struct LineEditorText {
    const char* firstHelpLine;
    bool checkKeys;  // the grid editor's c, C and q
};

// By program, in ProgramId order.
// clang-format off
const LineEditorText editorText[10] = {
    {"insert states with 0, 1, 2, 3; move cursor", true},   // bench41
    {"insert states with 0, 1, 2; move cursor",    false},  // bench31
    {"insert states using 0, 1,",                  false},  // bench21
    {"insert states using 0, 1,",                  false},  // bench22
    {"insert states using 0, 1",                   false},  // view23
    {"insert states using 0, 1",                   false},  // view22
    {"insert states using 0, 1, 2, 3",             false},  // view42
    {"insert states using 0, 1, 2, 3",             false},  // view43
    {"insert states using 0, 1, 2",                false},  // view33
    {"insert states using 0, 1, 2",                false},  // view32
};
// clang-format on

const char* const gridHelp[] = {
    "with keyboard arrows, space or backspace.",
    "carriage return exits",
};

const char* const cursorHelp[] = {
    "move cursor with n(north), s(south), e(east), w(west), or",
    "with keyboard arrows. Space, backspace move right and left.",
    "( seeks left margin, < absolutely, { up one line, [ down one line",
    ") seeks right margin, > absolutely, } up one line, ] down one line",
    "carriage return exits",
};

const LineEditorText& programText() { return editorText[static_cast<int>(variant().id)]; }

template <int Count>
void writeHelp(const char* const (&rest)[Count])
{
    const int row = variant().helpRow;
    setCursor(row, 0);
    putString(programText().firstHelpLine);
    for (int t = 0; t < Count; ++t) {
        setCursor(row + 1 + t, 0);
        putString(rest[t]);
    }
}

void blankHelp()
{
    const int row = variant().helpRow;
    clearWindow(row, 0, row + HelpRowsBlanked - 1, HelpLastColumn, 0, 3);
}

bool isStateDigit(KeyCode key) { return key >= '0' && key < '0' + variant().k; }

bool isState(int value) { return value >= 0 && value < variant().k; }

std::int16_t& gridCell(int i, int j) { return core.cellLine[RowCells * i + (j % RowCells + RowCells) % RowCells]; }

int clampTo(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// Every cell of row i with its character in `attribute`.
void drawRowInAttribute(int i, int attribute)
{
    for (int j = 0; j < RowCells; ++j) {
        setCursor(variant().lineRow + i, j);
        putCharAttr(cellCharacter(gridCell(i, j)), attribute, 1);
    }
}

void showCheck(bool freeRed)
{
    for (int i = 0; i < DisplayRows; ++i)
        for (int j = 0; j < RowCells; ++j) {
            setCursor(variant().lineRow + i, j);
            putCharAttr(cellCharacter(gridCell(i, j)), checkAttribute(i, j, freeRed), 1);
        }
}

void showTaughtRule()
{
    drawRuleHeader();
    drawRuleInMarkColours();
}

// ? and /: the next row by the rule; from the last row the rows scroll up first.
void nextGridRow(int& i, bool freeUndetermined)
{
    if (i == DisplayRows - 1) {
        std::memmove(core.cellLine, core.cellLine + RowCells, sizeof(core.cellLine[0]) * (LineCells - RowCells));
        drawLine();
        i = DisplayRows - 2;
    }
    ++i;
    computeGridRow(i, freeUndetermined);
}

} // namespace

int neighbourhoodAbove(int i, int j)
{
    if (i < 1 || i >= DisplayRows)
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

int ruleValueAbove(int i, int j, bool freeUndetermined)
{
    const int index = neighbourhoodAbove(i, j);
    if (index < 0 || (freeUndetermined && core.ruleMarks[index] == BlankMark))
        return variant().k;
    return core.ruleTable[index] - '0';
}

void computeGridRow(int i, bool freeUndetermined)
{
    for (int j = 0; j < RowCells; ++j)
        gridCell(i, j) = static_cast<std::int16_t>(ruleValueAbove(i, j, freeUndetermined));
}

void teachCell(int i, int j)
{
    const int index = neighbourhoodAbove(i, j);
    const int value = gridCell(i, j);
    if (index < 0 || !isState(value))
        return;
    core.ruleTable[index] = static_cast<char>('0' + value);
    core.ruleMarks[index] = static_cast<char>('0' + value);
}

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
    const VariantParams& v = variant();
    const bool checkKeys = programText().checkKeys;
    writeHelp(gridHelp);
    int& i = core.gridRow;
    int& j = core.gridColumn;
    i = clampTo(i, 0, DisplayRows - 1);
    j = clampTo(j, 0, RowCells - 1);
    bool rowRedraw = true;
    for (;;) {
        setCursor(v.lineRow + i, j);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            break;
        if (isStateDigit(key)) {
            gridCell(i, j) = static_cast<std::int16_t>(key - '0');
        } else {
            switch (key) {
            case KeyDown: case CtrlJ: i = clampTo(i + 1, 0, DisplayRows - 1); break;
            case KeyUp: case CtrlK: i = clampTo(i - 1, 0, DisplayRows - 1); break;
            case KeyRight: case CtrlL: case ' ': j = clampTo(j + 1, 0, RowCells - 1); break;
            case KeyLeft: case KeyBackspace: j = clampTo(j - 1, 0, RowCells - 1); break;
            case '<': j = 0; break;
            case '>': j = RowCells - 1; break;
            case 'z':
                for (int c = 0; c < RowCells; ++c)
                    gridCell(i, c) = 0;
                break;
            case 'Z':
                zeroLine();
                drawLine();
                break;
            case '^':
                if (i > 0)
                    for (int c = 0; c < RowCells; ++c)
                        gridCell(i, c) = gridCell(i - 1, c);
                break;
            case 'x':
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
                    for (int c = 0; c < RowCells; ++c)
                        teachCell(i, c);
                    showTaughtRule();
                }
                break;
            case '.':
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
                    for (int row = 0; row < DisplayRows; ++row)
                        drawRowInAttribute(row, 3);
                break;
            default:
                break;
            }
        }
        if (rowRedraw)
            drawLineRow(i);
    }
    blankHelp();
}

void editLineCursor()
{
    const VariantParams& v = variant();
    writeHelp(cursorHelp);
    int i = 4, j = 1;
    for (;;) {
        j = clampTo(j, 1, RowCells);
        i = clampTo(i, 1, DisplayRows);
        const int r0 = i;
        setCursor(v.lineRow + i - 1, j - 1);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            break;
        if (isStateDigit(key)) {
            core.cellLine[RowCells * (i - 1) + (j - 1)] = static_cast<std::int16_t>(key - '0');
            ++j;
        } else {
            switch (key) {
            case KeyUp: case CtrlK: case 'n': --i; break;
            case KeyDown: case CtrlJ: case 's': ++i; break;
            case KeyRight: case CtrlL: case ' ': case 'e': ++j; break;
            case KeyLeft: case KeyBackspace: case 'w': --j; break;
            case '(': j = 1; break;
            case ')': j = RowCells; break;
            case '<': i = 1; j = 1; break;
            case '>': i = DisplayRows; j = RowCells; break;
            case '{': --i; j = 1; break;
            case '}': --i; j = RowCells; break;
            case '[': ++i; j = 1; break;
            case ']': ++i; j = RowCells; break;
            default: break;
            }
        }
        drawLineRow(r0 - 1);
    }
    blankHelp();
}
