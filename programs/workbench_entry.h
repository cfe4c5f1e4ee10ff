// The main of a workbench program: its variant, its menus and the launcher.
#pragma once

#include "core/variant.h"

int workbenchMain(int argc, char** argv, ProgramId id);
