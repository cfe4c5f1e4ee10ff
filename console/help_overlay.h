// The F1 help panel: the keys and marks of one screen of one program, laid out in the
// PC's 8x16 font and drawn over a 640x400 picture. Pure: it reads only the help
// texts and writes only the pixels it is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "help.h"

constexpr int HelpPictureWidth = 640;
constexpr int HelpPictureHeight = 400;

// The panel's rectangle in the 640x400 picture.
struct HelpPanelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The text rows inside the panel's frame (each HelpPanelColumns characters, blanks
// included). `fits` tells whether every line of the help found room; lines that do
// not are left out.
constexpr int HelpPanelColumns = 76;
constexpr int HelpPanelRows = 23;
std::vector<std::string> helpPanelText(const char* program, HelpScreen screen, bool* fits = nullptr);

// Draws the panel over `pixels` (640x400, 0xRRGGBB, row by row); pixels outside the
// returned rectangle are left as they are.
HelpPanelRect drawHelpPanel(std::uint32_t* pixels, const char* program, HelpScreen screen);
