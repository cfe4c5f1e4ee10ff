// The plain peer: the step a programmer writes first, the unit of the speed targets.
// One generation of a ring of 320 cells with k = 2, r = 1: for each cell the
// neighbourhood index is built from scratch with a modulo per neighbour and looked up
// in the rule table; then the lines swap. Built -O2 on its own (bench/CMakeLists.txt),
// so the compiler's extra effort on the rest does not reach it.
#pragma once

#include <cstdint>

constexpr int PlainPeerCells = 320;

struct PlainPeer {
    int table[8] = {};
    int cells[PlainPeerCells] = {};
    int next[PlainPeerCells] = {};
    int* line = cells;
    int* other = next;
};

// The rule's table from its Wolfram number and a first line from `seed`.
void startPlainPeer(PlainPeer& peer, int wolframNumber, unsigned seed);
// `generations` generations of the ring.
void runPlainPeer(PlainPeer& peer, int generations);
