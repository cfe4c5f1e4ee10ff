#include "console.h"

// The screen is only recorded: the window's overlay reads it, nothing else changes.
static HelpScreen shownScreen = HelpScreen::StartScreen;

void showingScreen(HelpScreen screen) { shownScreen = screen; }

HelpScreen currentHelpScreen() { return shownScreen; }
