// The colours of the probability graphs: the sign of a change of probability, and
// seven bands of displacement shown with four colours by dithering every second band
// on the parity of the lattice index.
#pragma once

// Seven ascending thresholds T1 ... T7.
struct BandTable {
    double t[7];
};
extern const BandTable bandTableA;  // bench41, bench31
extern const BandTable bandTableB;  // bench21, bench22

// 1 for x > 0.01, 2 for x < -0.01, 3 in between (both ends included).
int signColour(double x);

// Every test is a strict less-than, so a value on a threshold takes the higher band.
int bandColour(double x, int t, const BandTable& table);
