// The evolution screens: the evolution screen, the prompt after g, the one-step
// command and the phase plot, and the compact rule line they show.
#pragma once

// The rule as one line of characters at the cursor, by teletype in colour 1, packed
// as EvolutionSheet::packing says: bench41 two entries per hexadecimal digit, view23
// four; the others their digits (the totalistic-only programs their totalistic digits).
void writeCompactRule();
// Where EvolutionSheet::wolframNumber asks for it, the Wolfram number at (0, 28).
void writeWolframNumber();

// One screen of 192 generations from the current line; a key stops it (the key is
// read and discarded). The line is left at the generation after the last row drawn.
void showEvolutionScreen();

// Command g: screens and the "y/n/cr" prompt. Returns false when the user ends the
// program with n; otherwise the screen is back in text mode.
bool evolutionPrompt();

// Command ".": one generation and the line display.
void stepOnce();

// Command "," (bench41, bench31).
void phasePlot();

// The phase point of the line on a square of side `side`.
void phasePoint(int side, int& row, int& column);
