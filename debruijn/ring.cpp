#include "ring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <gnu/lib-names.h>
#endif

#include "console/console.h"
#include "console/report.h"
#include "diagram.h"
#include "state.h"

namespace {

// The stored constants. Some lie one unit in the last place above the decimal they
// stand for, and the pixel of a point on a truncation boundary depends on that.
constexpr double FullTurn = 6.28318;
constexpr double Half = 0.5000000000000001;
constexpr double SourceRadius = 0.4550000000000001;
constexpr double TargetRadius = 0.4750000000000001;
constexpr double CentreX = 0.8;
constexpr double CentreY = Half;
constexpr double Scale = 199.0;
constexpr int ColumnShift = 60;          // clear of the text window
constexpr int PromptTop = 24 * 8;        // first pixel row of the page prompt
constexpr int PromptRight = 26 * 8 - 1;  // last pixel column of " press any key to continue"

int sign(int value) { return (value > 0) - (value < 0); }

// The sine and cosine of `angle`, by the C library's sincos (what the compiler makes of
// std::sin and std::cos of one angle). The ring is the only user of libm in the
// programs, and loading libm at start-up cost a tenth of a headless run's processor
// time: the programs link none, and it is opened here when a ring is first drawn.
void sinCos(double angle, double& sine, double& cosine)
{
#ifdef __EMSCRIPTEN__
    sine = std::sin(angle);
    cosine = std::cos(angle);
#else
    using SinCos = void (*)(double, double*, double*);
    static const SinCos sincos = [] {
        void* library = dlopen(LIBM_SO, RTLD_NOW | RTLD_LOCAL);
        void* function = library ? dlsym(library, "sincos") : nullptr;
        if (!function)
            failRun(1, std::string("cannot load ") + LIBM_SO + ": " + dlerror());
        return reinterpret_cast<SinCos>(function);
    }();
    sincos(angle, &sine, &cosine);
#endif
}

UnitPoint ringPoint(int n, int position, double radius)
{
    const double step = FullTurn / n;
    const double halfStep = Half * step;
    const double angle = position * step + halfStep;
    double sine = 0, cosine = 0;
    sinCos(angle, sine, cosine);
    return UnitPoint{CentreX - radius * sine, CentreY - radius * cosine};
}

// The neighbourhoods of the rule, as edges of the rule's own diagram.
SearchDiagram ruleDiagram(const StepRule& rule) { return searchDiagram(rule.k, 2 * rule.r + 1); }

}  // namespace

UnitPoint ringSourcePoint(int n, int position) { return ringPoint(n, position, SourceRadius); }

UnitPoint ringTargetPoint(int n, int position) { return ringPoint(n, position, TargetRadius); }

namespace {

struct PixelPoint {
    int row;
    int column;  // without the ring's column shift
};

PixelPoint pixelOf(double x, double y)
{
    return PixelPoint{static_cast<int>((1.0 - y) * Scale), static_cast<int>(x * Scale)};
}

// The chords highlighted since forgetHighlights, by their end pixels.
std::unordered_set<std::uint64_t> highlighted;
int highlightColour = -1;

}  // namespace

void plotTo(double x, double y, int colour)
{
    const PixelPoint pixel = pixelOf(x, y);
    const int row = pixel.row;
    const int column = pixel.column;
    const int penRow = deBruijn.pen.row;
    const int penColumn = deBruijn.pen.column;
    const int dRow = row - penRow;
    const int dColumn = column - penColumn;
    const int sRow = sign(dRow);
    const int sColumn = sign(dColumn);
    const int lengthRow = std::abs(dRow);
    const int lengthColumn = std::abs(dColumn);
    if (colour > 0 && (dRow != 0 || dColumn != 0)) {
        // Along the longer axis one pixel a step; the other coordinate is i * d / length
        // truncated toward zero, kept as a quotient and remainder that grow by |d| each
        // step (|d| <= length, so the quotient grows by at most one).
        const bool alongRows = lengthRow >= lengthColumn;
        const int length = alongRows ? lengthRow : lengthColumn;
        const int across = alongRows ? lengthColumn : lengthRow;
        const int sAcross = alongRows ? sColumn : sRow;
        int quotient = 0;
        int remainder = 0;
        for (int i = 0; i <= length; ++i) {
            if (alongRows)
                plotPixel(penRow + sRow * i, penColumn + ColumnShift + sAcross * quotient, colour);
            else
                plotPixel(penRow + sAcross * quotient, penColumn + ColumnShift + sColumn * i, colour);
            remainder += across;
            if (remainder >= length) {
                remainder -= length;
                ++quotient;
            }
        }
    }
    deBruijn.pen.row = static_cast<std::int16_t>(row);
    deBruijn.pen.column = static_cast<std::int16_t>(column);
}

