/*
 * Appends the shared core tables to the caller's string as labelled text rows, with the row
 * lengths taken from the running variant.
 */
#include "frame_state.h"

#include "tables.h"
#include "variant.h"

static void appendDigits(std::string& out, const char* label, const char* digits, int count)
{
    out += label;
    out.append(digits, static_cast<size_t>(count));
    out += '\n';
}

void writeCoreState(std::string& out)
{
    const VariantParams& v = variant();
    if (v.entries > 0)
        appendDigits(out, "rule ", core.ruleTable, v.entries);
    else
        out += "rule -\n";
    appendDigits(out, "totalistic ", core.totalisticRule, v.totalisticDigits);
    out += "line ";
    for (int i = 0; i < LineCells; ++i) {
        const int cell = core.cellLine[i];
        // A state outside 0..9 prints as '?', so each cell still takes exactly one character.
        out += static_cast<char>(cell >= 0 && cell <= 9 ? '0' + cell : '?');
    }
    out += '\n';
    if (v.hasMarks) {
        out += "marks ";
        // Blank marks print as '.', which keeps column e of this row on entry e.
        for (int e = 0; e < v.entries; ++e)
            out += core.ruleMarks[e] == BlankMark ? '.' : core.ruleMarks[e];
        out += '\n';
    }
}
