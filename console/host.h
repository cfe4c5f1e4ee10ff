// The seam between the console and the machine it runs on. The launcher fills it
// once with the window host or the script host; the console operations call it and
// nothing else does.
#pragma once

#include "console.h"

struct Host {
    // A key is waiting (it is not consumed). Called while the program polls.
    bool (*keyAvailable)();
    // Waits for a key and returns it.
    KeyCode (*readKey)();
    // The start screen: returns when a key is waiting, having called
    // startScreenWaited (session.h) with the steps the random generator advances
    // for the time spent waiting.
    void (*waitAtStartScreen)();
    // After one generation of an evolution screen.
    void (*paceGeneration)();
};

extern Host host;
