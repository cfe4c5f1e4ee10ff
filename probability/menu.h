// The probability menu of the workbench programs (command t): a modal loop on the
// graphics screen that runs the analyses on the current rule and line until carriage
// return, then leaves palette 1 and text mode 3 for the command loop to redraw.
#pragma once

void probabilityMenu();
