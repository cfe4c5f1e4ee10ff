// The window host: one SDL window that shows whichever screen mode is active, at an
// integer zoom of 640x400, and the keyboard as the PC's key codes.
#pragma once

#include "keyscript.h"
#include "session.h"

struct WindowOptions {
    int scale = 0;               // 0: the largest that fits the desktop
    int speed = 96;              // generations per second on evolution screens; 0: no pacing
    KeyScript replay;            // typed first, then the user goes on
    RecordingOptions recording;  // seed, GIF and strip
};

// Opens the window and installs the host; reports and exits 1 when SDL cannot open
// it (the launcher has made sure a display is named).
void startWindowHost(const WindowOptions& options);
// Writes the GIF and the strip being recorded and ends the process with status 0;
// the X server frees the window when the connection goes.
[[noreturn]] void finishWindowHost();

// The window host is a module of its own (torv-window.so), loaded by the launcher only
// when a window opens, so that a headless run never loads SDL and the display and
// sound libraries under it. The module finds the console in the program that loads
// it; it hands over its two entry points under this C name.
struct WindowHostEntry {
    void (*start)(const WindowOptions& options);
    void (*finish)();
};
#define TORV_WINDOW_HOST_ENTRY "torvWindowHost"
constexpr const char* WindowHostModule = "torv-window.so";
