/*
 * Runs a one-dimensional cellular automaton on a ring: startPlainPeer must fill the table and line
 * before runPlainPeer steps them.
 */
#include "plain_peer.h"

void startPlainPeer(PlainPeer& peer, int wolframNumber, unsigned seed)
{
    // Bit e becomes entry e: 110 is binary 01101110, so entries 1, 2, 3, 5 and 6 are 1.
    for (int e = 0; e < 8; ++e)
        peer.table[e] = (wolframNumber >> e) & 1;
    for (int i = 0; i < PlainPeerCells; ++i) {
        seed = seed * 1103515245u + 12345u;
        peer.cells[i] = static_cast<int>(seed >> 16) & 1;
    }
    peer.line = peer.cells;
    peer.other = peer.next;
}

void runPlainPeer(PlainPeer& peer, int generations)
{
    constexpr int k = 2;
    constexpr int r = 1;
    for (int g = 0; g < generations; ++g) {
        for (int i = 0; i < PlainPeerCells; ++i) {
            int index = 0;
            // Adding PlainPeerCells keeps the remainder non-negative: cell 0's left neighbour is
            // (0 - 1 + 320) % 320 = 319.
            for (int j = -r; j <= r; ++j)
                index = index * k + peer.line[(i + j + PlainPeerCells) % PlainPeerCells];
            peer.other[i] = peer.table[index];
        }
        int* swap = peer.line;
        peer.line = peer.other;
        peer.other = swap;
    }
}
