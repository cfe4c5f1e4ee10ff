// The screens a program can be on, as the help overlay tells them apart. The program
// names its screen with showingScreen (console.h) where each screen starts; the
// window shows the keys of that screen when F1 is pressed.
#pragma once

enum class HelpScreen {
    StartScreen,
    CommandLoop,
    RuleEditor,        // r: the rule editor, or the rule entry of the compact programs
    GridEditor,        // l in bench41 and bench31
    CursorEditor,      // l in bench21, bench22 and the compact programs
    TotalisticEditor,  // T in the workbench programs, t in view23 and view22
    Evolution,
    EvolutionPrompt,
    PhasePlot,
    ProbabilityMenu,
    DeBruijnMenu,
    PagePause,  // a full listing window of the de Bruijn menu
};
constexpr int HelpScreenCount = static_cast<int>(HelpScreen::PagePause) + 1;

// The screen named last (the start screen before any call).
HelpScreen currentHelpScreen();
