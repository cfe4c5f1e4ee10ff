// What every window test starts with: the X server, or a skip when none can run.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "x_session.h"

// Declares `server`; skips the test when no X server can be started at all.
#define REQUIRE_X_SERVER(server)                                                                                     \
    std::string whyNoXServer;                                                                                        \
    XServer* server = xServer(&whyNoXServer);                                                                        \
    if (!server)                                                                                                     \
    GTEST_SKIP() << "no X server could be started (" << whyNoXServer << "); the window tests need Xvfb"

// How long a window may take to show a picture that it should show at once.
constexpr int ShowsWithinMs = 5000;

// Whether `text` has the shape of `form`: '%' stands for one digit, '*' for one or
// more, every other character for itself (file names with a time stamp, key scripts
// with a count of polls).
inline bool hasForm(const std::string& text, const std::string& form)
{
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t t = 0;
    for (const char f : form) {
        if (f == '%' || f == '*') {
            if (t >= text.size() || !digit(text[t]))
                return false;
            ++t;
            while (f == '*' && t < text.size() && digit(text[t]))
                ++t;
        } else if (t >= text.size() || text[t++] != f) {
            return false;
        }
    }
    return t == text.size();
}
