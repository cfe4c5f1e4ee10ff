// Key scripts: the keyboard of a headless run. A script is a string of keys; see
// the README's "Headless mode" for the syntax.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptKey {
    std::uint8_t code = 0;
    bool timed = false;           // typed while the program polls, after `after` polls
    std::uint32_t after = 0;
    int framesBefore = 0;         // {dump} markers that precede this key
};

struct KeyScript {
    std::vector<ScriptKey> keys;
    int trailingFrames = 0;       // {dump} markers after the last key
};

// Appends the keys of `text` to `script`. On a bad token returns false and sets
// `error` to a message naming the token and its offset in `text`.
bool parseKeyScript(const std::string& text, KeyScript& script, std::string& error);
