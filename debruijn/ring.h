// De Bruijn diagrams drawn on a ring: n positions equally spaced on a circle centred on
// pixel (row 99, column 219), every edge a chord from the inner circle (radius 0.455) at
// its source to the outer circle (radius 0.475) at its target, so an edge's direction
// shows by which end reaches the outer circle. Position 0 lies just left of the bottom
// and the positions run clockwise. Position indices are never reduced: v and v + n
// land on the same angle.
#pragma once

#include "core/step.h"

// Unit coordinates: X to the right, Y upwards.
struct UnitPoint {
    double x;
    double y;
};

UnitPoint ringSourcePoint(int n, int position);
UnitPoint ringTargetPoint(int n, int position);

// Moves the pen to the point; with colour > 0 draws the line from the old pen there
// (both ends included; nothing at all when the point converts to the pen's pixel).
void plotTo(double x, double y, int colour);

// The n m chords from position u to target position u m + c, c = 0 .. m - 1: with
// n = k^L and m = k the de Bruijn diagram of blocks of L cells.
void drawRing(int n, int m, int colour);
void drawEdge(int n, int from, int to, int colour);

// drawEdge for the highlights of a listing, which draw the same few lines of a small
// ring thousands of times: a line whose end pixels were already drawn in this colour
// since forgetHighlights only moves the pen and draws again its pixels in the page
// prompt's cells, the only ones written between highlights. Whoever draws anything
// else over the ring (a scroll, a new screen) calls forgetHighlights.
void highlightEdge(int n, int from, int to, int colour);
// highlightEdge of the chords from[i] to to[i], i = 0 .. count - 1, in that order.
void highlightEdges(int n, const int* from, const int* to, int count, int colour);
void forgetHighlights();

// On the ring of the rule's own diagram (n = k^(2r)): the neighbourhoods whose next
// state is `state`, and those whose next state equals their own cell t (0 = leftmost).
void drawImageOverlay(int n, const StepRule& rule, int state, int colour);
void drawShiftOverlay(int n, const StepRule& rule, int t, int colour);
