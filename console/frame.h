// Frames: the whole visible screen and the program's chief tables at one moment, as
// text (the format of the README's "Frames").
#pragma once

#include <cstddef>
#include <string>

// The program's tables for the "state" block: the lines from "rule" up to but not
// including "seed", each ending in a line feed. Registered by the program.
using FrameStateWriter = void (*)(std::string& out);
void setFrameStateWriter(FrameStateWriter writer);

// Frame `number` as text, given to `sink` in pieces of a few kilobytes, in order.
using FrameSink = void (*)(const char* text, std::size_t size, void* context);
void writeFrameText(int number, FrameSink sink, void* context);
