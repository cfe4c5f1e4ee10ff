/*
 * Starts the workbench launcher with Bench21 as the selected program.
 */
#include "workbench_entry.h"

int main(int argc, char** argv) { return workbenchMain(argc, argv, ProgramId::Bench21); }
