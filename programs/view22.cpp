/*
 * Starts the compact launcher with View22 as the selected program.
 */
#include "compact_entry.h"

int main(int argc, char** argv) { return compactMain(argc, argv, ProgramId::View22); }
