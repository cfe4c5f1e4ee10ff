// Key scripts: the keyboard of a headless run. A script is a string of keys; see
// the README's "Headless mode" for the syntax.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ScriptKey {
    std::uint8_t code = 0;
    bool timed = false;  // typed while the program polls, after `after` polls
    std::uint32_t after = 0;
    int framesBefore = 0;  // {dump} markers that precede this key
};

struct KeyScript {
    std::vector<ScriptKey> keys;
    int trailingFrames = 0;  // {dump} markers after the last key
};

// Appends the keys of `text` to `script`. On a bad token returns false and sets
// `error` to a message naming the token and its offset in `text`.
bool parseKeyScript(const std::string& text, KeyScript& script, std::string& error);
// The script text that types `code` (after `{after N}` when `timed`), so that
// parseKeyScript reads back the same key.
std::string keyScriptText(std::uint8_t code, bool timed = false, std::uint32_t after = 0);
// keyScriptText appended to `script`.
void appendKeyScriptText(std::string& script, std::uint8_t code, bool timed, std::uint32_t after);

// A script being typed: which key comes next and how many polls have found nothing
// since the previous key was taken. The script host and the window's replay share it,
// so a script means the same in both.
class KeyFeed {
public:
    explicit KeyFeed(KeyScript script = {}) : script_(std::move(script)) {}
    const KeyScript& script() const { return script_; }
    bool empty() const { return next_ >= script_.keys.size(); }
    std::size_t position() const { return next_; }
    // A poll: true when the next key is timed and its polls are used up; an empty poll
    // is counted.
    bool poll();
    // Takes the next key (not empty()) and restarts the poll count.
    const ScriptKey& take();
    // The start screen waits for the next key: the number of empty polls it makes
    // before the key is there (0 for a plain key); they count as made.
    std::uint32_t waitForKey();

private:
    KeyScript script_;
    std::size_t next_ = 0;
    std::uint64_t polls_ = 0;
};