void drawEdge(int n, int from, int to, int colour)
{
    const UnitPoint source = ringSourcePoint(n, from);
    plotTo(source.x, source.y, 0);
    const UnitPoint target = ringTargetPoint(n, to);
    plotTo(target.x, target.y, colour);
}

void forgetHighlights()
{
    highlighted.clear();
    highlightColour = -1;
}

namespace {

// The end pixels of the positions of the ring of `cachedRing` positions, computed once
// each: a listing highlights thousands of edges on a ring of a few positions.
int cachedRing = 0;
std::vector<PixelPoint> sourcePixels, targetPixels;

PixelPoint cachedPixel(std::vector<PixelPoint>& cache, int n, int position, UnitPoint (*point)(int, int))
{
    if (n != cachedRing) {
        cachedRing = n;
        sourcePixels.clear();
        targetPixels.clear();
    }
    if (position < 0 || position > 1 << 20) {
        const UnitPoint p = point(n, position);
        return pixelOf(p.x, p.y);
    }
    const std::size_t at = static_cast<std::size_t>(position);
    if (at >= cache.size())
        cache.resize(at + 1, PixelPoint{-1, -1});
    if (cache[at].row < 0) {
        const UnitPoint p = point(n, position);
        cache[at] = pixelOf(p.x, p.y);
    }
    return cache[at];
}

}  // namespace

void highlightEdge(int n, int from, int to, int colour)
{
    const PixelPoint a = cachedPixel(sourcePixels, n, from, ringSourcePoint);
    const PixelPoint b = cachedPixel(targetPixels, n, to, ringTargetPoint);
    const auto word = [](const PixelPoint& p) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(p.row)) << 16 |
               static_cast<std::uint16_t>(p.column);
    };
    if (colour != highlightColour)
        forgetHighlights();
    highlightColour = colour;
    // Lines that may reach the page prompt's cells (text row 24, columns 0..25), which
    // are written and blanked between highlights, are always drawn again.
    const bool nearPrompt =
        std::max(a.row, b.row) >= PromptTop && std::min(a.column, b.column) + ColumnShift <= PromptRight;
    if (!nearPrompt && !highlighted.insert(word(a) << 32 | word(b)).second) {
        // The same line again: its pixels already hold the colour; only the pen moves.
        deBruijn.pen.row = static_cast<std::int16_t>(b.row);
        deBruijn.pen.column = static_cast<std::int16_t>(b.column);
        return;
    }
    drawEdge(n, from, to, colour);
}

void drawRing(int n, int m, int colour)
{
    for (int u = 0; u < n; ++u)
        for (int c = 0; c < m; ++c)
            drawEdge(n, u, u * m + c, colour);
}

void drawImageOverlay(int n, const StepRule& rule, int state, int colour)
{
    const SearchDiagram d = ruleDiagram(rule);
    for (int w = 0; w < d.edges; ++w)
        if (neighbourhoodNext(rule, w) == state)
            drawEdge(n, startNode(d, w), endNode(d, w), colour);
}

void drawShiftOverlay(int n, const StepRule& rule, int t, int colour)
{
    const SearchDiagram d = ruleDiagram(rule);
    for (int w = 0; w < d.edges; ++w)
        if (neighbourhoodNext(rule, w) == wordCell(d, w, t))
            drawEdge(n, startNode(d, w), endNode(d, w), colour);
}
