#include "sheet.h"

// What the four workbench programs' own screens do differently: the header of
// command r, the probability menu (command t) and the de Bruijn menu (command d).
// bench31's block-chart constants are the doubles it stores, just below 1/3^n.

namespace {

// bench41 and bench31 show the totalistic number in the rule-number display.
constexpr HeaderSheet MarksHeader = {{true, 0, 0, nullptr, nullptr},
                                     {"    r(rule), l(line), #nn(stored), g(graph), q(quit), t(prob),",
                                      "           x(rand rule), y(rand line), u(unit line), d(deBruijn)",
                                      "           @nn(tot/rule), $nn(12 tot/rules), T(ed tot/rule)."}};

constexpr BlockChartLayout TwoStateBlockChart = {
    6, 24, 300, 48, {0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625}, 2, 10, "(%d-block) ", "%2d:%5.3f ", true};

}  // namespace

// clang-format off
const WorkbenchSheet bench41Sheet = {
    /* header */
    MarksHeader,
    /* probability */
    {ProbabilityFrame::Simplex, /* frame on entry */ true, /* colon first */ false,
     /* panel help strip rows, strip y */ {14, 22, 14, 23, 24, 184, 199},
     /* help */
     {false,
      {"a     - a priori estimates",
       "m,g,G - sample evolution",
       "pqrs  - prob of states",
       "t,u,v - sq, odd-even",
       "12345 - n-block bar charts",
       "+-    - change color quad",
       "e     - 16 lines evolution",
       "z/?   - clear panel, screen; show menu",
       "<cr>  - exit"}},
     /* a priori */ {false, "%2d    - %5.2f\n", {"left  - %5.2f\n", "still - %5.2f\n", "right - %5.2f\n"}},
     /* Monte Carlo */ "(m-c) ", /* plot before step */ true,
     /* block chart */
     {5, 112, 300, 56, {0.25, 0.0625, 0.015625, 0.00390625, 0.0009765625, 0.0}, 4, 22, "(%d-blk)", "%2d:%5.3f", false},
     /* self-consistent */ {0, 0, false, false, false}},
    /* de Bruijn */
    {{16, 64, 256, 1024},
     {"de Bruijn ring", "", "efg   - (1,x)", "EFG   - (all)", "hijkl - (2,x)", "mnopqrs (3,x)",
      "1234  - diagram", "abcd  - x*", "ABCD  - full", "+-  - pallette", "?/  - clr scrn",
      "<cr> - exit", ""}},
};

const WorkbenchSheet bench31Sheet = {
    /* header */
    MarksHeader,
    /* probability */
    {ProbabilityFrame::Triangle, /* frame on entry */ false, /* colon first */ false,
     /* panel help strip rows, strip y */ {13, 21, 13, 22, 23, 176, 191},
     /* help */
     {false,
      {"a     - a priori estimates",
       "m,g,G - sample evolution",
       "s     - graph probabilities in stereo",
       "t     - graph 2 block probabilities",
       "12345 - n-block bar charts",
       "+-    - change color pallette",
       "e     - 16 lines evolution",
       "z/?   - clear panel, screen; show menu",
       "<cr>  - exit"}},
     /* a priori */ {false, "%1d    - %4.2f\n", {"left  - %4.2f\n", "still - %4.2f\n", "right - %4.2f\n"}},
     /* Monte Carlo */ "(montecarlo) ", /* plot before step */ false,
     /* block chart */
     {5, 104, 300, 48,
      {0.33333333333333215, 0.11111111111111072, 0.03703703703703698, 0.012345679012345678, 0.004115226337448541, 0.0},
      2, 21, "(%d-block) ", "%2d:%5.3f ", false},
     /* self-consistent: none */ {0, 0, false, false, false}},
    /* de Bruijn */
    {{9, 27, 81, 243, 729, 2187},
     {"de Bruijn ring", "", "abc   - (1,x)", "ABC   - (all)", "defgh - (2,x)", "ijklmno (3,x)",
      "pqrstuvwx (4)", "123456 -diagram", "DEF  -  0*1*2*", "GHI  -  full n*", "+-   - pallette",
      "z  - clr screen", "<cr> - exit", ""}},
};

