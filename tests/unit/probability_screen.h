// The graphics screen as the probability tests read it: fresh mode-4 screen for one
// program with a given rule, the lit pixels and the text rows.
#pragma once

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "console/screen.h"
#include "core/tables.h"
#include "core/variant.h"
#include "probability/plot_frames.h"

using Pixel = std::pair<int, int>;  // (x, y)

// Selects the program with fresh tables and a blank graphics screen; `rule` (digits in
// index order) is copied into RuleTable when given.
inline void probabilityScreen(ProgramId program, const std::string& rule = "")
{
    selectVariant(program);
    resetCoreTables();
    std::memcpy(core.ruleTable, rule.data(), rule.size());
    installProjection(projectionSetB);
    screen.setMode(4);
}

// Every pixel that is not black, with its colour.
inline std::set<std::pair<Pixel, int>> litPixels()
{
    std::set<std::pair<Pixel, int>> lit;
    for (int y = 0; y < PixelRows; ++y)
        for (int x = 0; x < PixelColumns; ++x)
            if (screen.pixels()[y][x])
                lit.insert({{x, y}, screen.pixels()[y][x]});
    return lit;
}

inline int pixelAt(int x, int y) { return screen.pixels()[y][x]; }

// Text row `row` of the graphics screen's character grid, trailing blanks removed.
inline std::string gridRow(int row)
{
    std::string text(reinterpret_cast<const char*>(screen.gridChar[row]), GraphicsColumns);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

inline void fillLine(int state)
{
    for (std::int16_t& cell : core.cellLine)
        cell = static_cast<std::int16_t>(state);
}

// A rule of `entries` equal digits.
inline std::string uniformRule(int entries, char digit) { return std::string(static_cast<size_t>(entries), digit); }
