// The script host: a headless run whose keyboard is a key script and whose screen is
// written out as frames and pictures.
#pragma once

#include <string>

#include "keyscript.h"
#include "session.h"

struct HeadlessOptions {
    KeyScript script;
    std::string dumpPath;        // empty: no frames; "-": standard output
    std::string pngPrefix;       // empty: no pictures
    RecordingOptions recording;  // seed, scale, GIF and strip
};

// Opens the outputs and installs the host; reports and exits 1 if an output cannot
// be opened.
void startScriptHost(const HeadlessOptions& options);
// The program has ended: takes the frames still owed and closes the outputs.
void finishScriptHost();
