#include "ring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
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

double ringAngle(int n, int position)
{
    const double step = FullTurn / n;
    const double halfStep = Half * step;
    return position * step + halfStep;
}

// The point at `radius` in the direction of the angle with this sine and cosine.
UnitPoint pointAt(double sine, double cosine, double radius)
{
    return UnitPoint{CentreX - radius * sine, CentreY - radius * cosine};
}

UnitPoint ringPoint(int n, int position, double radius)
{
    double sine = 0, cosine = 0;
    sinCos(ringAngle(n, position), sine, cosine);
    return pointAt(sine, cosine, radius);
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

// The chords highlighted since forgetHighlights, by their end pixels (a ring's points
// lie in rows 4..194 and columns 64..253 before the shift, so each coordinate is a
// byte and a chord one 32-bit key). A listing asks this for every edge it prints, so
// it is a table probed in place (no division, no node per entry, eight bytes a slot so
// the chords of a large ring stay in the first-level cache) whose entries count only
// while they carry the current generation: forgetting is one increment.
class HighlightSet {
public:
    // True when the key was not in the set; it is now.
    bool insert(std::uint32_t key)
    {
        if (4 * (count_ + 1) > 3 * slots_.size())
            grow();
        Slot& slot = slots_[slotFor(key)];
        if (slot.generation == generation_)
            return false;
        slot = Slot{key, generation_};
        ++count_;
        return true;
    }

    bool contains(std::uint32_t key) const { return !slots_.empty() && probe().contains(key); }

private:
    struct Slot {
        std::uint32_t key = 0;
        std::uint32_t generation = 0;  // 0: never used
    };

public:
    // contains over the set as it is, its table and generation in locals (the set is not
    // empty and does not change while a probe is used).
    class Probe {
    public:
        bool contains(std::uint32_t key) const { return slots_[slotFor(key)].generation == generation_; }

        // The slot that holds the key, or else the free one where it goes (the table is
        // never full).
        std::size_t slotFor(std::uint32_t key) const
        {
            std::size_t i = slotOf(key, mask_);
            while (slots_[i].generation == generation_ && slots_[i].key != key)
                i = (i + 1) & mask_;
            return i;
        }

    private:
        friend class HighlightSet;
        Probe(const Slot* slots, std::size_t mask, std::uint32_t generation)
            : slots_(slots), mask_(mask), generation_(generation)
        {
        }
        const Slot* slots_;
        std::size_t mask_;
        std::uint32_t generation_;
    };

    bool empty() const { return slots_.empty(); }
    Probe probe() const { return Probe(slots_.data(), slots_.size() - 1, generation_); }

    void clear()
    {
        count_ = 0;
        if (++generation_ == 0) {  // after 2^32 generations: every slot empty again
            for (Slot& slot : slots_)
                slot.generation = 0;
            generation_ = 1;
        }
    }

private:
    static std::size_t slotOf(std::uint32_t key, std::size_t mask)
    {
        const std::uint64_t h = key * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(h ^ h >> 32) & mask;
    }

    // The slot that holds the key, or else the free one where it goes (the table is not
    // empty).
    std::size_t slotFor(std::uint32_t key) const { return probe().slotFor(key); }

    // The first insert makes the table of 1024 slots: made before main, its 8 kB were
    // pages every run touched, rings or not. Out of line, as the inserts inline.
    [[gnu::noinline]] void grow()
    {
        const std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.generation == generation_)
                insert(slot.key);
    }

    std::vector<Slot> slots_;  // empty or a power of two
    std::uint32_t generation_ = 1;
    std::size_t count_ = 0;
};

HighlightSet highlighted;
int highlightColour = -1;

}  // namespace

