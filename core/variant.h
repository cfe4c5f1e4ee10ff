// The constants that make one program of the family: its states k, its radius r and
// where its text screen puts things. Each program's main selects its row of
// `variants`; everything else reads `variant()`.
#pragma once

enum class ProgramId { Bench41, Bench31, Bench21, Bench22, View23, View22, View42, View43, View33, View32 };

enum class LineEditorKind { Grid, Cursor };

// The number of programs: every table with a row per program has this many rows, in
// ProgramId order, and carries the tag "ORDER: ProgramId".
constexpr int ProgramCount = 10;

struct RowSpan {
    int top, bottom;
};

struct VariantParams {
    ProgramId id;
    const char* name;
    int k;
    int r;
    int n;                 // cells in a neighbourhood, 2r + 1
    int entries;           // complete-rule entries k^n; 0 where only a totalistic rule is held
    int totalisticDigits;  // (k - 1) n + 1
    int storedRules;
    bool hasMarks;         // RuleMarks, the rule stack and the grid editor
    LineEditorKind lineEditor;
    // Text-screen layout.
    int ruleRow;           // the "Rule: " row; the index rows stand above it
    int menuRow;           // first of the menu rows
    int lineRow;           // first of the 8 line rows
    int helpRow;           // first of the line-editor help rows
    int helpRows;
    int numberRow, numberColumn;  // rule-number display
    RowSpan startBlank[2];  // rows blanked in cyan after the start screen
    int rowAfterRule;       // where the cursor rests after r and @nn
    int rowAfterLine;       // where the cursor rests after l
    bool zeroAsDot;        // the plain line display writes '.' for state 0
    bool workbench;
};

extern const VariantParams variants[ProgramCount];

const VariantParams& variant();
void selectVariant(ProgramId id);

inline bool isProgram(ProgramId id) { return variant().id == id; }

// A key that is the digit of a state 0..k-1 of the running program.
inline bool isStateKey(int key) { return key >= '0' && key < '0' + variant().k; }

// A set of programs: the command tables name on each row the programs that have it.
struct ProgramSet {
    unsigned bits;
    constexpr ProgramSet operator|(ProgramSet other) const { return {bits | other.bits}; }
    bool hasRunning() const { return bits >> static_cast<int>(variant().id) & 1u; }
};
namespace ProgramSets {
constexpr ProgramSet of(ProgramId id) { return {1u << static_cast<int>(id)}; }
constexpr ProgramSet Bench41 = of(ProgramId::Bench41), Bench31 = of(ProgramId::Bench31),
                     Bench21 = of(ProgramId::Bench21), Bench22 = of(ProgramId::Bench22);
constexpr ProgramSet Workbench = Bench41 | Bench31 | Bench21 | Bench22;
constexpr ProgramSet TwoStateCompact = of(ProgramId::View23) | of(ProgramId::View22);
constexpr ProgramSet TotalisticCompact =
    of(ProgramId::View42) | of(ProgramId::View43) | of(ProgramId::View33) | of(ProgramId::View32);
constexpr ProgramSet All = Workbench | TwoStateCompact | TotalisticCompact;
} // namespace ProgramSets
