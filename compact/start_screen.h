// The start screen of the compact programs.
#pragma once

// Text mode, then the lines of the running program's start screen.
void drawCompactStartScreen();
