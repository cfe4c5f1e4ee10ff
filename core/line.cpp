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

void drawLine()
{
    const VariantParams& v = variant();
    for (int i = 0; i < 8; ++i) {
        setCursor(v.lineRow + i, 0);
        for (int j = 0; j < 40; ++j)
            putCharTty(cellCharacter(core.cellLine[40 * i + j]), 1);
    }
    setCursor(v.menuRow, 0);
}

static int stateAttribute(int state)
{
    switch (state) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 5;
    case 3: return 7;
    default: return 6;
    }
}

void drawLineColoured()
{
    const VariantParams& v = variant();
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 40; ++j) {
            const int state = core.cellLine[40 * i + j];
            setCursor(v.lineRow + i, j);
            putCharAttr(cellCharacter(state), stateAttribute(state), 1);
        }
    setCursor(v.menuRow, 0);
}

void randomLine()
{
    const int k = variant().k;
    int value = 0;
    for (int i = 0; i < LineCells; ++i) {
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
    for (int b = 1; b < LineCells / p; ++b)
        for (int i = 0; i < p; ++i)
            core.cellLine[p * b + i] = core.cellLine[i];
}
