// The evolution engine: one generation of a ring of cells under a rule given as its
// table of next states. Pure calculation: everything it computes from is an argument.
#pragma once

#include <cstdint>
#include <vector>

// A rule of k states and radius r (neighbourhoods of 2r + 1 cells), complete or by
// sums. `next` holds the next state of every neighbourhood, numbered by its cells read
// as a base-k number with the leftmost cell most significant (k^(2r+1) entries), or,
// for a rule by sums, of every sum of the cells ((k - 1)(2r + 1) + 1 entries); every
// entry is a state 0..k-1. `pairs` and `bytePairs` are the step's own tables of two
// next states per look-up, `byteQuads` of four, all derived from `next` (empty where
// the step works one cell, or two cells, at a time, and where the vector step of
// `shuffles` serves every line: see addPortableStepTables).
struct StepRule {
    int k = 2;
    int r = 1;
    bool bySum = false;
    std::vector<std::int16_t> next;
    std::vector<std::uint32_t> pairs;
    // The same pairs as two bytes, for lines of byte cells.
    std::vector<std::uint16_t> bytePairs;
    // Four next states as four bytes, in the order of the cells, per look-up of the
    // 2r + 4 cells that cover four neighbourhoods (rules whose table stays small).
    std::vector<std::uint32_t> byteQuads;
    // The table the vector step (x86, WebAssembly) looks up 16 cells at once in, 16
    // entries a register: `next` as bytes, zero-padded to a multiple of 16 entries, or, for
    // complete two-state rules of 32 entries and more, `next` as bits (entry e bit
    // e % 8 of byte e / 8, the rest of the 16 bytes 0), or, for complete four-state
    // rules of r = 1, `next` as two bits an entry (entry e's low bit at bit e % 4 of
    // byte e / 4, its high bit at bit 4 + e % 4). Empty where that step does not apply.
    std::vector<std::uint8_t> shuffles;
};

// Entries of `next` for such a rule.
int stepRuleEntries(int k, int r, bool bySum);

// The rule from its ASCII digits, one per entry in the order of `next`; a digit that is
// not a state 0..k-1 reads as 0.
StepRule makeStepRule(int k, int r, const char* digits, bool bySum);
// The rule from its next states, one per entry; a value outside 0..k-1 reads as 0.
StepRule stepRuleFromStates(int k, int r, const std::int16_t* states, bool bySum);

// Adds to a rule the tables of the step without vectors (`pairs`, `bytePairs`,
// `byteQuads`), which stepRuleFromStates leaves out where this processor's vector step
// serves the rule, as no step then reads them: for comparing the steps on one
// processor (stepLineBytesWith(rule, cells, 0) gives the same generation without them,
// one look-up per cell).
void addPortableStepTables(StepRule& rule);

// The next state of neighbourhood `index` (numbered as in `next`), for either kind.
int neighbourhoodNext(const StepRule& rule, int index);

// The ring of `length` cells becomes its next generation: every cell at once, the
// ends neighbours of each other, cells outside 0..k-1 read as 0. Rings of 320 cells
// (the line of every program) take the vector step of stepLineBytes where the
// processor and the rule have one, else the paired look-up where the rule has
// `pairs`; other lengths and rules one look-up per cell.
void stepRing(const StepRule& rule, std::int16_t* cells, int length);

// stepRing of the line of every program (LineCells cells), one byte per cell: the
// same next generation, with no conversion of the cells on the way, for screens that
// draw every generation from the bytes.
void stepLineBytes(const StepRule& rule, std::uint8_t* cells);

// stepLineBytes of a line whose every cell is a state 0..k-1 (as is every line a step
// wrote): the same next generation, without the pass that reads other values as 0.
void stepLineStates(const StepRule& rule, std::uint8_t* cells);

// stepLineBytes with vector registers of at most `vectorBytes` bytes: 32 (x86 AVX2),
// 16 (x86 SSSE3, or WebAssembly's 128-bit vectors in the browser) or 0 (none: the step
// of every other processor), each only where the processor has it; stepLineBytes
// takes the widest. Every width gives the same generation.
void stepLineBytesWith(const StepRule& rule, std::uint8_t* cells, int vectorBytes);
