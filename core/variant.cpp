#include "variant.h"

// clang-format off
//   id                  name       k  r  n  entries tot stored marks  editor                  rule menu line help rows  number   blanked after start  r  l   dot    bench
// ORDER: ProgramId
const VariantParams variants[ProgramCount] = {
    {ProgramId::Bench41, "bench41", 4, 1, 3,  64,    10, 23,   true,  LineEditorKind::Grid,    3,   5,   9,   19,  3,  12, 56, {{3, 5}, {19, 24}}, 4, 3,  true,  true},
    {ProgramId::Bench31, "bench31", 3, 1, 3,  27,     7, 19,   true,  LineEditorKind::Grid,    3,   5,   9,   19,  3,  12, 56, {{3, 5}, {19, 24}}, 4, 3,  true,  true},
    {ProgramId::Bench21, "bench21", 2, 1, 3,   8,     4,  7,   false, LineEditorKind::Cursor,  3,   5,   9,   19,  6,   1, 40, {{3, 5}, {19, 24}}, 4, 3,  false, true},
    {ProgramId::Bench22, "bench22", 2, 2, 5,  32,     6,  7,   false, LineEditorKind::Cursor,  5,   7,  11,   19,  6,   1, 40, {{0, 5}, {19, 24}}, 7, 7,  false, true},
    {ProgramId::View23,  "view23",  2, 3, 7, 128,     8, 14,   false, LineEditorKind::Cursor,  3,   5,   9,   19,  6,   1, 40, {{3, 5}, {19, 24}}, 4, 3,  false, false},
    {ProgramId::View22,  "view22",  2, 2, 5,  32,     6,  8,   false, LineEditorKind::Cursor,  3,   5,   9,   19,  6,   1, 40, {{3, 5}, {19, 24}}, 4, 3,  false, false},
    {ProgramId::View42,  "view42",  4, 2, 5,   0,    16, 90,   false, LineEditorKind::Cursor,  1,   3,   6,   16,  6,   1, 30, {{3, 4}, {16, 21}}, 4, 3,  false, false},
    {ProgramId::View43,  "view43",  4, 3, 7,   0,    22, 18,   false, LineEditorKind::Cursor,  1,   3,   6,   16,  6,   1, 30, {{3, 4}, {16, 21}}, 4, 3,  false, false},
    {ProgramId::View33,  "view33",  3, 3, 7,   0,    15, 10,   false, LineEditorKind::Cursor,  1,   3,   6,   16,  6,   1, 30, {{3, 4}, {16, 21}}, 4, 3,  false, false},
    {ProgramId::View32,  "view32",  3, 2, 5,   0,    11, 17,   false, LineEditorKind::Cursor,  1,   3,   6,   16,  6,   1, 30, {{3, 4}, {16, 21}}, 4, 3,  false, false},
};
// clang-format on

static const VariantParams* current = &variants[2];

const VariantParams& variant() { return *current; }

void selectVariant(ProgramId id) { current = &variants[static_cast<int>(id)]; }
