// The Python module torv: the evolution engine and the analyses of the workbench
// programs on explicit rules and lines, numpy arrays in and out. Every argument is
// checked here, before an engine sees it: a bad one raises ValueError with one line,
// so no engine reads outside its tables.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/rule_commands.h"
#include "core/sheet.h"
#include "core/step.h"
#include "core/tables.h"
#include "core/totalistic.h"
#include "debruijn/diagram.h"
#include "debruijn/search.h"
#include "probability/a_priori.h"
#include "probability/block_chart.h"
#include "probability/blocks.h"
#include "probability/mean_field.h"
#include "probability/monte_carlo.h"

namespace py = pybind11;

namespace {

// The largest tables a call may build: the search words of a de Bruijn listing and
// the extended blocks of a block estimate (the programs' largest are 3^9 and 2^10).
constexpr long MaxSearchWords = 1L << 22;
// The limit applies to k^(order + 2r), not to k^order alone. At k = 4, r = 1 the highest order is
// 9, since 4^11 is exactly 2^22.
constexpr long MaxExtendedBlocks = 1L << 22;

// The noreturn mark lets radiusOf end in a call of fail without returning a value. The exception
// unwinds the C++ frames before pybind11 raises it in Python as a ValueError.
[[noreturn]] void fail(const std::string& message) { throw py::value_error(message); }

// The upper bound also protects fixed buffers: monte_carlo keeps 4 state counts and 16 pair counts
// on the stack, and a ProbabilityVector has 4 components.
void checkStates(int k)
{
    if (k < 2 || k > 4)
        fail("k must be 2, 3 or 4, not " + std::to_string(k));
}

// With r at most 3 a neighbourhood has at most 7 cells, so a complete rule has at most 4^7 = 16384
// entries.
void checkRadius(int r)
{
    if (r < 1 || r > 3)
        fail("r must be 1, 2 or 3, not " + std::to_string(r));
}

void checkRule(int k, int r)
{
    checkStates(k);
    checkRadius(r);
}

// k^e, or -1 once it passes `limit`.
long power(int k, int e, long limit)
{
    // The limit is tested after every factor, so p never exceeds limit * k and cannot overflow for
    // the limits used here, however large e is. A result equal to the limit is accepted, and e = 0
    // gives 1.
    long p = 1;
    for (int i = 0; i < e; ++i) {
        p *= k;
        if (p > limit)
            return -1;
    }
    return p;
}

// These two share the signature (k, r) so that radiusOf can take either as its count. For k = 2, r
// = 1 a complete rule has 8 entries and a totalistic one 4, one for each sum 0 to 3.
int completeEntries(int k, int r) { return stepRuleEntries(k, r, false); }
int totalisticEntries(int k, int r) { return stepRuleEntries(k, r, true); }

// A sequence of states as ASCII digits: a str of digits or any sequence or array of
// whole numbers, each a state 0..k-1. `what` names it in the messages.
std::string digitsOf(const py::handle& value, int k, const char* what)
{
    // An empty str or sequence passes through here as an empty string. Length is the caller's
    // matter: digitsOfLength compares it and lineCells refuses zero.
    std::string digits;
    if (py::isinstance<py::str>(value)) {
        digits = value.cast<std::string>();
        for (const char c : digits)
            if (c < '0' || c >= '0' + k)
                fail(std::string(what) + " has '" + c + "', not a state 0.." + std::to_string(k - 1));
        return digits;
    }
    py::array_t<std::int64_t, py::array::c_style | py::array::forcecast> states;
    // A failed conversion leaves states null, whether ensure returns an empty array or an
    // exception is caught here. Both cases then end in the one message below, and the null test
    // has to come before ndim is asked.
    try {
        states = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(value);
    } catch (const py::error_already_set&) {
    }
    if (!states || states.ndim() != 1)
        fail(std::string(what) + " must be a one-dimensional sequence of states or a str of digits");
    const std::int64_t* s = states.data();
    for (py::ssize_t i = 0; i < states.size(); ++i) {
        // The range is tested on the 64-bit value, before it is narrowed to a char. Testing
        // afterwards would let a large number wrap round into a valid digit.
        if (s[i] < 0 || s[i] >= k)
            fail(std::string(what) + " has " + std::to_string(s[i]) + " at " + std::to_string(i) +
                 ", not a state 0.." + std::to_string(k - 1));
        digits += static_cast<char>('0' + s[i]);
    }
    return digits;
}

// The states are checked before the length, so a rule with both faults is reported for its first
// bad state.
std::string digitsOfLength(const py::handle& value, int k, std::size_t length, const char* what)
{
    std::string digits = digitsOf(value, k, what);
    if (digits.size() != length)
        fail(std::string(what) + " must have " + std::to_string(length) + " entries, not " +
             std::to_string(digits.size()));
    return digits;
}

// checkRule has to run first, because k and r determine the expected length: 8 digits for k = 2, r
// = 1 and 27 for k = 3, r = 1. A returned string has exactly the entries that makeStepRule is
// given, each below k.
std::string ruleDigits(int k, int r, const py::handle& rule)
{
    checkRule(k, r);
    return digitsOfLength(rule, k, static_cast<std::size_t>(completeEntries(k, r)), "rule");
}

// The caller must have checked k already. An empty line is refused because monte_carlo divides by
// the number of cells and a ring needs at least one.
std::vector<std::int16_t> lineCells(int k, const py::handle& line)
{
    const std::string digits = digitsOf(line, k, "line");
    if (digits.empty())
        fail("line must have at least one cell");
    std::vector<std::int16_t> cells(digits.size());
    for (std::size_t i = 0; i < digits.size(); ++i)
        cells[i] = static_cast<std::int16_t>(digits[i] - '0');
    return cells;
}

// Zero is allowed and yields the starting row alone. A negative count has to be stopped before
// generations + 1 becomes an array dimension.
void checkGenerations(long generations)
{
    if (generations < 0)
        fail("generations must be 0 or more, not " + std::to_string(generations));
}

// Turns ASCII digits back into numbers, in a new array that shares no memory with the string.
py::array_t<std::uint8_t> digitArray(const std::string& digits)
{
    py::array_t<std::uint8_t> out(static_cast<py::ssize_t>(digits.size()));
    std::uint8_t* o = out.mutable_data();
    for (std::size_t i = 0; i < digits.size(); ++i)
        o[i] = static_cast<std::uint8_t>(digits[i] - '0');
    return out;
}

// generations + 1 rows: the line, then each generation of the ring.
py::array_t<std::uint8_t> evolveRing(const StepRule& rule, std::vector<std::int16_t> cells, long generations)
{
    checkGenerations(generations);
    const py::ssize_t length = static_cast<py::ssize_t>(cells.size());
    py::array_t<std::uint8_t> out({static_cast<py::ssize_t>(generations + 1), length});
    std::uint8_t* row = out.mutable_data();
    {
        // The array was allocated while the interpreter lock was held. Inside this block only raw
        // pointers and C++ data are used; creating or touching a Python object here would need the
        // lock again.
        py::gil_scoped_release unlocked;
        for (py::ssize_t i = 0; i < length; ++i)
            row[i] = static_cast<std::uint8_t>(cells[static_cast<std::size_t>(i)]);
        if (length == LineCells) {
            // The programs' line: each generation stepped as bytes in its own row.
            for (long t = 0; t < generations; ++t, row += length) {
                // The step works in place, so the finished row is copied forward first and the
                // copy is stepped. The row behind it stays as the record of its generation.
                std::memcpy(row + length, row, static_cast<std::size_t>(length));
                stepLineBytes(rule, row + length);
            }
        } else {
            for (long t = 0; t < generations; ++t) {
                // Here the cells are 16-bit and are stepped in the function's own vector, so each
                // generation is narrowed to bytes into the next row. The caller's line is not
                // changed, because the vector was passed by value.
                stepRing(rule, cells.data(), static_cast<int>(length));
                row += length;
                for (py::ssize_t i = 0; i < length; ++i)
                    row[i] = static_cast<std::uint8_t>(cells[static_cast<std::size_t>(i)]);
            }
        }
    }
    return out;
}

// Rule numbers of any size: Python integers, split into pieces of as many base-k
// digits as the 64-bit conversions take.
int pieceDigits(int k) { return k == 2 ? 63 : k == 3 ? 40 : 31; }

// k^pieceDigits(k).
py::object pieceBase(int k) { return py::int_(k).attr("__pow__")(pieceDigits(k)); }

// Takes the number apart from the low end: each divmod by the piece base leaves a remainder that
// fits 64 bits, and the quotient goes on to the next piece. For k = 2, r = 3 the 128 digits come
// in pieces of 63, 63 and 2. The number 110 with 8 binary digits becomes 01110110, lowest digit
// first.
std::string digitsOfNumber(const py::int_& number, int k, int count, const char* what)
{
    const py::object zero = py::int_(0);
    const py::object base = pieceBase(k);
    const py::object limit = py::int_(k).attr("__pow__")(count);
    // The comparison is made between Python integers, since k^count is often far beyond 64 bits.
    // It also guarantees that nothing is left over after the last piece, so no high digits are
    // lost.
    if (number < zero || !(number < limit))
        fail(std::string(what) + " must be from 0 to " + py::str(limit - py::int_(1)).cast<std::string>() + ", not " +
             py::str(static_cast<const py::handle&>(number)).cast<std::string>());
    std::string digits(static_cast<std::size_t>(count), '0');
    py::object rest = number;
    for (int done = 0; done < count; done += pieceDigits(k)) {
        const py::tuple qr = py::module_::import("builtins").attr("divmod")(rest, base);
        // The last piece is usually shorter. Asking for a full one would write past the end of the
        // string.
        const int digitsHere = count - done < pieceDigits(k) ? count - done : pieceDigits(k);
        digitsFromNumber(qr[1].cast<std::uint64_t>(), k, digitsHere, &digits[static_cast<std::size_t>(done)]);
        rest = qr[0];
    }
    return digits;
}

// The inverse of digitsOfNumber: each piece is converted in 64 bits and weighted by the base
// raised to the piece's position. The digits 01110110 at k = 2 give 2 + 4 + 8 + 32 + 64 = 110.
py::int_ numberOfDigits(const std::string& digits, int k)
{
    const py::object base = pieceBase(k);
    py::object number = py::int_(0), weight = py::int_(1);
    const int count = static_cast<int>(digits.size());
    for (int done = 0; done < count; done += pieceDigits(k)) {
        const int digitsHere = count - done < pieceDigits(k) ? count - done : pieceDigits(k);
        number = number + weight * py::int_(numberFromDigits(&digits[static_cast<std::size_t>(done)], k, digitsHere));
        weight = weight * base;
    }
    return number;
}

// The radius whose rule has `entries` digits under `count(k, r)`, or a ValueError.
template <class Count>
int radiusOf(int k, std::size_t entries, Count count, const char* what)
{
    // k must be valid before count is called with it. The lengths grow with r, so at most one
    // radius matches: for k = 2 the complete lengths are 8, 32 and 128, the totalistic ones 4, 6
    // and 8.
    checkStates(k);
    for (int r = 1; r <= 3; ++r)
        if (static_cast<std::size_t>(count(k, r)) == entries)
            return r;
    fail(std::string(what) + " of " + std::to_string(entries) +
         " digits fits no radius 1..3 at k = " + std::to_string(k));
}

// The workbench program of k states and radius r, whose block charts the estimate
// follows, or nullptr.
const WorkbenchSheet* workbenchOf(int k, int r)
{
    struct Program {
        int k, r;
        const WorkbenchSheet* sheet;
    };
    // A pair that is not in this table is no error. block_estimate then falls back to uniform
    // starting values and tests every state.
    const Program programs[] = {{4, 1, &bench41Sheet},
                                {3, 1, &bench31Sheet},
                                {2, 1, &bench21Sheet},
                                {2, 2, &bench22Sheet}};
    for (const Program& p : programs)
        if (p.k == k && p.r == r)
            return p.sheet;
    return nullptr;
}

// The caller must have checked r, which enters the products below. For period 2 and r = 1 the
// shift may run from -2 to 2 and the words have 5 cells.
Search checkedPeriodSearch(int r, int period, int shift)
{
    if (period < 1)
        fail("period must be 1 or more, not " + std::to_string(period));
    // This bound keeps period * r at 192 or less, so the later arithmetic stays small. A period
    // that passes can still be refused by prunedSearch: at k = 2, r = 1 the longest is 10, with
    // words of 21 cells.
    if (period > 64)
        fail("period " + std::to_string(period) + " is too long");
    const Search search = periodSearch(period, shift);
    if (!searchFits(search, r))
        fail("shift must be within -" + std::to_string(period * r) + ".." + std::to_string(period * r) + ", not " +
             std::to_string(shift));
    return search;
}

// The search's subdiagram, marked and pruned as the listing prunes it.
EdgeMarks prunedSearch(int k, int r, const py::handle& rule, const Search& search)
{
    // ruleDigits comes first because it checks k and r, on which the word length and the power
    // depend.
    const std::string digits = ruleDigits(k, r, rule);
    // The size is tested before searchMarks builds its table, so an oversized search is refused
    // without allocating for it.
    if (power(k, searchWordLength(search, r), MaxSearchWords) < 0)
        fail("the search words of " + std::to_string(searchWordLength(search, r)) + " cells are too many to mark");
    EdgeMarks marks = searchMarks(makeStepRule(k, r, digits.c_str(), false), search);
    pruneSubdiagram(marks);
    return marks;
}

// The listing's paths: each the words it prints, in its order, joined by blanks.
std::vector<std::string> listPaths(int k, int r, const py::handle& rule, const Search& search)
{
    EdgeMarks marks = prunedSearch(k, r, rule, search);
    std::vector<std::string> paths;
    std::string path;
    const SearchDiagram diagram = marks.diagram;
    // The first callback receives the edges of a path one at a time and the second marks its end.
    // Clearing the string there makes the next path start without a leading blank and without the
    // words of the previous one.
    walkPaths(
        marks,
        [&](int edge) {
            if (!path.empty())
                path += ' ';
            path += edgeText(diagram, edge);
        },
        [&] {
            paths.push_back(path);
            path.clear();
        });
    return paths;
}

}  // namespace