namespace {

// Marks every pixel of the line from `from` to `to`, both ends included, the columns
// with the ring's shift; nothing when the two are one pixel. Along the longer axis one
// pixel a step; the other coordinate is i * d / length truncated toward zero, kept as a
// quotient and remainder that grow by |d| each step (|d| <= length, so the quotient
// grows by at most one). The cursor is put on the first pixel by moveTo, marks the
// pixel it is on by plot and is moved by rows(s) and columns(s). With `fromRow` only
// the pixels in that row and below are marked: the steps that reach them are worked
// out first, and the trace starts and ends there.
template <class Cursor>
void traceLine(PixelPoint from, PixelPoint to, Cursor& cursor, int fromRow = std::numeric_limits<int>::min())
{
    const int dRow = to.row - from.row;
    const int dColumn = to.column - from.column;
    if (dRow == 0 && dColumn == 0)
        return;
    const int sRow = sign(dRow);
    const int sColumn = sign(dColumn);
    const int lengthRow = std::abs(dRow);
    const int lengthColumn = std::abs(dColumn);
    const bool alongRows = lengthRow >= lengthColumn;
    const int length = alongRows ? lengthRow : lengthColumn;
    const int across = alongRows ? lengthColumn : lengthRow;
    const int sAcross = alongRows ? sColumn : sRow;
    int first = 0;
    int last = length;
    if (fromRow > std::min(from.row, to.row)) {
        if (alongRows && sRow > 0) {
            first = fromRow - from.row;  // row from.row + i
        } else if (alongRows) {
            last = from.row - fromRow;  // row from.row - i
        } else if (sAcross > 0) {
            // Row from.row + quotient: quotient >= t from i >= t length / across up.
            const int t = fromRow - from.row;
            first = (t * length + across - 1) / across;
        } else if (sAcross < 0 && from.row >= fromRow) {
            // Row from.row - quotient: quotient <= t while i across < (t + 1) length.
            const int t = from.row - fromRow;
            last = std::min(length, ((t + 1) * length - 1) / across);
        } else {
            return;  // the whole line lies above fromRow
        }
        if (first > last)
            return;
    }
    const int quotient = first * across / length;
    int remainder = first * across % length;
    // Two loops, so neither tests the axis at every pixel.
    if (alongRows) {
        cursor.moveTo(from.row + sRow * first, from.column + ColumnShift + sAcross * quotient);
        for (int i = first; i <= last; ++i) {
            cursor.plot();
            cursor.rows(sRow);
            remainder += across;
            if (remainder >= length) {
                remainder -= length;
                cursor.columns(sAcross);
            }
        }
    } else {
        cursor.moveTo(from.row + sAcross * quotient, from.column + ColumnShift + sColumn * first);
        for (int i = first; i <= last; ++i) {
            cursor.plot();
            cursor.columns(sColumn);
            remainder += across;
            if (remainder >= length) {
                remainder -= length;
                cursor.rows(sAcross);
            }
        }
    }
}

// A cursor that hands each pixel's row and column to `mark`.
template <class Mark>
struct PointCursor {
    Mark mark;
    int row = 0;
    int column = 0;

    void moveTo(int r, int c)
    {
        row = r;
        column = c;
    }
    void plot() { mark(row, column); }
    void rows(int s) { row += s; }
    void columns(int s) { column += s; }
};

template <class Mark>
PointCursor<Mark> pointCursor(Mark mark)
{
    return PointCursor<Mark>{mark};
}

}  // namespace

namespace {

// The pen moved to `pixel`, drawing the line there in `colour` when it is above 0.
void penTo(PixelPoint pixel, int colour)
{
    if (colour > 0) {
        auto cursor = pointCursor([colour](int row, int column) { plotPixel(row, column, colour); });
        traceLine(PixelPoint{deBruijn.pen.row, deBruijn.pen.column}, pixel, cursor);
    }
    deBruijn.pen.row = static_cast<std::int16_t>(pixel.row);
    deBruijn.pen.column = static_cast<std::int16_t>(pixel.column);
}

}  // namespace

void plotTo(double x, double y, int colour) { penTo(pixelOf(x, y), colour); }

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

// The sines and cosines of the angles of positions first .. first + count - 1 on the
// ring of n positions (first a multiple of Stride), given to f(position, sine,
// cosine): from the library only every Stride positions, the others turned on from
// them by the angle addition formulas (within about 1e-14 of the library's values
// after Stride - 1 turns). ringPixel makes a pixel of them as pixelOf makes one of
// ringPoint: a coordinate within 1e-9 of a pixel boundary, where that difference
// could tell, is computed from the library's values.
constexpr int Stride = 16;
constexpr double Boundary = 1e-9;

bool nearBoundary(double v)
{
    const double fraction = v - std::floor(v);
    return fraction < Boundary || fraction > 1.0 - Boundary;
}

template <class F>
void turnRing(int n, int first, int count, F f)
{
    const double step = FullTurn / n;
    double turnSin = 0, turnCos = 0;
    sinCos(step, turnSin, turnCos);
    double sine = 0;
    double cosine = 1;
    for (int p = first; p < first + count; ++p) {
        if (p % Stride == 0) {
            const double angle = ringAngle(n, p);
            sinCos(angle, sine, cosine);
        } else {
            const double turned = sine * turnCos + cosine * turnSin;
            cosine = cosine * turnCos - sine * turnSin;
            sine = turned;
        }
        f(p, sine, cosine);
    }
}

