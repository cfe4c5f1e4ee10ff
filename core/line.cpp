/*
 * Shows core.cellLine on the text screen and fills it with starting patterns. The generators
 * change only the array, so a caller that wants the new line visible must draw it afterwards. Cell
 * 40 * i + j stands at display row i, column j.
 */
#include "line.h"

#include <initializer_list>

#include "console/console.h"
#include "tables.h"
#include "variant.h"

char cellCharacter(int state)
{
    if (state == 0 && variant().zeroAsDot)
        return '.';
    return static_cast<char>('0' + (state >= 0 && state <= 9 ? state : 0));
}

void drawLineRow(int i)
{
    setCursor(variant().lineRow + i, 0);
    for (int j = 0; j < 40; ++j)
        putCharTty(cellCharacter(core.cellLine[40 * i + j]), 1);
}

void drawLine()
{
    for (int i = 0; i < 8; ++i)
        drawLineRow(i);
    setCursor(variant().menuRow, 0);
}

// Green, cyan, magenta, light grey for the states 0..3; brown for anything else,
// which is the undetermined state k (in bench31 that is 3).
static int stateAttribute(int state)
{
    static const int attributes[] = {2, 3, 5, 7};
    return state >= 0 && state < variant().k ? attributes[state] : 6;
}

void drawLineColoured()
{
    const VariantParams& v = variant();
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 40; ++j) {
            const int state = core.cellLine[40 * i + j];
            setCursor(v.lineRow + i, j);
            putCharAttr(cellCharacter(state), stateAttribute(state));
        }
    setCursor(v.menuRow, 0);
}

void randomLine()
{
    const int k = variant().k;
    int value = 0;
    for (int i = 0; i < LineCells; ++i) {
        // One random value serves eight cells, each taking the remainder by k before the division.
        // With k = 4 a value of 27 gives 3, 2, 1 and then five zeros.
        if (i % 8 == 0)
            value = nextRandom();
        core.cellLine[i] = static_cast<std::int16_t>(value % k);
        value /= k;
    }
}

void zeroLine()
{
    for (std::int16_t& cell : core.cellLine)
        cell = 0;
}

void unitLine()
{
    zeroLine();
    for (int i : {80, 160, 240, 242})
        core.cellLine[i] = 1;
}

void repeatCells(int p)
{
    if (p <= 0 || p > LineCells)
        return;
    // Only whole blocks are written: with 320 cells and p = 100, b takes 1 and 2, and cells
    // 300..319 keep their old states.
    for (int b = 1; b < LineCells / p; ++b)
        for (int i = 0; i < p; ++i)
            core.cellLine[p * b + i] = core.cellLine[i];
}
