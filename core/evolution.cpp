#include "evolution.h"

#include <cstring>

#include "console/console.h"
#include "line.h"
#include "tables.h"
#include "totalistic.h"
#include "variant.h"

// The complete rule's digits and, where it has none, the totalistic digits.
static const char* ruleDigits() { return variant().entries > 0 ? core.ruleTable : core.totalisticRule; }

static int digitValue(char digit) { return digit - '0'; }

void writeCompactRule()
{
    const VariantParams& v = variant();
    static const char hex[] = "0123456789ABCDEF";
    if (v.id == ProgramId::Bench41) {
        for (int m = 0; m < 32; ++m)
            putCharTty(hex[(digitValue(core.ruleTable[2 * m]) + 4 * digitValue(core.ruleTable[2 * m + 1])) & 15], 1);
    } else if (v.id == ProgramId::View23) {
        for (int m = 0; m < 32; ++m) {
            int value = 0;
            for (int b = 0; b < 4; ++b)
                value += digitValue(core.ruleTable[4 * m + b]) << b;
            putCharTty(hex[value & 15], 1);
        }
    } else {
        putString(ruleDigits());
    }
}

void buildStepTable()
{
    const VariantParams& v = variant();
    const char* digits = ruleDigits();
    const int count = v.entries > 0 ? v.entries : v.totalisticDigits;
    for (int e = 0; e < count; ++e) {
        const int value = digitValue(digits[e]);
        core.stepTable[e] = static_cast<std::int16_t>(value >= 0 && value < v.k ? value : 0);
    }
}

namespace {

constexpr int MaxRadius = 3;

// The step works on pairs of cells: the n + 1 cells that cover two neighbouring
// neighbourhoods select one entry of a pair table that holds both new states, so each
// look-up and each store yields two cells. For a rule evolved by sums the index is
// (first cell, sum of the n - 1 shared cells, last cell).
constexpr int MaxPairEntries = 4 * 19 * 4;  // k = 4, n = 7 by sums; k^(n+1) <= 256 for complete rules

template <int Cells, bool BySum, int K>
constexpr int pairEntries()
{
    int entries = K * K;
    if (BySum)
        return entries * ((K - 1) * (Cells - 1) + 1);
    for (int i = 1; i < Cells; ++i)
        entries *= K;
    return entries;
}

// The pair table and the step table, program and kind it was built from; rebuilt
// whenever any of them differs, so a changed StepTable is always seen.
struct PairTable {
    std::uint32_t pair[MaxPairEntries];
    std::int16_t source[MaxEntries];
    const VariantParams* program = nullptr;
    int cells = 0;
    bool bySum = false;
};
PairTable pairs;

inline std::uint32_t packPair(std::int16_t left, std::int16_t right)
{
    return static_cast<std::uint16_t>(left) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(right)) << 16;
}

template <int Cells, bool BySum, int K>
void preparePairTable(const VariantParams& v)
{
    const int count = BySum ? v.totalisticDigits : v.entries;
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(std::int16_t);
    if (pairs.program == &v && pairs.cells == Cells && pairs.bySum == BySum &&
        std::memcmp(pairs.source, core.stepTable, bytes) == 0)
        return;
    std::memcpy(pairs.source, core.stepTable, bytes);
    pairs.program = &v;
    pairs.cells = Cells;
    pairs.bySum = BySum;
    const std::int16_t* table = core.stepTable;
    if (BySum) {
        constexpr int Sums = (K - 1) * (Cells - 1) + 1;
        for (int a = 0; a < K; ++a)
            for (int m = 0; m < Sums; ++m)
                for (int b = 0; b < K; ++b)
                    pairs.pair[(a * Sums + m) * K + b] = packPair(table[a + m], table[m + b]);
    } else {
        constexpr int Entries = pairEntries<Cells, BySum, K>() / K;
        for (int p = 0; p < Entries * K; ++p)
            pairs.pair[p] = packPair(table[p / K], table[p % Entries]);
    }
}

// The ring unrolled: cell i of the line at position i + r, the r cells of each end
// copied beyond the other, every state outside 0..k-1 read as 0.
template <int K>
void unrollRing(int r, std::uint8_t* padded)
{
    for (int i = 0; i < LineCells; ++i)
        padded[r + i] = static_cast<std::uint8_t>(cellState(core.cellLine[i], K));
    for (int j = 0; j < r; ++j) {
        padded[j] = padded[LineCells + j];
        padded[LineCells + r + j] = padded[r + j];
    }
}