PixelPoint ringPixel(int n, int position, double radius, double sine, double cosine)
{
    const UnitPoint point = pointAt(sine, cosine, radius);
    const double column = point.x * Scale;  // pixelOf's arithmetic, before truncation
    const double row = (1.0 - point.y) * Scale;
    if (nearBoundary(column) || nearBoundary(row)) {
        const UnitPoint exact = ringPoint(n, position, radius);
        return pixelOf(exact.x, exact.y);
    }
    return PixelPoint{static_cast<int>(row), static_cast<int>(column)};
}

// The pixels of positions 0 .. count - 1 at `radius` on the ring of n positions.
std::vector<PixelPoint> ringPixels(int n, int count, double radius)
{
    std::vector<PixelPoint> pixels(static_cast<std::size_t>(std::max(count, 0)));
    turnRing(n, 0, count, [&](int p, double sine, double cosine) {
        pixels[static_cast<std::size_t>(p)] = ringPixel(n, p, radius, sine, cosine);
    });
    return pixels;
}

}  // namespace

namespace {

// The end pixels of the positions of the ring of `cachedRing` positions, computed once
// each: a listing highlights thousands of edges on a ring of a few positions. Two bytes
// an end (the ring's points lie in rows 4..194 and columns 64..253); Unknown marks one
// not computed yet. A position's source and target pixels share an entry: a listing
// walks paths, so an edge's start is the last edge's end, and its source pixel is in
// the cache line its target was just read from.
struct SmallPixel {
    std::uint8_t row;
    std::uint8_t column;
};
constexpr SmallPixel Unknown{0xFF, 0xFF};
struct PositionPixels {
    SmallPixel source = Unknown;
    SmallPixel target = Unknown;
};
int cachedRing = 0;
std::vector<PositionPixels> positionPixels;

bool isSmall(PixelPoint pixel)
{
    return pixel.row >= 0 && pixel.row < Unknown.row && pixel.column >= 0 && pixel.column <= 0xFF;
}

SmallPixel smallPixel(PixelPoint pixel)
{
    return SmallPixel{static_cast<std::uint8_t>(pixel.row), static_cast<std::uint8_t>(pixel.column)};
}

// The pixel of `end` of `position`. The cache takes both ends of the block of
// CachedBlock positions around it at once (a listing's walks ask for both ends of
// most positions), with a sine and cosine from the library only every Stride
// positions. Out of line, so the look-up below inlines into each highlight with
// nothing to save.
constexpr int CachedBlock = 4 * Stride;

[[gnu::noinline]] PixelPoint computeCachedPixel(SmallPixel PositionPixels::*end, int n, int position)
{
    if (n != cachedRing) {
        cachedRing = n;
        positionPixels.clear();
    }
    if (position < 0 || position > 1 << 20) {
        const UnitPoint p = ringPoint(n, position, end == &PositionPixels::source ? SourceRadius : TargetRadius);
        return pixelOf(p.x, p.y);
    }
    const int first = position / CachedBlock * CachedBlock;
    if (positionPixels.size() < static_cast<std::size_t>(first + CachedBlock))
        positionPixels.resize(static_cast<std::size_t>(first + CachedBlock));
    PixelPoint pixel{};
    turnRing(n, first, CachedBlock, [&](int p, double sine, double cosine) {
        const PixelPoint source = ringPixel(n, p, SourceRadius, sine, cosine);
        const PixelPoint target = ringPixel(n, p, TargetRadius, sine, cosine);
        PositionPixels& pixels = positionPixels[static_cast<std::size_t>(p)];
        if (isSmall(source))
            pixels.source = smallPixel(source);
        if (isSmall(target))
            pixels.target = smallPixel(target);
        if (p == position)
            pixel = end == &PositionPixels::source ? source : target;
    });
    return pixel;
}

// True with the pixel when the cache holds it.
inline bool knownPixel(SmallPixel PositionPixels::*end, int n, int position, PixelPoint& out)
{
    const std::size_t at = static_cast<std::size_t>(position);
    if (n != cachedRing || at >= positionPixels.size())
        return false;
    const SmallPixel pixel = positionPixels[at].*end;
    out = PixelPoint{pixel.row, pixel.column};
    return pixel.row != Unknown.row;
}

inline PixelPoint cachedPixel(SmallPixel PositionPixels::*end, int n, int position)
{
    PixelPoint pixel;
    return knownPixel(end, n, position, pixel) ? pixel : computeCachedPixel(end, n, position);
}

}  // namespace

