// Frames: the whole visible screen and the program's chief tables at one moment, as
// text (the format of the README's "Frames").
#pragma once

#include <string>

// The program's tables for the "state" block: the lines from "rule" up to but not
// including "seed", each ending in a line feed. Registered by the program.
using FrameStateWriter = void (*)(std::string& out);
void setFrameStateWriter(FrameStateWriter writer);

std::string frameText(int number);
