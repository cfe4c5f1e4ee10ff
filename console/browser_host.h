// The browser host: the programs as a web page. The emulated screen is drawn on the
// page's canvas at a whole zoom, the keyboard arrives as the PC's key codes, and the
// program keeps its blocking reads by sleeping through emscripten's Asyncify while
// the page waits. It takes the place of the launcher and the window host in the web
// build: runProgram (launch.h) reads the page's parameters instead of a command line.
//
// Parameters come as argv entries "name=value", one per URL parameter, in the
// page's order (web/page.js makes them from the query string):
//   program  the program (read by the web module's main)
//   seed     0..4294967295: the start screen advances the random generator that many
//            times instead of by the time it stayed up (as a script beginning
//            {after N} would)
//   speed    generations per second on evolution screens (default 96, 0 no pacing)
//   scale    zoom of 640x400 (1..64; default: the largest whole zoom that fits, or
//            smaller than 1 where 640x400 does not fit)
//   keys     a key script, typed first with the headless run's timing (plain keys at
//            blocking reads, {after N} keys at the N+1st poll); then the user goes on
// A bad parameter puts one line on the page and the program does not start.
//
// Presenting: the screen is drawn on the canvas at most once per display frame while
// the program computes or polls, and at once when it waits; the canvas has the
// picture's own size (640x400 text, 320x200 graphics) and the page zooms it without
// smoothing; of each picture the rows from the first to the last that changed are
// put on it. While the program computes, polls hand control back to the browser once
// per frame so that the canvas shows and keys arrive. Waiting for a key sleeps
// without timers, woken by the key itself; evolution screens are paced by deadline
// as in the window, and a key ends the pacing sleep at once.
//
// F1 shows the window's help panel over the canvas (F1 or Esc closes it; neither
// reaches the program). The page's buttons call the host's exported torv* functions
// while the program sleeps: the picture of the screen (encoded as a PNG by the page),
// a GIF recorded by the shared recorder into the module's in-memory files, and the
// session's key script, saved or made into a link. The session is the one the window
// and the headless run keep (session.h): the seed and the start screen's wait go into
// its first key, so a link needs no seed of its own.
#pragma once

#include <string>

// The value of parameter `name` among the "name=value" arguments; empty if absent.
std::string browserParameter(int argc, char** argv, const char* name);
// One line under the screen: why the program does not run, or that it has ended.
void showBrowserMessage(const std::string& text);
