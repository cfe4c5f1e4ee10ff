// The sheet of each program: its states k, its radius r and everything else that
// differs between the programs, one named field for each fact (the parts are in
// sheet.h). Each program's main selects its row of `variants`; everything else reads
// `variant()`, and no code outside the sheet and the launcher asks which program runs.
#pragma once

#include "sheet.h"

enum class ProgramId { Bench41, Bench31, Bench21, Bench22, View23, View22, View42, View43, View33, View32 };

// The number of programs: every table with a row per program has this many rows, in
// ProgramId order, and carries the tag "ORDER: ProgramId".
constexpr int ProgramCount = 10;
// The workbench programs lead the list; the tables parallel to them alone have this
// many rows, in ProgramId order, and also carry the tag.
constexpr int WorkbenchCount = 4;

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
    bool hasMarks;  // core.ruleMarks, the rule stack and the grid editor (else the cursor editor)
    // Text-screen layout.
    int ruleRow;  // the "Rule: " row; the index rows stand above it
    int menuRow;  // first of the menu rows
    int lineRow;  // first of the 8 line rows
    int helpRow;  // first of the line-editor help rows
    int helpRows;
    RowSpan startBlank[2];  // rows blanked in cyan after the start screen
    int rowAfterRule;       // where the cursor rests after r and @nn
    int rowAfterLine;       // where the cursor rests after l
    bool zeroAsDot;         // the plain line display writes '.' for state 0
    NumberDisplaySheet number;
    EvolutionSheet evolution;
    LineEditorSheet lineEditor;
    TotalisticEditorSheet totalisticEditor;
    RuleCommandsSheet ruleCommands;
    StartScreenSheet startScreen;
    RuleCatalogue catalogue;
    const WorkbenchSheet* workbench;  // the workbench programs' own screens; nullptr in the compact programs
};

extern const VariantParams variants[ProgramCount];

const VariantParams& variant();
void selectVariant(ProgramId id);

// The running program's sheet of the workbench screens. Only those screens call it,
// and only the workbench programs reach them.
inline const WorkbenchSheet& workbenchSheet() { return *variant().workbench; }

// The running workbench program's row in a table sized WorkbenchCount: its place in
// the program list, which the workbench programs lead. -1 in the compact programs.
inline int workbenchRow() { return variant().workbench ? static_cast<int>(variant().id) : -1; }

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
}  // namespace ProgramSets