namespace {

// A chord's key in the highlight set: its end pixels, a byte a coordinate, each end as
// the 16-bit word of its SmallPixel (row in the low byte).
std::uint32_t pixelWord(SmallPixel p) { return static_cast<std::uint32_t>(p.column) << 8 | p.row; }

std::uint32_t chordKey(SmallPixel a, SmallPixel b) { return pixelWord(a) << 16 | pixelWord(b); }

std::uint32_t chordKey(PixelPoint a, PixelPoint b) { return chordKey(smallPixel(a), smallPixel(b)); }

// Whether the line from a to b may reach the page prompt's cells (text row 24, columns
// 0..25), which are written and blanked between highlights.
bool nearPrompt(PixelPoint a, PixelPoint b)
{
    return std::max(a.row, b.row) >= PromptTop && std::min(a.column, b.column) + ColumnShift <= PromptRight;
}

// The pixels of the line from a to b in the page prompt's cells.
[[gnu::noinline]] void drawInPrompt(PixelPoint a, PixelPoint b, int colour)
{
    auto inPrompt = pointCursor([colour](int row, int column) {
        if (row >= PromptTop && column <= PromptRight)
            plotPixel(row, column, colour);
    });
    traceLine(a, b, inPrompt, PromptTop);
}

// highlightEdge in full: the ends' pixels computed when the cache lacks them, the
// chord drawn when it is new in the set.
[[gnu::noinline]] void highlightInFull(int n, int from, int to, int colour)
{
    const PixelPoint a = cachedPixel(&PositionPixels::source, n, from);
    const PixelPoint b = cachedPixel(&PositionPixels::target, n, to);
    if (colour != highlightColour)
        forgetHighlights();
    highlightColour = colour;
    if (highlighted.insert(chordKey(a, b))) {
        // drawEdge from the ends' pixels at hand, without their sines and cosines again.
        penTo(a, 0);
        penTo(b, colour);
        return;
    }
    deBruijn.pen.row = static_cast<std::int16_t>(b.row);
    deBruijn.pen.column = static_cast<std::int16_t>(b.column);
    if (nearPrompt(a, b))
        drawInPrompt(a, b, colour);
}

}  // namespace

// The same line again (both ends in the cache, the chord in the set in this colour):
// its pixels already hold the colour, but for those in the page prompt's cells, drawn
// again when the line may reach them. The chords of a run go through this case with
// what it reads (the cache, the set, the colour) in locals and the pen set once at the
// end; anything else goes to highlightInFull with the pen where the chord before left
// it, and the run goes on from what that left.
void highlightEdges(int n, const int* from, const int* to, int count, int colour)
{
    int i = 0;
    while (i < count) {
        if (colour == highlightColour && n == cachedRing && !highlighted.empty()) {
            const PositionPixels* const pixels = positionPixels.data();
            const std::size_t size = positionPixels.size();
            const HighlightSet::Probe set = highlighted.probe();
            PixelPoint b{deBruijn.pen.row, deBruijn.pen.column};
            for (; i < count; ++i) {
                const std::size_t f = static_cast<std::size_t>(from[i]);
                const std::size_t t = static_cast<std::size_t>(to[i]);
                if (f >= size || t >= size)
                    break;
                const SmallPixel source = pixels[f].source;
                const SmallPixel target = pixels[t].target;
                if (source.row == Unknown.row || target.row == Unknown.row)
                    break;
                if (!set.contains(chordKey(source, target)))
                    break;
                const PixelPoint a{source.row, source.column};
                b = PixelPoint{target.row, target.column};
                if (nearPrompt(a, b))
                    drawInPrompt(a, b, colour);
            }
            deBruijn.pen.row = static_cast<std::int16_t>(b.row);
            deBruijn.pen.column = static_cast<std::int16_t>(b.column);
            if (i == count)
                return;
        }
        highlightInFull(n, from[i], to[i], colour);
        ++i;
    }
}

void highlightEdge(int n, int from, int to, int colour) { highlightEdges(n, &from, &to, 1, colour); }

