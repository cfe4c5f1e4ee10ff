// Runs a program headless with a key script and returns its frames, parsed.
#pragma once

#include <map>
#include <string>
#include <vector>

struct Frame {
    int number = 0;
    int mode = 0;
    int palette = 0;
    int cursorRow = 0;
    int cursorColumn = 0;
    std::vector<std::string> text;             // 25 lines
    std::vector<std::string> colour;           // 25 lines
    std::vector<std::string> pixels;           // 200 lines in mode 4
    std::map<std::string, std::string> state;  // rule, totalistic, line, marks, seed

    // Text row `row` from `column`, `length` characters.
    std::string textAt(int row, int column, int length) const { return text.at(row).substr(column, length); }
    char colourAt(int row, int column) const { return colour.at(row).at(column); }
    int pixel(int row, int column) const { return pixels.at(row).at(column) - '0'; }
};

struct RunResult {
    int status = -1;
    std::string errors;  // standard error
    std::vector<Frame> frames;
};

// Runs build/PROGRAM --headless --keys KEYS --dump (a temporary file) plus `extra`
// arguments, and parses the frames it wrote.
RunResult runProgram(const std::string& program, const std::string& keys, const std::vector<std::string>& extra = {});
// The same with the arguments given in full (no --keys or --dump added); frames are
// read from `dumpPath` when it is not empty.
RunResult runProgramWith(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& dumpPath = "");

std::vector<Frame> parseFrames(const std::string& text);
std::string programPath(const std::string& program);
// NAME in the test process's own scratch directory, which is removed with all it holds
// when the process ends.
std::string scratchPath(const std::string& name);