const WorkbenchSheet bench21Sheet = {
    /* header */
    {/* totalistic number */ {false, 3, 16, "  ", "%2d"},
     {"   r(rule), l(line), #nn(stored), g(graph), q(quit), t(prob),",
      "   x(rand rule), y(rand line), u(unit line), d(deBruijn)",
      "   wnn(Wolfram #), @nn(tot/rul), $nn(12 tot/rul), T(ed tot/rul)."}},
    /* probability */
    {ProbabilityFrame::Squares, /* frame on entry */ false, /* colon first */ false,
     /* panel help strip rows, strip y */ {3, 11, 3, 1, 2, 8, 21},
     /* help */
     {true,
      {"a       - a priori estimates",
       "m,M,g,G - sample evolution",
       "xyzwv   - selfconsistent probabilities",
       "xij     - iterated s-c probabilities",
       "t       - graph 2 block probabilities",
       "123456  - n-block bar charts",
       "+-      - change color pallette",
       "e       - 12 lines evolution",
       "/?(clear screen, show menu), <cr>(exit)"}},
     /* a priori */ {true, "%2d    - %5.2f\n", {"left  - %5.2f\n", "still - %5.2f\n", "right - %5.2f\n"}},
     /* Monte Carlo */ "(montecarlo) ", /* plot before step */ false,
     /* block chart */
     TwoStateBlockChart,
     /* self-consistent */ {5, 12, false, false, true}},
    /* de Bruijn */
    {{4, 8, 16, 32, 64, 128},
     {"de Bruijn ring", "", "abc   - (1,x)", "ABC   - (all)", "defgh - (2,x)", "ijklmno (3,x)",
      "pqrstuvwx (4)", "123456 -diagram", "DE   -  0*,1*", "FG   -  full n*", "+-   - pallette",
      "?/   - clr scrn", "<cr> - exit", ""}},
};

const WorkbenchSheet bench22Sheet = {
    /* header */
    {/* totalistic number */ {false, 5, 42, "      ", "(T-%2d)"},
     {"    r(rule), l(line), #nn(stored), g(graph), q(quit), t(prob),",
      "         x(rand rule), y(rand line), u(unit line), d(deBruijn)",
      "         @nn(tot/rule), $nn(12 tot/rules), T(ed tot/rule)."}},
    /* probability */
    {ProbabilityFrame::Squares, /* frame on entry */ false, /* colon first */ true,
     /* panel help strip rows, strip y */ {3, 11, 3, 1, 2, 8, 20},
     /* help */
     {true,
      {"a       - a priori estimates",
       "m,M,g,G - sample evolution",
       "xyz     - selfconsistent probabilities",
       "xij     - iterated s-c probabilities",
       "t       - graph 2 block probabilities",
       "123456  - n-block bar charts",
       "+-      - change color pallette",
       "e       - 12 lines evolution",
       "/?(clear screen, show menu), <cr>(exit)"}},
     /* a priori */
     {true, "%2d    - %5.2f\n",
      {"lleft - %5.2f\n", "left  - %5.2f\n", "still - %5.2f\n", "right - %5.2f\n", "rright- %5.2f\n"}},
     /* Monte Carlo */ "(montecarlo) ", /* plot before step */ false,
     /* block chart */
     TwoStateBlockChart,
     /* self-consistent */ {3, 25, true, true, false}},
    /* de Bruijn */
    {{16, 256, 32, 64, 128},
     {"de Bruijn ring", "", "ab   -  0*,1*", "AB   -  full n*", "cdefg - (1,x)", "CDEFG - (all)",
      "h.l.p - (2,x)", "12345 - diagram", "+-   - pallette", "?/   - clr scrn", "<cr> - exit", ""}},
};
// clang-format on