namespace {

// A whole ring gathered before it goes to the screen. All its chords have one colour,
// so the picture is the union of their pixels in any order: they are set here, then
// sent a row span at a time. NoPixel, which plotRow leaves as it is, marks the rest.
constexpr std::uint8_t NoPixel = 0xFF;
// NoPixel everywhere between rings: blanked when the first ring is drawn (not before
// main: most runs draw none, and the blanking touched 31 pages in every run), then each
// ring blanks the box it used.
std::uint8_t canvas[PixelRows][PixelColumns];

void blankCanvasOnce()
{
    static const bool blank = [] {
        std::memset(canvas, NoPixel, sizeof canvas);
        return true;
    }();
    (void)blank;
}

// The targets drawn from the current source pixel. Neighbouring positions of a large
// ring share end pixels (bench31's 6561 chords have 2541 distinct pairs), and a chord
// whose two end pixels were drawn already adds nothing.
struct RecentTargets {
    static constexpr int Size = 16;
    PixelPoint source{-1, -1};
    PixelPoint target[Size];
    int count = 0;

    // True when the chord from `from` to `to` is new (and remembers it when it can).
    bool fresh(PixelPoint from, PixelPoint to)
    {
        if (from.row != source.row || from.column != source.column) {
            source = from;
            count = 0;
        }
        for (int i = 0; i < count; ++i)
            if (target[i].row == to.row && target[i].column == to.column)
                return false;
        if (count < Size)
            target[count++] = to;
        return true;
    }
};

}  // namespace

void drawRing(int n, int m, int colour)
{
    if (colour < 1 || colour > 3) {
        // Nothing to draw (colour 0 only moves the pen, plotPixel ignores the others).
        for (int u = 0; u < n; ++u)
            for (int c = 0; c < m; ++c)
                drawEdge(n, u, u * m + c, colour);
        return;
    }
    blankCanvasOnce();
    // The box of the chords' end pixels holds every pixel set, since a line runs
    // monotonically from one end to the other.
    int top = PixelRows, bottom = -1, left = PixelColumns, right = -1;
    bool drawn = false;
    const std::uint8_t ink = static_cast<std::uint8_t>(colour);
    const auto onScreen = [](int row, int column) {
        return static_cast<unsigned>(row) < PixelRows && static_cast<unsigned>(column) < PixelColumns;
    };
    // A chord with both ends on the screen lies on it; others are clipped pixel by pixel.
    // The first by its offset in the canvas, so a step is one addition.
    struct CanvasCursor {
        std::uint8_t* pixels;
        std::uint8_t ink;
        int at = 0;

        void moveTo(int row, int column) { at = row * PixelColumns + column; }
        void plot() { pixels[at] = ink; }
        void rows(int s) { at += s * PixelColumns; }
        void columns(int s) { at += s; }
    } set{&canvas[0][0], ink};
    auto setClipped = pointCursor([ink, &drawn, onScreen](int row, int column) {
        if (onScreen(row, column)) {
            canvas[row][column] = ink;
            drawn = true;
        }
    });
    RecentTargets recent;
    const std::vector<PixelPoint> sources = ringPixels(n, n, SourceRadius);
    const std::vector<PixelPoint> targets = ringPixels(n, n * m, TargetRadius);
    for (int u = 0; u < n; ++u) {
        const PixelPoint source = sources[static_cast<std::size_t>(u)];
        for (int c = 0; c < m; ++c) {
            const PixelPoint target = targets[static_cast<std::size_t>(u * m + c)];
            if (recent.fresh(source, target)) {
                if (onScreen(source.row, source.column + ColumnShift) &&
                    onScreen(target.row, target.column + ColumnShift)) {
                    traceLine(source, target, set);
                    drawn = drawn || source.row != target.row || source.column != target.column;
                } else {
                    traceLine(source, target, setClipped);
                }
                top = std::min({top, source.row, target.row});
                bottom = std::max({bottom, source.row, target.row});
                left = std::min({left, source.column, target.column});
                right = std::max({right, source.column, target.column});
            }
            deBruijn.pen.row = static_cast<std::int16_t>(target.row);
            deBruijn.pen.column = static_cast<std::int16_t>(target.column);
        }
    }
    if (!drawn)
        return;
    top = std::max(top, 0);
    bottom = std::min(bottom, PixelRows - 1);
    left = std::max(left + ColumnShift, 0);
    right = std::min(right + ColumnShift, PixelColumns - 1);
    for (int row = top; row <= bottom; ++row) {
        plotRow(row, left, &canvas[row][left], right - left + 1);
        std::memset(&canvas[row][left], NoPixel, static_cast<std::size_t>(right - left + 1));
    }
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
