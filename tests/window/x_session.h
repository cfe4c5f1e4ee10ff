// Real windows for the tests: a private Xvfb server, a program started in it, keys
// typed with xdotool, screenshots taken with xwd, and the window closed the way a
// window manager closes it (WM_DELETE_WINDOW).
#pragma once

#include <sys/types.h>

#include <string>
#include <thread>
#include <vector>

#include "image.h"

// The test's own X server, started on first use on a free display and stopped when
// the test program ends. Returns null, with the reason, when none can be started.
struct XServer;
XServer* xServer(std::string* why);
// The size of its screen.
constexpr int XScreenWidth = 1280, XScreenHeight = 1024;
std::string xDisplayName(const XServer* server);

class WindowProgram {
public:
    // Starts build/PROGRAM with `arguments` (and NAME=VALUE `environment`) in a
    // fresh working directory and waits until its window shows its first picture.
    // On failure `error()` says why.
    WindowProgram(XServer* server, const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {});
    ~WindowProgram();
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

    bool started() const { return window_ != 0; }
    const std::string& error() const { return error_; }
    const std::string& workDirectory() const { return workDirectory_; }
    pid_t pid() const { return pid_; }
    // What the program wrote on standard error so far.
    std::string errors() const;

    // Types a key script into the window: characters type themselves, {cr}, {esc},
    // {bs}, {up}, {down}, {left}, {right} and {f1}..{f12} name keys, and {X:keysym}
    // presses any X key combination that xdotool knows (e.g. {X:alt+Return}).
    void type(const std::string& script);
    Image screenshot();
    std::string title();
    // The window's size as the X server has it.
    void geometry(int& width, int& height);
    // Moves the window to the top left corner of the screen (where a screenshot
    // sees all of it) and gives it that size, as a user dragging its border would.
    void resize(int width, int height);
    // Waits up to `timeoutMs` for the window to take that size; whether it did.
    bool waitForSize(int width, int height, int timeoutMs);
    // Asks the program to close its window, as a window manager does.
    void closeWindow();
    // The exit status once the program has ended, or -1 after `timeoutMs`.
    int waitForExit(int timeoutMs);

private:
    XServer* server_;
    std::string workDirectory_;
    std::string error_;
    pid_t pid_ = -1;
    int status_ = -1;
    unsigned long window_ = 0;
};

// The one thing of a window manager that full screen needs: while it lives, it
// honours the EWMH full-screen requests (_NET_WM_STATE) that windows send to the
// root, and the moves and resizes they ask for.
class FullScreenManager {
public:
    explicit FullScreenManager(XServer* server);
    ~FullScreenManager();
    FullScreenManager(const FullScreenManager&) = delete;
    FullScreenManager& operator=(const FullScreenManager&) = delete;
    bool running() const { return connection_ != nullptr; }

private:
    void run();
    struct _XDisplay* connection_ = nullptr;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
};

// Runs a command (found on PATH) to its end, with DISPLAY set to `display` when that
// is not empty; keeps its standard output and error where asked. Its exit status.
int runCommand(std::vector<std::string> argv, std::string* output = nullptr, std::string* errors = nullptr,
               const std::string& display = "");

// The picture that `program --headless --keys script --png ...` writes for its final
// frame (extra arguments are passed on), or an empty image.
Image headlessPicture(const std::string& program, const std::string& script,
                      const std::vector<std::string>& extra = {});

// Takes screenshots until one equals `expected` scaled by `factor` at (x, y) of the
// window, or `timeoutMs` passes; returns the differing pixels of the last one (0 on a
// match). On a mismatch the last screenshot and the expected picture are kept as
// torv-window-tests/`saveAs`-actual.png and -expected.png in the temporary folder.
long waitForPicture(WindowProgram& program, const Image& expected, int factor, int timeoutMs,
                    const std::string& saveAs, int x = 0, int y = 0);
