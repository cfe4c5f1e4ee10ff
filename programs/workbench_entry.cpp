/*
 * Launches a workbench program with the probability and de Bruijn menus; the variant is selected
 * first because the launch record reads it.
 */
#include "workbench_entry.h"

#include "console/launch.h"
#include "core/frame_state.h"
#include "workbench/workbench.h"
#include "debruijn/menu.h"
#include "probability/menu.h"

static void runSelected() { runWorkbench({probabilityMenu, deBruijnMenu}); }

int workbenchMain(int argc, char** argv, ProgramId id)
{
    selectVariant(id);
    return runProgram(argc, argv, {variant().name, runSelected, writeCoreState, variant().k, variant().r});
}