// The whole old line is unrolled before any cell is written: the ring is the old
// generation and the line receives the new one, so the update is synchronous. The
// pair indices are computed each on its own, so that loop vectorises; the look-ups
// follow in a second pass.
template <int Cells, bool BySum, int K>
void stepUnrolled(const VariantParams& v)
{
    if constexpr (pairEntries<Cells, BySum, K>() <= MaxPairEntries) {
        constexpr int Sums = (K - 1) * (Cells - 1) + 1;
        preparePairTable<Cells, BySum, K>(v);
        std::uint8_t padded[LineCells + 2 * MaxRadius];
        std::uint16_t index[LineCells / 2];
        unrollRing<K>(Cells / 2, padded);
        for (int j = 0; j < LineCells / 2; ++j) {
            // 16-bit arithmetic throughout (every index is below MaxPairEntries), so
            // the loop vectorises on 16-bit lanes.
            const std::uint8_t* w = padded + 2 * j;
            std::uint16_t value = 0;
            if (BySum) {
                std::uint16_t shared = 0;
                for (int o = 1; o < Cells; ++o)
                    shared = static_cast<std::uint16_t>(shared + w[o]);
                value = static_cast<std::uint16_t>((w[0] * Sums + shared) * K + w[Cells]);
            } else {
                for (int o = 0; o <= Cells; ++o)
                    value = static_cast<std::uint16_t>(value * K + w[o]);
            }
            index[j] = value;
        }
        for (int j = 0; j < LineCells / 2; ++j)
            std::memcpy(core.cellLine + 2 * j, &pairs.pair[index[j]], sizeof(std::uint32_t));
    } else {
        // Complete rules this large (more than MaxEntries neighbourhoods) have no
        // program; one look-up per cell keeps the step defined for them all the same.
        std::uint8_t padded[LineCells + 2 * MaxRadius];
        unrollRing<K>(Cells / 2, padded);
        for (int i = 0; i < LineCells; ++i) {
            int value = 0;
            for (int o = 0; o < Cells; ++o)
                value = value * K + padded[i + o];
            core.cellLine[i] = value < MaxEntries ? core.stepTable[value] : 0;
        }
    }
}

template <bool BySum, int K>
void stepByRadius(const VariantParams& v)
{
    switch (v.r) {
    case 1: stepUnrolled<3, BySum, K>(v); break;
    case 2: stepUnrolled<5, BySum, K>(v); break;
    default: stepUnrolled<7, BySum, K>(v); break;
    }
}

template <bool BySum>
void stepByStates(const VariantParams& v)
{
    switch (v.k) {
    case 2: stepByRadius<BySum, 2>(v); break;
    case 3: stepByRadius<BySum, 3>(v); break;
    default: stepByRadius<BySum, 4>(v); break;
    }
}

} // namespace

void stepLine()
{
    const VariantParams& v = variant();
    if (v.entries > 0)
        stepByStates<false>(v);
    else
        stepByStates<true>(v);
}

// The header on text row 0 of an evolution screen.
static void writeEvolutionHeader()
{
    const VariantParams& v = variant();
    if (v.id == ProgramId::Bench21) {
        putString("Rule: ");
        writeCompactRule();
        setCursor(0, 28);
        char buffer[16];
        formatText(buffer, sizeof buffer, "%3u", static_cast<unsigned>(wolframNumber()));
        putString(buffer);
    } else if (v.entries == 0) {
        putString("Rule: ");
        writeCompactRule();
    } else {
        putString(":");
        writeCompactRule();
    }
}

void showEvolutionScreen()
{
    const int k = variant().k;
    setVideoMode(4);
    setCursor(0, 0);
    writeEvolutionHeader();
    buildStepTable();
    for (int y = 8; y < PixelRows; ++y)
        plotPixel(y, PixelColumns - 1, 2);
    for (int y = 8; y < PixelRows; ++y) {
        for (int x = 0; x < LineCells; ++x)
            plotPixel(y, x, cellState(core.cellLine[x], k));
        evolutionRowDrawn(y);
        stepLine();
        paceGeneration();
        if (keyAvailable()) {
            readKey();
            return;
        }
    }
}

struct PromptLayout {
    const char* question;
    int choicesColumn;
};

static PromptLayout promptLayout()
{
    const VariantParams& v = variant();
    if (v.id == ProgramId::Bench21)
        return {"More?", 34};
    if (!v.workbench && v.entries == 0)
        return {"More?", 30};
    return {"?", 34};
}

bool evolutionPrompt()
{
    const PromptLayout layout = promptLayout();
    for (;;) {
        showEvolutionScreen();
        setCursor(0, 0);
        putString(layout.question);
        setCursor(0, layout.choicesColumn);
        putString("y/n/cr");
        const KeyCode key = readKey();
        if (key == KeyReturn)
            continue;
        setVideoMode(3);
        return key != 'n';
    }
}

void stepOnce()
{
    buildStepTable();
    stepLine();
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
    for (int j = 1; j <= 29; ++j)
        x = (x + cell(160 + j)) / base;
    x = (x + cell(160)) / base;
    float y = 0.0f;
    for (int j = 1; j <= 29; ++j)
        y = (y + cell(160 - j)) / base;
    const float sideF = static_cast<float>(side);
    column = static_cast<int>(sideF * x);
    const float fromTop = 1.0f - y;
    row = static_cast<int>(sideF * fromTop);
}

void phasePlot()
{
    const int k = variant().k;
    const int points = k * k + 1;
    const int spacing = 195 / (points - 1);
    const int side = spacing * (points - 1);
    setVideoMode(4);
    for (int i = 0; i < points; ++i)
        for (int j = 0; j < points; ++j)
            plotPixel(spacing * i, spacing * j, 2);
    buildStepTable();
    for (int t = 0; t < 200; ++t) {
        int row = 0, column = 0;
        phasePoint(side, row, column);
        plotPixel(row, column, 1);
        stepLine();
    }
    plotPixel(190, 195, 3);
    readKey();
    setVideoMode(3);
}
