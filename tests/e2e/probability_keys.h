// Key scripts that set a rule before entering the probability menu, and runs that
// end in the menu.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

inline std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The rule editor from entry 0: every digit sets one entry and moves right.
inline std::string ruleKeys(const std::string& digits) { return "r" + digits + "{cr}"; }

// New state = centre cell, and new state = rightmost cell, per program.
inline std::string identityRule(const std::string& program)
{
    if (program == "bench41")
        return ruleKeys(repeated("0000111122223333", 4));
    if (program == "bench31")
        return ruleKeys(repeated("000111222", 3));
    if (program == "bench21")
        return ruleKeys("00110011");
    return ruleKeys(repeated("00001111", 4));
}

inline std::string shiftRule(const std::string& program)
{
    if (program == "bench41")
        return ruleKeys(repeated("0123", 16));
    if (program == "bench31")
        return ruleKeys(repeated("012", 9));
    return ruleKeys(repeated("01", program == "bench21" ? 4 : 16));
}

// Totalistic rule 0: every entry 0.
inline std::string zeroRule() { return "@0{cr}"; }

// Every frame of a run that must end normally.
inline std::vector<Frame> menuFrames(const std::string& program, const std::string& keys)
{
    const RunResult run = runProgram(program, keys);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(run.frames.empty());
    return run.frames;
}

// The final frame: the screen the menu shows when the script is used up.
inline Frame menuFrame(const std::string& program, const std::string& keys)
{
    const std::vector<Frame> frames = menuFrames(program, keys);
    return frames.empty() ? Frame{} : frames.back();
}
