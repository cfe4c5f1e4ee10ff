// Typed text as the PC's key codes, for the hosts that read a real keyboard (the
// window and the browser): printable ASCII as itself, other characters as their code
// page 437 code; characters that code page 437 lacks type nothing.
#pragma once

#include <vector>

#include "console.h"

// The keys that the UTF-8 text `text` types, in order. Malformed bytes count as one
// character each.
std::vector<KeyCode> textKeys(const char* text);
