// The window host: one SDL window that shows whichever screen mode is active, at an
// integer zoom of 640x400, and the keyboard as the PC's key codes.
#pragma once

#include "keyscript.h"
#include "session.h"

struct WindowOptions {
    int scale = 0;   // 0: the largest that fits the desktop
    int speed = 96;  // generations per second on evolution screens; 0: no pacing
    KeyScript replay;             // typed first, then the user goes on
    RecordingOptions recording;   // seed, GIF and strip
};

// Opens the window and installs the host; reports and exits 1 without a display.
void startWindowHost(const WindowOptions& options);
void finishWindowHost();
