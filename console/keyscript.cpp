#include "keyscript.h"

#include <cctype>
#include <cstdlib>

namespace {

struct NamedKey {
    const char* name;
    std::uint8_t code;
};

constexpr NamedKey namedKeys[] = {
    {"cr", 13},     {"bs", 8},      {"tab", 9},      {"lf", 10},    {"esc", 27},
    {"up", 0xC8},   {"down", 0xD0}, {"left", 0xCB},  {"right", 0xCD}, {"home", 0xC7},
    {"end", 0xCF},  {"pgup", 0xC9}, {"pgdn", 0xD1},  {"ins", 0xD2}, {"del", 0xD3},
};

bool isDigits(const std::string& s, bool hex)
{
    if (s.empty())
        return false;
    for (char c : s) {
        const bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                            : (c >= '0' && c <= '9');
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
    if (name.size() == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z')
        return name[1] - 'A' + 1;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && isDigits(name.substr(1), false)) {
        const int number = std::atoi(name.c_str() + 1);
        if (number >= 1 && number <= 10)
            return 0xBB + number - 1;
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'x' && isDigits(name.substr(1), true))
        return static_cast<int>(std::strtol(name.c_str() + 1, nullptr, 16));
    return -1;
}

} // namespace

bool parseKeyScript(const std::string& text, KeyScript& script, std::string& error)
{
    bool pendingTimed = false;
    std::uint32_t pendingAfter = 0;
    int pendingFrames = 0;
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
        if (c == '\r' || c == '\n')
            continue;
        if (c != '{') {
            type(static_cast<unsigned char>(c));
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            type('{');
            ++i;
            continue;
        }
        const size_t close = text.find('}', i);
        const size_t nextOpen = text.find('{', i + 1);
        if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close)) {
            const size_t end = nextOpen == std::string::npos ? text.size() : nextOpen;
            error = "unterminated key-script token '" + text.substr(i, end - i) + "' at offset " +
                    std::to_string(i);
            return false;
        }
        const std::string token = text.substr(i + 1, close - i - 1);
        const int code = namedKeyCode(token);
        if (code >= 0) {
            type(code);
        } else if (token == "dump") {
            ++pendingFrames;
        } else if (token.rfind("after ", 0) == 0 && isDigits(token.substr(6), false) &&
                   token.size() - 6 <= 10 &&
                   std::strtoull(token.c_str() + 6, nullptr, 10) <= 4294967295ull) {
            pendingTimed = true;
            pendingAfter = static_cast<std::uint32_t>(std::strtoull(token.c_str() + 6, nullptr, 10));
        } else {
            error = "bad key-script token '{" + token + "}' at offset " + std::to_string(i);
            return false;
        }
        i = close;
    }
    script.trailingFrames += pendingFrames;
    return true;
}
