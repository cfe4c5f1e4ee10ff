/*
 * Lets the user move over the displayed line and overwrite cells of core.cellLine directly, so
 * there is no way to cancel an edit. Each pass of the loop clamps the position, places the cursor,
 * reads one key and redraws the row the key was typed on. The help rows are written before the
 * loop and blanked after it.
 */
#include "line_editors.h"

#include <cstring>

#include "console/console.h"
#include "line.h"
#include "tables.h"
#include "variant.h"

namespace {

// The first help line plus the five of cursorHelp; a longer list would leave rows behind on exit.
constexpr int HelpRowsBlanked = 6;
constexpr int HelpLastColumn = 70;

const char* const cursorHelp[] = {
    "move cursor with n(north), s(south), e(east), w(west), or",
    "with keyboard arrows. Space, backspace move right and left.",
    "( seeks left margin, < absolutely, { up one line, [ down one line",
    ") seeks right margin, > absolutely, } up one line, ] down one line",
    "carriage return exits",
};

}  // namespace

void writeLineEditorHelp(const char* const* rest, int count)
{
    const int row = variant().helpRow;
    putStringAt(row, 0, variant().lineEditor.firstHelpLine);
    for (int t = 0; t < count; ++t) {
        putStringAt(row + 1 + t, 0, rest[t]);
    }
}

void blankLineEditorHelp()
{
    const int row = variant().helpRow;
    clearWindow(row, 0, row + HelpRowsBlanked - 1, HelpLastColumn, 0, 3);
}


void editLineCursor()
{
    showingScreen(HelpScreen::CursorEditor);
    const VariantParams& v = variant();
    writeLineEditorHelp(cursorHelp, sizeof cursorHelp / sizeof cursorHelp[0]);
    int i = 4, j = 1;
    for (;;) {
        // Clamping here lets the key cases below step past an edge freely. A digit typed in column
        // 40 sets j to 41, which returns to 40, so typing does not run on into the next row.
        j = clampTo(j, 1, LineRowCells);
        i = clampTo(i, 1, LineDisplayRows);
        // The key may change i, but the cell it writes lies on this row, so the redraw needs the
        // old value.
        const int r0 = i;
        setCursor(v.lineRow + i - 1, j - 1);
        const KeyCode key = readKey();
        if (key == KeyReturn)
            break;
        if (isStateKey(key)) {
            // Both positions are 1-based: row 4, column 1 is cell 40 * 3 + 0 = 120.
            core.cellLine[LineRowCells * (i - 1) + (j - 1)] = static_cast<std::int16_t>(key - '0');
            ++j;
        } else {
            // clang-format off
            switch (key) {
            case KeyUp: case CtrlK: case 'n': --i; break;
            case KeyDown: case CtrlJ: case 's': ++i; break;
            case KeyRight: case CtrlL: case ' ': case 'e': ++j; break;
            case KeyLeft: case KeyBackspace: case 'w': --j; break;
            case '(': j = 1; break;
            case ')': j = LineRowCells; break;
            case '<': i = 1; j = 1; break;
            case '>': i = LineDisplayRows; j = LineRowCells; break;
            case '{': --i; j = 1; break;
            case '}': --i; j = LineRowCells; break;
            case '[': ++i; j = 1; break;
            case ']': ++i; j = LineRowCells; break;
            default: break;
            }
            // clang-format on
        }
        drawLineRow(r0 - 1);
    }
    blankLineEditorHelp();
}
