// The probability menu of the workbench programs (command t).
#pragma once

void probabilityMenu();
