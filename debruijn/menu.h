// The de Bruijn menu of the workbench programs (command d): the ring screen with its
// text window (rows 1..24, columns 0..14), the ring drawings and overlays, and the
// listing keys. Reads the rule and changes nothing of the rule or the line; returns on
// carriage return with palette 1 and text mode 3.
#pragma once

void deBruijnMenu();

// Graphics mode, palette 2, the compact rule line and the program's help lines.
void showRingScreen();
