// The main of a compact program: its variant and the launcher.
#pragma once

#include "core/variant.h"

int compactMain(int argc, char** argv, ProgramId id);
