/*
 * Selects the variant before launching, because the launch record is filled from variant().
 */
#include "compact_entry.h"

#include "compact/compact.h"
#include "console/launch.h"
#include "core/frame_state.h"

int compactMain(int argc, char** argv, ProgramId id)
{
    selectVariant(id);
    return runProgram(argc, argv, {variant().name, runCompact, writeCoreState, variant().k, variant().r});
}
