// What a search looks for, and the marking that selects its subdiagram: the words whose
// image under the rule is the target. Pure calculation over a rule given as integers
// indexed by neighbourhood (left cell most significant).
#pragma once

#include <cstdint>

#include "diagram.h"

// Precursors of the uniform configuration of `state`, or the configurations that after
// `period` generations reappear moved by `shift` cells: each cell then holds what the
// cell `shift` places to its right held (shift < 0: to its left).
struct Search {
    enum class Kind { Precursors, Period } kind = Kind::Period;
    int state = 0;
    int period = 1;
    int shift = 0;
};

inline Search precursorSearch(int state) { return Search{Search::Kind::Precursors, state, 1, 0}; }
inline Search periodSearch(int period, int shift) { return Search{Search::Kind::Period, 0, period, shift}; }

// Generations the image spans: 1 for precursors.
inline int searchPeriod(const Search& s) { return s.kind == Search::Kind::Precursors ? 1 : s.period; }
// Cells of a search word at radius r: 2 p r + 1.
inline int searchWordLength(const Search& s, int r) { return 2 * searchPeriod(s) * r + 1; }

// The single cell left after `generations` applications of the rule to the word's
// windows of 2r + 1 cells (the word has 2 r generations + 1 cells).
int wordImage(const SearchDiagram& d, int word, int r, int generations, const std::int16_t* rule);

// Sets every word's mark to 'Y' when its image equals the search's target (the state,
// or the word's cell shift + p r), 'N' otherwise.
void markSearchWords(EdgeMarks& marks, const Search& search, int r, const std::int16_t* rule);
