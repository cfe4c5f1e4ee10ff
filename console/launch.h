// The entry of every program: reads the command line, chooses the window or the
// script host, runs the program and ends the run.
#pragma once

#include "frame.h"

struct ProgramEntry {
    const char* name;
    void (*run)();                // the program, from its start screen to its end
    FrameStateWriter writeState;  // the "state" block of its frames
    int states;                   // k, for --help
    int radius;                   // r, for --help
};

int runProgram(int argc, char** argv, const ProgramEntry& program);