// An argument that pybind11 cannot convert to the parameter type, such as an integer too large for
// int, raises TypeError before the function body runs. The checks in the bodies deal with values
// that did convert.
PYBIND11_MODULE(torv, m)
{
    m.doc() = "TORV's engine and analyses of one-dimensional cellular automata: evolution on rings, rule numbers, "
              "mean-field and block estimates, Monte Carlo frequencies and de Bruijn listings. States are 0..k-1 "
              "(k = 2..4), the radius r = 1..3; a complete rule has k^(2r+1) entries indexed by the neighbourhood "
              "read as a base-k number, leftmost cell most significant (entry 0: all cells 0). Rules and lines are "
              "sequences of whole numbers, numpy arrays or str of digits.";

    m.def(
        "evolve",
        [](int k, int r, const py::object& rule, const py::object& line, long generations) {
            // The digits are made in a statement of their own so that k and r are checked before
            // makeStepRule and lineCells use them. C++ does not fix the order in which the
            // arguments of evolveRing are evaluated.
            const std::string digits = ruleDigits(k, r, rule);
            return evolveRing(makeStepRule(k, r, digits.c_str(), false), lineCells(k, line), generations);
        },
        py::arg("k"), py::arg("r"), py::arg("rule"), py::arg("line"), py::arg("generations"),
        "evolve(k, r, rule, line, generations) -> uint8 array of shape (generations + 1, len(line))\n\n"
        "The line closed into a ring, evolved under the complete rule (k^(2r+1) states in neighbourhood index "
        "order): row 0 is the line, row t generation t.");

    m.def(
        "evolve_totalistic",
        [](int k, int r, const py::object& digits, const py::object& line, long generations) {
            // digitsOfLength does not check k or r itself, and totalisticEntries needs both, so
            // the check has to stand here.
            checkRule(k, r);
            const std::string sums =
                digitsOfLength(digits, k, static_cast<std::size_t>(totalisticEntries(k, r)), "digits");
            return evolveRing(makeStepRule(k, r, sums.c_str(), true), lineCells(k, line), generations);
        },
        py::arg("k"), py::arg("r"), py::arg("digits"), py::arg("line"), py::arg("generations"),
        "evolve_totalistic(k, r, digits, line, generations) -> uint8 array of shape (generations + 1, len(line))\n\n"
        "As evolve, under the totalistic rule: digits[s] is the next state of every neighbourhood whose cells sum "
        "to s, (k-1)(2r+1)+1 digits.");

    m.def(
        "wolfram_rule",
        [](const py::int_& n, int r) {
            // n is taken as a Python integer because a rule of radius 3 has 128 entries, more bits
            // than a 64-bit parameter holds.
            checkRadius(r);
            return digitArray(digitsOfNumber(n, 2, completeEntries(2, r), "n"));
        },
        py::arg("n"), py::arg("r") = 1,
        "wolfram_rule(n, r=1) -> uint8 array\n\n"
        "The two-state complete rule of Wolfram number n: entry i is bit i of n (2^(2r+1) entries).");

    m.def(
        "totalistic_rule",
        [](const py::int_& n, int k, int r) {
            checkRule(k, r);
            // For k = 3, r = 1 there are 7 digits, so n runs from 0 to 2186. The number 777 = 729
            // + 27 + 2 * 9 + 3 gives 0, 1, 2, 1, 0, 0, 1.
            return digitArray(digitsOfNumber(n, k, totalisticEntries(k, r), "n"));
        },
        py::arg("n"), py::arg("k"), py::arg("r"),
        "totalistic_rule(n, k, r) -> uint8 array\n\n"
        "The totalistic digits of number n: digit s is the s-th base-k digit of n, lowest first.");

    m.def(
        "expand_totalistic",
        [](const py::object& digits, int k, int r) {
            checkRule(k, r);
            const std::string sums =
                digitsOfLength(digits, k, static_cast<std::size_t>(totalisticEntries(k, r)), "digits");
            // The string gets its full size first, because expandTotalistic writes through a bare
            // pointer. With k = 2, r = 1 the digits 0110 expand to 01111110: the neighbourhoods
            // with one or two ones map to 1.
            std::string rule(static_cast<std::size_t>(completeEntries(k, r)), '0');
            expandTotalistic(k, 2 * r + 1, sums.c_str(), &rule[0]);
            return digitArray(rule);
        },
        py::arg("digits"), py::arg("k"), py::arg("r"),
        "expand_totalistic(digits, k, r) -> uint8 array\n\n"
        "The complete rule of a totalistic rule: each neighbourhood takes the digit of its sum.");

    m.def(
        "rule_number",
        [](const py::object& rule, int k) {
            checkStates(k);
            const std::string digits = digitsOf(rule, k, "rule");
            // Called only for its check: the radius is discarded, but a length that fits no radius
            // raises the error.
            radiusOf(k, digits.size(), completeEntries, "a complete rule");
            return numberOfDigits(digits, k);
        },
        py::arg("rule"), py::arg("k"),
        "rule_number(rule, k) -> int\n\n"
        "The number of a complete rule: the sum of rule[i] k^i (for k = 2 the Wolfram number). The programs show "
        "it modulo 2^32.");

    m.def(
        "totalistic_number",
        [](const py::object& digits, int k) {
            checkStates(k);
            const std::string sums = digitsOf(digits, k, "digits");
            // The same length check with the totalistic count, so for k = 2 only 4, 6 or 8 digits
            // pass.
            radiusOf(k, sums.size(), totalisticEntries, "a totalistic rule");
            return numberOfDigits(sums, k);
        },
        py::arg("digits"), py::arg("k"),
        "totalistic_number(digits, k) -> int\n\n"
        "The number of a totalistic rule: the sum of digits[s] k^s. The programs show it modulo 65536.");

    m.def(
        "symmetrise",
        [](const py::object& rule, int k, int r) {
            std::string digits = ruleDigits(k, r, rule);
            // Works on the local string, so the caller's rule is unchanged. For k = 2, r = 1 entry
            // 4 (cells 100) takes the value of entry 1 (001) and entry 6 that of entry 3, which
            // turns rule 110 into rule 126.
            symmetriseRule(k, 2 * r + 1, &digits[0]);
            return digitArray(digits);
        },
        py::arg("rule"), py::arg("k"), py::arg("r"),
        "symmetrise(rule, k, r) -> uint8 array\n\n"
        "The rule made left-right symmetric as command Y makes it: in index order, each neighbourhood's mirror "
        "image takes its entry, so each pair ends with the entry of the smaller index.");

    m.def(
        "mean_field",
        [](int k, int r, const py::object& rule, const py::object& p) {
            const std::string digits = ruleDigits(k, r, rule);
            const auto q = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(p);
            if (!q || q.ndim() != 1 || q.size() != k)
                fail("p must be " + std::to_string(k) + " probabilities, one per state");
            // The braces zero all four components, so those from k on hold 0.0 instead of stray
            // values. The inputs are required to be finite; their sum is not tested.
            ProbabilityVector pv{};
            for (int s = 0; s < k; ++s) {
                pv[static_cast<std::size_t>(s)] = q.data()[s];
                if (!std::isfinite(pv[static_cast<std::size_t>(s)]))
                    fail("p must be finite numbers");
            }
            // The indicator is built once from the rule and serves every state in the loop below.
            const ImageIndicator image = makeImageIndicator(makeStepRule(k, r, digits.c_str(), false));
            py::array_t<double> out(k);
            for (int s = 0; s < k; ++s)
                out.mutable_data()[s] = meanFieldImage(image, s, pv);
            return out;
        },
        py::arg("k"), py::arg("r"), py::arg("rule"), py::arg("p"),
        "mean_field(k, r, rule, p) -> float array of k\n\n"
        "The mean-field map: the probability of each state one step on, when every cell is independently in "
        "state s with probability p[s].");

    m.def(
        "block_estimate",
        [](int k, int r, const py::object& rule, int order, long generations) {
            const std::string digits = ruleDigits(k, r, rule);
            checkGenerations(generations);
            if (order < 1)
                fail("order must be 1 or more, not " + std::to_string(order));
            const long blocks = power(k, order, MaxExtendedBlocks);
            // The left test also guards the right one: a huge order is refused before order + 2 *
            // r is computed, where the int sum could overflow.
            if (blocks < 0 || power(k, order + 2 * r, MaxExtendedBlocks) < 0)
                fail("the blocks of order " + std::to_string(order) + " are too many");
            // The programs' stored starting probabilities and stop test where one has
            // these k and r, otherwise 1 / k^order and every state tested.
            const WorkbenchSheet* sheet = workbenchOf(k, r);
            const BlockChartLayout* layout = sheet ? &sheet->probability.blockChart : nullptr;
            // The stored values are indexed from order 1 and are used only up to layout->orders.
            // Beyond that, or without a layout, every block starts at 1 / k^order, for example
            // 0.125 for k = 2 and order 3.
            const double initial =
                layout && order <= layout->orders ? layout->initial[order - 1] : 1.0 / static_cast<double>(blocks);
            const int tested = layout ? layout->testedStates : k;
            const BlockMapPlan plan = planBlockMap(makeStepRule(k, r, digits.c_str(), false), order);
            std::vector<BlockDistribution> rows{BlockDistribution(static_cast<std::size_t>(blocks), initial)};
            BlockDistribution Q;
            for (long t = 1; t <= generations; ++t) {
                // The step reads the last row by reference and writes into Q, a separate vector.
                // Appending to rows only afterwards matters, since push_back may move the elements
                // and would leave such a reference dangling.
                const double change = blockEstimateStep(plan, rows.back(), Q);
                rows.push_back(Q);
                // The test follows the append, so the generation that settles is still returned as
                // the last row.
                if (blockEstimateSettled(order, Q, change, tested))
                    break;
            }
            // The array is made after the loop, because an early stop leaves the number of rows
            // unknown until then: at least 1 and at most generations + 1.
            py::array_t<double> out({static_cast<py::ssize_t>(rows.size()), static_cast<py::ssize_t>(blocks)});
            double* o = out.mutable_data();
            for (const BlockDistribution& row : rows)
                for (const double q : row)
                    *o++ = q;
            return out;
        },
        py::arg("k"), py::arg("r"), py::arg("rule"), py::arg("order"), py::arg("generations"),
        "block_estimate(k, r, rule, order, generations) -> float array of shape (rows, k**order)\n\n"
        "The block (local structure) estimate of the given order as the block charts iterate it: row 0 the "
        "uniform block distribution, each next row one generation of the estimate (order 1: the mean-field "
        "map), block b the cells of b in base k, first cell most significant. It stops where the chart "
        "stops: at `generations`, or when it settles (order 1: the squared change is at most 1e-7 or a state "
        "falls to 0.001; higher orders: the absolute change is at most 0.0001).");

    m.def(
        "a_priori",
        [](int k, int r, const py::object& rule) {
            const std::string digits = ruleDigits(k, r, rule);
            const APriori a = aPriori(makeStepRule(k, r, digits.c_str(), false));
            // Given a count and a pointer without an owner object, array_t copies the values, so
            // the arrays remain valid after the local result is gone.
            return py::make_tuple(py::array_t<double>(static_cast<py::ssize_t>(a.state.size()), a.state.data()),
                                  py::array_t<double>(static_cast<py::ssize_t>(a.shift.size()), a.shift.data()));
        },
        py::arg("k"), py::arg("r"), py::arg("rule"),
        "a_priori(k, r, rule) -> (state, shift) float arrays of k and 2r+1\n\n"
        "From the rule alone: state[s] the fraction of neighbourhoods sent to s, shift[j] the fraction whose "
        "new state equals cell j of the neighbourhood (0 = leftmost).");

    m.def(
        "monte_carlo",
        [](int k, int r, const py::object& rule, const py::object& line, long generations) {
            const std::string digits = ruleDigits(k, r, rule);
            std::vector<std::int16_t> cells = lineCells(k, line);
            checkGenerations(generations);
            const StepRule step = makeStepRule(k, r, digits.c_str(), false);
            const int length = static_cast<int>(cells.size());
            const auto rows = static_cast<py::ssize_t>(generations + 1);
            py::array_t<double> states({rows, static_cast<py::ssize_t>(k)});
            py::array_t<double> pairs({rows, static_cast<py::ssize_t>(k), static_cast<py::ssize_t>(k)});
            double* s = states.mutable_data();
            double* p = pairs.mutable_data();
            // Measuring comes before the exit test and stepping after it, so there are generations
            // + 1 measurements but only as many steps as asked for. With generations = 0 the line
            // is measured once and never stepped.
            for (long t = 0;; ++t) {
                int stateCount[4];
                int pairCount[16];
                countStates(cells.data(), length, k, stateCount);
                countPairs(cells.data(), length, k, pairCount);
                for (int i = 0; i < k; ++i)
                    *s++ = static_cast<double>(stateCount[i]) / length;
                for (int i = 0; i < k * k; ++i)
                    *p++ = static_cast<double>(pairCount[i]) / length;
                if (t == generations)
                    break;
                stepRing(step, cells.data(), length);
            }
            return py::make_tuple(states, pairs);
        },
        py::arg("k"), py::arg("r"), py::arg("rule"), py::arg("line"), py::arg("generations"),
        "monte_carlo(k, r, rule, line, generations) -> (states, pairs)\n\n"
        "The line evolved as a ring and measured at every generation (row 0 the line itself): states[t, s] the "
        "fraction of cells in state s, pairs[t, a, b] the fraction of adjacent pairs (left a, right b), the pair "
        "of the last and first cell included.");

    m.def(
        "precursors",
        [](int k, int r, const py::object& rule, int state) {
            // The range of state depends on k, so k is checked first. The radius and the rule are
            // checked further on, when listPaths reaches ruleDigits.
            checkStates(k);
            if (state < 0 || state >= k)
                fail("state must be 0.." + std::to_string(k - 1) + ", not " + std::to_string(state));
            return listPaths(k, r, rule, precursorSearch(state));
        },
        py::arg("k"), py::arg("r"), py::arg("rule"), py::arg("state"),
        "precursors(k, r, rule, state) -> list of str\n\n"
        "The configurations that one step takes to the uniform configuration of `state`, as the de Bruijn "
        "listing prints them: one string per path, its words of 2r+1 cells in order, each written as its cells "
        "but the last, '-', the last cell, joined by blanks.");

    // Period 1 with shift 0 lies within the allowed range for every radius, so this search needs
    // no checkedPeriodSearch.
    m.def(
        "still", [](int k, int r, const py::object& rule) { return listPaths(k, r, rule, periodSearch(1, 0)); },
        py::arg("k"), py::arg("r"), py::arg("rule"),
        "still(k, r, rule) -> list of str\n\n"
        "The still configurations (period 1, shift 0), as precursors lists them.");

    m.def(
        "cycles",
        [](int k, int r, const py::object& rule, int period, int shift) {
            // The radius has to be valid before checkedPeriodSearch multiplies it by the period;
            // that call runs while the arguments of listPaths are evaluated, before ruleDigits
            // could check it.
            checkRule(k, r);
            return listPaths(k, r, rule, checkedPeriodSearch(r, period, shift));
        },
        py::arg("k"), py::arg("r"), py::arg("rule"), py::arg("period"), py::arg("shift") = 0,
        "cycles(k, r, rule, period, shift=0) -> list of str\n\n"
        "The configurations that reappear after `period` generations moved by `shift` cells (each cell then "
        "holds what the cell `shift` places to its right held; gliders when shift != 0), words of 2 period r + 1 "
        "cells, as precursors lists them. |shift| is at most period r.");

    m.def(
        "debruijn",
        [](int k, int r, const py::object& rule, int period, int shift) {
            checkRule(k, r);
            const EdgeMarks marks = prunedSearch(k, r, rule, checkedPeriodSearch(r, period, shift));
            const SearchDiagram& d = marks.diagram;
            std::vector<int> edges;
            // One flag per node, so a node touched by several edges is listed once. Reading the
            // flags in index order afterwards gives the ascending list without sorting.
            std::vector<char> nodeUsed(static_cast<std::size_t>(d.nodes), 0);
            for (int e = 0; e < d.edges; ++e) {
                if (!inSubdiagram(marks.mark[static_cast<std::size_t>(e)]))
                    continue;
                edges.push_back(e);
                // For k = 2 and words of 3 cells, word 3 (cells 011) runs from node 1 (01) to node
                // 3 (11).
                nodeUsed[static_cast<std::size_t>(startNode(d, e))] = 1;
                nodeUsed[static_cast<std::size_t>(endNode(d, e))] = 1;
            }
            std::vector<int> nodes;
            for (int node = 0; node < d.nodes; ++node)
                if (nodeUsed[static_cast<std::size_t>(node)])
                    nodes.push_back(node);
            // Without surviving edges this is an array of shape (0, 3), so a caller can still
            // index its columns.
            py::array_t<std::int64_t> edgeArray(
                {static_cast<py::ssize_t>(edges.size()), static_cast<py::ssize_t>(3)});
            std::int64_t* o = edgeArray.mutable_data();
            for (const int e : edges) {
                *o++ = e;
                *o++ = startNode(d, e);
                *o++ = endNode(d, e);
            }
            py::dict graph;
            graph["word_length"] = d.length;
            // The temporary 64-bit vector lives until the end of this statement, which is long
            // enough because array_t copies from the pointer.
            graph["nodes"] = py::array_t<std::int64_t>(static_cast<py::ssize_t>(nodes.size()),
                                                       std::vector<std::int64_t>(nodes.begin(), nodes.end()).data());
            graph["edges"] = edgeArray;
            return graph;
        },
        py::arg("k"), py::arg("r"), py::arg("rule"), py::arg("period"), py::arg("shift") = 0,
        "debruijn(k, r, rule, period, shift=0) -> dict\n\n"
        "The pruned de Bruijn subdiagram behind cycles(): 'word_length' the cells of a word (2 period r + 1), "
        "'edges' an int array of rows (word, from node, to node) in word order, 'nodes' the nodes they touch, "
        "ascending. A word is its cells in base k (first most significant); it goes from its first "
        "word_length - 1 cells to its last.");
}
