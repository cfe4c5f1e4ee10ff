// The undocumented keys B, E, L, R and S of the two-state compact programs: each
// reads two or three state keys (not shown) and sets a few rule entries from them.
// A following key that is not a state digit makes the command do nothing.
#pragma once

void compactSetB();  // B a b: view23 entries 2a+b, +16, +32 := a; view22 2a+b, +4, +8 := a
void compactSetE();  // E d b: entries 4d+2b, +1, +2 := b
void compactSetL();  // L g f e: entry 4g+2f+e := e
void compactSetR();  // R o h x: entry 4o+2h+x := o
void compactSetS();  // S t r x: entry 4t+2r+x := r
