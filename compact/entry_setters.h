// The undocumented keys B, E, L, R and S of the two-state compact programs: each
// reads two or three state keys (not shown) and sets a few rule entries from them.
// A following key that is not a state digit makes the command do nothing.
#pragma once

void compactSetB();  // B a b: view23 entries 2a+b, +16, +32 := a; view22 2a+b, +4, +8 := a
void compactSetE();  // E d b: entries 4d+2b, +1, +2 := b
// L g f e, R o h x, S t r x: entry 4a+2b+c of the keys a b c := the key at `takes`
// (L: 2, so e; R: 0, so o; S: 1, so r).
void compactSetOneEntry(int takes);
