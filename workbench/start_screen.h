// The start screen of the workbench programs.
#pragma once

void drawStartScreen();
