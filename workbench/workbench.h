// The workbench programs (bench41, bench31, bench21, bench22): start-up, the start
// screen and the command loop on the text screen.
#pragma once

#include "core/variant.h"

// The analysis menus, which live outside the core; the program's main supplies them.
struct WorkbenchMenus {
    void (*probability)();
    void (*deBruijn)();
};

void runWorkbench(const WorkbenchMenus& menus);
