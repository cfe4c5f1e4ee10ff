// What every window test starts with: the X server, or a skip when none can run.
#pragma once

#include <gtest/gtest.h>

#include "x_session.h"

// Declares `server`; skips the test when no X server can be started at all.
#define REQUIRE_X_SERVER(server)                                                   \
    std::string whyNoXServer;                                                      \
    XServer* server = xServer(&whyNoXServer);                                      \
    if (!server)                                                                   \
        GTEST_SKIP() << "no X server could be started (" << whyNoXServer          \
                     << "); the window tests need Xvfb"

// How long a window may take to show a picture that it should show at once.
constexpr int ShowsWithinMs = 5000;
