/*
 * Converts between key-script text and key codes, and plays a parsed script against the program's
 * polls. The parser holds {after N} and {dump} as pending marks until a key takes them up, and the
 * writer picks a spelling that the parser maps back to the same code. KeyFeed counts the empty
 * polls since the last key taken and compares them with the next key's number.
 */
#include "keyscript.h"

#include <cctype>
#include <cstdlib>

namespace {

struct NamedKey {
    const char* name;
    std::uint8_t code;
};

constexpr NamedKey namedKeys[] = {
    {"cr", 13},    {"bs", 8},      {"tab", 9},     {"lf", 10},      {"esc", 27},
    {"up", 0xC8},  {"down", 0xD0}, {"left", 0xCB}, {"right", 0xCD}, {"home", 0xC7},
    {"end", 0xCF}, {"pgup", 0xC9}, {"pgdn", 0xD1}, {"ins", 0xD2},   {"del", 0xD3},
};

bool isDigits(const std::string& s, bool hex)
{
    if (s.empty())
        return false;
    for (char c : s) {
        const bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
        if (!ok)
            return false;
    }
    return true;
}

// The code of a named key, or -1.
int namedKeyCode(const std::string& name)
{
    for (const NamedKey& key : namedKeys)
        if (name == key.name)
            return key.code;
    // ^A gives 1 and ^Z gives 26, so {^M} is the same key as {cr}.
    if (name.size() == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z')
        return name[1] - 'A' + 1;
    // f1 to f10 give 0xBB to 0xC4; f0 and f11 fall through to -1 and so become bad tokens.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && isDigits(name.substr(1), false)) {
        const int number = std::atoi(name.c_str() + 1);
        if (number >= 1 && number <= 10)
            return 0xBB + number - 1;
    }
    // One or two hex digits keep the code within a byte: x7 is 7 and xff is 255.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'x' && isDigits(name.substr(1), true))
        return static_cast<int>(std::strtol(name.c_str() + 1, nullptr, 16));
    return -1;
}

}  // namespace

bool parseKeyScript(const std::string& text, KeyScript& script, std::string& error)
{
    bool pendingTimed = false;
    std::uint32_t pendingAfter = 0;
    int pendingFrames = 0;
    // Hands the pending marks to this key and clears them, so that each mark counts for one key.
    auto type = [&](int code) {
        ScriptKey key;
        key.code = static_cast<std::uint8_t>(code);
        key.timed = pendingTimed;
        key.after = pendingAfter;
        key.framesBefore = pendingFrames;
        script.keys.push_back(key);
        pendingTimed = false;
        pendingAfter = 0;
        pendingFrames = 0;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Line breaks type nothing, so a script can be wrapped; the Enter key has to be written
        // {cr}.
        if (c == '\r' || c == '\n')
            continue;
        if (c != '{') {
            type(static_cast<unsigned char>(c));
            continue;
        }
        // Must come before the search for '}', which would take the second brace for the start of
        // another token.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            type('{');
            ++i;
            continue;
        }
        const size_t close = text.find('}', i);
        const size_t nextOpen = text.find('{', i + 1);
        // A token may hold no further '{'. For "{after 3{cr}" the message quotes "{after 3" and
        // not the rest.
        if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close)) {
            const size_t end = nextOpen == std::string::npos ? text.size() : nextOpen;
            error = "unterminated key-script token '" + text.substr(i, end - i) + "' at offset " + std::to_string(i);
            return false;
        }
        const std::string token = text.substr(i + 1, close - i - 1);
        const int code = namedKeyCode(token);
        if (code >= 0) {
            type(code);
        } else if (token == "dump") {
            ++pendingFrames;
        } else if (token.rfind("after ", 0) == 0 && isDigits(token.substr(6), false) && token.size() - 6 <= 10 &&
                   std::strtoull(token.c_str() + 6, nullptr, 10) <= 4294967295ull) {
            // A second {after} before the same key replaces the first, whereas {dump} marks add
            // up.
            pendingTimed = true;
            pendingAfter = static_cast<std::uint32_t>(std::strtoull(token.c_str() + 6, nullptr, 10));
        } else {
            error = "bad key-script token '{" + token + "}' at offset " + std::to_string(i);
            return false;
        }
        i = close;
    }
    // Added, not assigned, because `script` may already hold the result of an earlier call. An
    // {after} with no key behind it leaves no trace.
    script.trailingFrames += pendingFrames;
    return true;
}

void appendKeyScriptText(std::string& script, std::uint8_t code, bool timed, std::uint32_t after)
{
    if (timed) {
        script += "{after ";
        script += std::to_string(after);
        script += '}';
    }
    // A key that types itself first (no named key is one): the common case, and the
    // only one in a listing's page pauses, without a look at the names.
    if (code >= 32 && code < 127 && code != '{') {
        script += static_cast<char>(code);
        return;
    }
    // The names are tried before the control letters, so 13 is written {cr} and not {^M}.
    for (const NamedKey& key : namedKeys)
        if (key.code == code) {
            script += '{';
            script += key.name;
            script += '}';
            return;
        }
    static const char digits[] = "0123456789abcdef";
    if (code == '{') {
        script += "{{";
    } else if (code >= 1 && code <= 26) {
        script += "{^";
        script += static_cast<char>('A' + code - 1);
        script += '}';
    } else if (code >= 0xBB && code <= 0xC4) {
        script += "{f";
        script += std::to_string(code - 0xBB + 1);
        script += '}';
    } else {
        script += "{x";
        script += digits[code >> 4];
        script += digits[code & 15];
        script += '}';
    }
}

std::string keyScriptText(std::uint8_t code, bool timed, std::uint32_t after)
{
    std::string text;
    appendKeyScriptText(text, code, timed, after);
    return text;
}

// A plain key is not seen by polls and waits for a blocking read. With {after 2} two polls find
// nothing, and the third and later ones find the key until take() removes it.
bool KeyFeed::poll()
{
    if (empty())
        return false;
    const ScriptKey& key = script_.keys[next_];
    if (!key.timed)
        return false;
    if (polls_ < key.after) {
        ++polls_;
        return false;
    }
    return true;
}

const ScriptKey& KeyFeed::take()
{
    polls_ = 0;
    return script_.keys[next_++];
}

// Makes the remaining polls in one step: with {after 5} and 2 polls made it returns 3, and the
// next poll() finds the key. The feed must not be empty, since the next key is read without a
// check.
std::uint32_t KeyFeed::waitForKey()
{
    const ScriptKey& key = script_.keys[next_];
    if (!key.timed || polls_ >= key.after)
        return 0;
    const std::uint32_t empty = static_cast<std::uint32_t>(key.after - polls_);
    polls_ = key.after;
    return empty;
}
