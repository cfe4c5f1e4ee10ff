// The parts of a program's sheet, grouped by the screen that reads them. A program's
// row of `variants` (core/variant.cpp) holds one of each; the workbench programs add a
// WorkbenchSheet (core/sheet_workbench.cpp) for the screens only they have. Nothing
// outside the sheet asks which program is running: it reads the field that says how.
#pragma once

// How writeCompactRule packs core.ruleTable into row 0 of the evolution screen.
enum class RulePacking {
    Digits,      // the digits as they are (the totalistic digits where there is no core.ruleTable)
    TwoPerHex,   // entries 2m, 2m + 1 as the hex digit e0 + 4 e1
    FourPerHex,  // entries 4m .. 4m + 3 as the bits of a hex digit, the first lowest
};

struct EvolutionSheet {
    const char* headerLead;  // before the rule on row 0: "Rule: " or ":"
    RulePacking packing;
    bool wolframNumber;    // the Wolfram number at column 28 of row 0, here and in the probability menu
    const char* question;  // the prompt after an evolution, at (0, 0) ...
    int choicesColumn;     // ... and the column of its "y/n/cr"
};

struct NumberDisplaySheet {
    int row, column;     // the rule-number display
    const char* format;  // of the number shown there
    bool secondDisplay;  // a second display on the row below, blanked with the first
};

struct LineEditorSheet {
    const char* firstHelpLine;
    bool checkKeys;  // the grid editor's c, C and q
};

// Where the totalistic editor (command T) stands and how it behaves. The sum header's
// labels stand over the sums of the uniform neighbourhoods; the digits start six
// columns right of `column`, on the row below the sum header.
struct TotalisticEditorSheet {
    const char* title;      // the row above the sum header, or nullptr
    const char* sumHeader;  // nullptr: the program has no totalistic editor
    int sumRow;
    int column;
    int typedAttribute;    // of a typed digit
    bool randomFill;       // x fills all digits at random
    bool showNumberAfter;  // command T shows the number in the rule-number display
};

struct RuleCommandsSheet {
    // Random complete rules: 0 takes base-k digits from one random value until it is
    // used up; otherwise a fresh value is drawn before every entry whose index has none
    // of these bits set, and its bits are taken from the lowest up.
    int randomDrawMask;
    int stride;  // B (compact two-state programs) sets the entries 2a + b + j * stride, j = 0, 1, 2
    // u of the totalistic compact programs: the states of cells 80, 160 and 240 on a
    // zero line (the other programs' unit line has state 1 only).
    int unitLineStates[3];
};

// The start screen's program lines. The workbench programs write `rule` on row 10 and
// `secondRule` (if any) on row 12; the compact programs `rule` alone.
struct StartScreenSheet {
    const char* banner;      // row 4
    const char* states;      // row 6
    const char* neighbours;  // row 8
    const char* rule;
    const char* secondRule;
    const char* pressKey;  // the last line
};

// The stored rules, numbered from 1: VariantParams::storedRules of them, rule m at
// rules[m - 1], each `width` characters.
struct RuleCatalogue {
    const char* const* rules;
    int width;
};

// The totalistic number of the workbench header (command r), where the rule is totalistic.
struct TotalisticNumberSheet {
    bool inRuleNumberDisplay;  // shown with showRuleNumber; the fields below unused
    int row, column;
    const char* blank;   // written first, whether or not the rule is totalistic
    const char* format;  // takes the number
};

struct HeaderSheet {
    TotalisticNumberSheet totalisticNumber;
    const char* menuLines[3];  // from the menu row down
};

// The frame the probability screen plots a distribution into.
enum class ProbabilityFrame {
    Simplex,   // the tetrahedron of four-state distributions, two views
    Triangle,  // the triangle of three-state distributions
    Squares,   // unit squares of chosen densities (two states)
};

struct ProbabilityLayout {
    int panelTop, panelBottom;            // text rows of the panel
    int helpRow;                          // first help line
    int stripClearTop, stripClearBottom;  // text rows the lines evolution clears
    int stripFirstY, stripLastY;          // pixel rows it draws, one generation each
};

constexpr int ProbabilityHelpLines = 9;

struct ProbabilityHelp {
    bool clearsPanel;  // else the menu has cleared it
    const char* lines[ProbabilityHelpLines];
};

constexpr int MaxAPrioriCells = 5;

struct APrioriTexts {
    bool clearsPanel;       // else the menu has cleared it
    const char* stateLine;  // printed with the state and its fraction
    // The shift lines from the rightmost cell to the leftmost: a new state equal to
    // the right neighbour moves a pattern left.
    const char* shiftLines[MaxAPrioriCells];
};

struct BlockChartLayout {
    int orders;
    int y0, scale, maxGenerations;
    double initial[6];  // the uniform block probability as stored, order 1..6
    int testedStates;   // order 1 stops when one of states 0..testedStates-1 falls to 0.001
    int resultRow;
    const char* label;        // takes the order
    const char* stateFormat;  // takes the state and its probability
    bool pairLine;            // the marginal of the first two cells on the next row
};

struct SelfConsistentLayout {
    int generations;         // keys x .. v available: g = 1 .. generations
    int counts;              // entries of BlockImageCounts the program keeps
    bool diagonalToCorner;   // the dotted diagonal includes d = n
    bool accumulateColumns;  // the curve's p grows by 1/n per column instead of i / n
    bool iteratedFrame;      // keys i and j redraw the square's frame
};

struct ProbabilitySheet {
    ProbabilityFrame frame;
    bool frameOnEntry;  // the frame is drawn once when the menu opens
    bool colonFirst;    // ":" in the prompt colour before the rule on row 0
    ProbabilityLayout layout;
    ProbabilityHelp help;
    APrioriTexts aPriori;
    const char* monteCarloLabel;  // before the frequencies of key m
    bool plotBeforeStep;          // keys g, G plot the line before each step, else after it
    BlockChartLayout blockChart;
    SelfConsistentLayout selfConsistent;  // generations 0: no such curves
};

constexpr int MaxRingKeys = 6;
constexpr int MaxDeBruijnHelpLines = 16;

struct DeBruijnSheet {
    int ringSizes[MaxRingKeys];              // for the keys 1, 2, ...
    const char* help[MaxDeBruijnHelpLines];  // each printed with a new line; nullptr ends
};

struct WorkbenchSheet {
    HeaderSheet header;
    ProbabilitySheet probability;
    DeBruijnSheet deBruijn;
};

// ORDER: ProgramId (the workbench programs lead the list)
extern const WorkbenchSheet bench41Sheet, bench31Sheet, bench21Sheet, bench22Sheet;

// The stored-rule texts of core/sheet_catalogues.cpp.
extern const char* const bench41Rules[];
extern const char* const bench31Rules[];
extern const char* const bench21Rules[];
extern const char* const bench22Rules[];
extern const char* const view23Rules[];
extern const char* const view22Rules[];
extern const char* const view42Rules[];
extern const char* const view43Rules[];
extern const char* const view33Rules[];
extern const char* const view32Rules[];
