/*
 * Runs programs in a private Xvfb server, sends them keys and compares what they draw with
 * expected pictures. The server is started at most once, and its one Xlib connection carries the
 * window queries, focus changes and resizes; typing and screenshots go through xdotool and xwd as
 * separate processes. A WindowProgram has to find its window before its other calls have anything
 * to act on. waitForPicture then polls its screenshots against an image, such as one
 * headlessPicture makes by running a program without a window. FullScreenManager works beside
 * this, with a connection and a thread of its own.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "run_program.h"

namespace fs = std::filesystem;

// A non-null connection marks a usable server. The pid alone does not: it is set as soon as Xvfb
// is forked, before a display number has come back.
struct XServer {
    pid_t pid = -1;
    std::string display;
    Display* connection = nullptr;
};

namespace {

using Clock = std::chrono::steady_clock;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string makeTemporaryDirectory()
{
    std::string pattern = (fs::temp_directory_path() / "torv-window-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern itself becomes the path. An empty string
    // means failure; otherwise the caller has to remove the directory.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::string makeTemporaryFile()
{
    std::string pattern = (fs::temp_directory_path() / "torv-output-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return "/dev/null";
    // Only the name is needed: the child opens the file again by its path.
    close(fd);
    return pattern;
}

// In a child process: standard input from /dev/null, output and errors into the
// files named (made if need be), then the command (looked up on PATH).
[[noreturn]] void execute(std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath)
{
    // Relative output names are resolved here, so a caller that changes directory first gets the
    // files in the new one.
    const int null = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(out, 1);
    dup2(err, 2);
    // execvp wants a null-terminated array of char pointers. These point into the strings of argv,
    // which must not change before the call.
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when the exec failed. _exit skips the atexit handlers inherited from the
    // parent; with exit, stopServer would run in the child and kill the server that the tests
    // still use. 127 is the shell's status for a command not found.
    _exit(127);
}

}  // namespace

int runCommand(std::vector<std::string> argv, std::string* output, std::string* errors, const std::string& display)
{
    // Output goes through files, not pipes, because it is read only after the command has ended: a
    // full pipe would block the command while the parent waits for it.
    const std::string outPath = output ? makeTemporaryFile() : "/dev/null";
    const std::string errPath = errors ? makeTemporaryFile() : "/dev/null";
    const pid_t pid = fork();
    if (pid == 0) {
        // Set in the child only, so the test program's own environment stays as it was.
        if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
        execute(argv, outPath, errPath);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    for (auto [text, path] : {std::pair{output, outPath}, std::pair{errors, errPath}})
        if (text) {
            *text = readFile(path);
            std::remove(path.c_str());
        }
    // A command ended by a signal gives 128 plus the signal number, as in a shell: SIGKILL, 9,
    // gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

namespace {

XServer theServer;
bool serverTried = false;
std::string serverProblem;

void stopServer()
{
    // The connection is closed while the server still runs, since Xlib treats a lost server as a
    // fatal error. The wait after the signal reaps the process.
    if (theServer.connection)
        XCloseDisplay(theServer.connection);
    if (theServer.pid > 0) {
        kill(theServer.pid, SIGTERM);
        waitpid(theServer.pid, nullptr, 0);
    }
}

// Windows come and go while they are looked at (SDL makes short-lived ones of its
// own): a request about a window that has just gone fails, and that is no error here.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Xvfb picks a free display itself and writes its number and a newline to the descriptor given
// with -displayfd, here the write end of a pipe. On failure serverProblem holds the reason.
bool startServer()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        serverProblem = "no pipe for Xvfb";
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The atexit handler does not run when the test program crashes; this makes the kernel end
        // the server in that case too.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipeEnds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(pipeEnds[1]);
        const std::string size = std::to_string(XScreenWidth) + "x" + std::to_string(XScreenHeight) + "x24";
        // Without -noreset the server would reset itself each time its last client disconnects.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy of the write end closed, the read below meets end of file as soon as
    // Xvfb dies, instead of waiting out the timeout.
    close(pipeEnds[1]);
    theServer.pid = pid;
    std::string number;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    char c = 0;
    // The ten seconds apply to each byte, not to the whole number. From "99" and a newline, number
    // becomes "99" and the display ":99".
    while (poll(&wait, 1, 10000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
        serverProblem = "Xvfb did not start (is the xvfb package installed?)";
        return false;
    }
    theServer.display = ":" + number;
    // Xlib's default handler ends the process on any request error, so it is replaced before the
    // first request is made.
    XSetErrorHandler(ignoreXErrors);
    theServer.connection = XOpenDisplay(theServer.display.c_str());
    if (!theServer.connection) {
        serverProblem = "cannot connect to Xvfb on " + theServer.display;
        return false;
    }
    return true;
}

Atom atom(const char* name) { return XInternAtom(theServer.connection, name, False); }

// The value of a CARDINAL property, or -1.
long cardinalProperty(Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    // Xlib hands over 32-bit items as an array of long, even where long has 64 bits, hence the
    // read through unsigned long. A missing property or one of another type leaves the value at
    // -1.
    if (XGetWindowProperty(theServer.connection, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1 && format == 32)
        value = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return value;
}

// The mapped top-level window of process `pid`, or 0.
Window windowOf(pid_t pid)
{
    Display* x = theServer.connection;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // With no window manager to put frames around them, top-level windows are direct children of
    // the root, so one level of the tree is enough.
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return 0;
    const Atom pidAtom = atom("_NET_WM_PID");
    for (unsigned int i = 0; i < count && !found; ++i) {
        // A window can vanish between the listing and these requests; they then fail, and the loop
        // passes on to the next child.
        XWindowAttributes attributes{};
        if (cardinalProperty(children[i], pidAtom) == pid && XGetWindowAttributes(x, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// Named keys of the key scripts, as X key names.
const char* keyName(const std::string& name)
{
    // Names must match exactly, in lower case. One that is not listed gives null, and type can
    // press such a key only in the {X:keysym} form.
    static const struct {
        const char* script;
        const char* x;
    } names[] = {{"cr", "Return"}, {"esc", "Escape"}, {"bs", "BackSpace"}, {"tab", "Tab"},
                 {"up", "Up"},     {"down", "Down"},  {"left", "Left"},    {"right", "Right"},
                 {"f1", "F1"},     {"f10", "F10"},    {"f12", "F12"},      {"print", "Print"}};
    for (const auto& n : names)
        if (name == n.script)
            return n.x;
    return nullptr;
}

}  // namespace

XServer* xServer(std::string* why)
{
    if (!serverTried) {
        // Set before the attempt, so that a failed start is not repeated by each later test; they
        // get the stored reason at once.
        serverTried = true;
        if (startServer())
            std::atexit(stopServer);
    }
    if (theServer.connection)
        return &theServer;
    if (why)
        *why = serverProblem;
    return nullptr;
}

std::string xDisplayName(const XServer* server) { return server->display; }

// Each failure leaves window_ at 0, which is what started() tests, and puts the reason in error_.
WindowProgram::WindowProgram(XServer* server, const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment)
    : server_(server)
{
    workDirectory_ = makeTemporaryDirectory();
    if (workDirectory_.empty()) {
        error_ = "cannot make a working directory";
        return;
    }
    std::vector<std::string> argv = {programPath(program)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_ = fork();
    if (pid_ == 0) {
        // The program must not outlive a test run that ends without reaching the destructor.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Files the program writes under relative names land in the fresh directory, and so do
        // stdout.txt and stderr.txt below.
        if (chdir(workDirectory_.c_str()) != 0)
            _exit(126);
        setenv("DISPLAY", server_->display.c_str(), 1);
        // These variables could turn SDL away from the X server or choose its renderer. They are
        // cleared before the caller's settings are applied, so a test can still set them on
        // purpose.
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        // putenv keeps the pointer and does not copy the string, which works because the vector
        // stays in place until the exec.
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        execute(argv, "stdout.txt", "stderr.txt");
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        // A timeout of 0 looks once without waiting, so an early exit is reported at once and not
        // after ten seconds.
        if (waitForExit(0) >= 0) {
            error_ =
                program + " ended with status " + std::to_string(status_) + " before its window showed: " + errors();
            return;
        }
        // The window counts once it shows its first picture (every start screen has
        // text), so that it is the one the program draws in.
        window_ = windowOf(pid_);
        if (window_) {
            const Image shot = screenshot();
            for (const std::uint32_t pixel : shot.rgb)
                if (pixel != 0)
                    return;
        }
        sleepMs(20);
    }
    // A window may have been found that stayed black; without this reset started() would report
    // success.
    window_ = 0;
    error_ = program + " showed no window with a picture within 10 s";
}

WindowProgram::~WindowProgram()
{
    // A status of 0 or more means that waitForExit has already reaped the process. Its pid may by
    // now belong to another one, so it must not be signalled.
    if (pid_ > 0 && status_ < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (!workDirectory_.empty()) {
        // The overload with an error code is used because a destructor must not throw.
        std::error_code ignored;
        fs::remove_all(workDirectory_, ignored);
    }
}

void WindowProgram::type(const std::string& script)
{
    // Without a window manager the focus must be put on the window by hand.
    XSetInputFocus(server_->connection, window_, RevertToParent, CurrentTime);
    // xdotool sends its keys over another connection, so the server must have handled the focus
    // change before it starts.
    XSync(server_->connection, False);
    std::string text;
    // Plain characters are collected and sent in one xdotool call, flushed before each named key
    // to keep the order. " #5{cr}u#" becomes three calls: type " #5", press Return, type "u#". The
    // "--" keeps text that begins with a dash from being read as an option.
    auto typeText = [&]() {
        if (!text.empty())
            runCommand({"xdotool", "type", "--delay", "15", "--", text}, nullptr, nullptr, server_->display);
        text.clear();
    };
    for (size_t i = 0; i < script.size(); ++i) {
        // An opening brace with no closing one after it is typed as itself.
        const size_t close = script[i] == '{' ? script.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            text += script[i];
            continue;
        }
        typeText();
        const std::string name = script.substr(i + 1, close - i - 1);
        // For {X:alt+Return} the name is "X:alt+Return" and x points past the prefix, at
        // "alt+Return". An unknown name gives null and presses nothing.
        const char* x = name.rfind("X:", 0) == 0 ? name.c_str() + 2 : keyName(name);
        if (x)
            runCommand({"xdotool", "key", "--delay", "15", x}, nullptr, nullptr, server_->display);
        // The loop's increment then steps over the closing brace.
        i = close;
    }
    typeText();
}

Image WindowProgram::screenshot()
{
    // Each shot overwrites the last one, in the program's own working directory, so a test that
    // lists that directory can find screen.xwd there.
    const std::string path = workDirectory_ + "/screen.xwd";
    if (runCommand({"xwd", "-silent", "-id", std::to_string(window_), "-out", path}, nullptr, nullptr,
                   server_->display) != 0)
        return Image();
    return readXwd(path);
}

std::string WindowProgram::title()
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    // The length limit counts 32-bit units, so 1024 allows 4096 bytes of title. A window without
    // the property gives an empty string.
    if (XGetWindowProperty(server_->connection, window_, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"),
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 8)
        name.assign(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return name;
}

void WindowProgram::geometry(int& width, int& height)
{
    // Zeroed first, so a window that has gone is reported as 0 by 0.
    XWindowAttributes attributes{};
    XGetWindowAttributes(server_->connection, window_, &attributes);
    width = attributes.width;
    height = attributes.height;
}

void WindowProgram::resize(int width, int height)
{
    XMoveResizeWindow(server_->connection, window_, 0, 0, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    // The server has the request now, but the program may redraw later. While a FullScreenManager
    // lives, the request can be redirected to it and take effect after this returns; waitForSize
    // covers that.
    XSync(server_->connection, False);
}

bool WindowProgram::waitForSize(int width, int height, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int w = 0, h = 0;
    // The size is read before the clock is checked, so a timeout of 0 still tests it once.
    for (geometry(w, h); (w != width || h != height) && Clock::now() < deadline; geometry(w, h))
        sleepMs(20);
    return w == width && h == height;
}

void WindowProgram::closeWindow()
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(server_->connection, window_, False, NoEventMask, &event);
    // Nothing here waits for a reply, so without the flush the message could stay in Xlib's buffer
    // while the caller waits for the program to end.
    XFlush(server_->connection);
}

int WindowProgram::waitForExit(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // waitpid reports an ended child only once, so the status is kept for later calls and for the
    // destructor. Exit statuses are never negative, which leaves -1 free for a program still
    // running.
    while (status_ < 0) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (Clock::now() >= deadline)
            break;
        sleepMs(10);
    }
    return status_;
}

std::string WindowProgram::errors() const { return readFile(workDirectory_ + "/stderr.txt"); }

Image headlessPicture(const std::string& program, const std::string& script, const std::vector<std::string>& extra)
{
    const std::string directory = makeTemporaryDirectory();
    std::vector<std::string> arguments = {"--headless", "--keys", script, "--png", directory + "/frame"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    Image picture;
    if (runProgramWith(program, arguments).status == 0) {
        std::string last;
        // Directory order is not fixed, so the last frame is the .png whose path compares greatest
        // as text. That needs names that sort in frame order: "10" would come before "9".
        for (const auto& entry : fs::directory_iterator(directory))
            if (entry.path().extension() == ".png" && entry.path().string() > last)
                last = entry.path().string();
        if (!last.empty())
            picture = readPng(last);
    }
    std::error_code ignored;
    fs::remove_all(directory, ignored);
    return picture;
}

long waitForPicture(WindowProgram& program, const Image& expected, int factor, int timeoutMs,
                    const std::string& saveAs, int x, int y)
{
    const Image wanted = scaleUp(expected, factor);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Image shot;
    long differing = -1;
    for (;;) {
        shot = program.screenshot();
        if (!shot.empty() && x + wanted.width <= shot.width && y + wanted.height <= shot.height) {
            shot = crop(shot, x, y, wanted.width, wanted.height);
            differing = differingPixels(shot, wanted);
        } else {
            // With no shot, or one too small to hold the wanted area, every pixel counts as
            // differing, so the wait goes on.
            differing = static_cast<long>(wanted.rgb.size());
        }
        // The deadline is checked after the comparison, so at least one is made even with a
        // timeout of 0.
        if (differing == 0 || Clock::now() >= deadline)
            break;
        sleepMs(40);
    }
    if (differing != 0) {
        // The saved shot is cropped to the compared area, or whole if that area did not fit.
        const fs::path folder = fs::temp_directory_path() / "torv-window-tests";
        std::error_code ignored;
        fs::create_directories(folder, ignored);
        writePng((folder / (saveAs + "-actual.png")).string(), shot);
        writePng((folder / (saveAs + "-expected.png")).string(), wanted);
    }
    return differing;
}

FullScreenManager::FullScreenManager(XServer* server)
{
    // The thread needs its own connection, as the tests go on using the shared one meanwhile.
    Display* x = XOpenDisplay(server->display.c_str());
    if (!x || pipe(stopPipe_) != 0)
        return;
    const Window root = DefaultRootWindow(x);
    // The server now passes map and configure requests on the root's children to this client
    // instead of carrying them out. Only one client at a time may select this, so no other window
    // manager can run on the display.
    XSelectInput(x, root, SubstructureRedirectMask | SubstructureNotifyMask);
    // Programs look in _NET_SUPPORTED to learn whether full screen can be requested this way.
    Atom supported[] = {XInternAtom(x, "_NET_WM_STATE", False), XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False)};
    XChangeProperty(x, root, XInternAtom(x, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(supported), 2);
    // A program started after the constructor returns is thus sure to find the redirection and the
    // property in place.
    XSync(x, False);
    // Set before the thread starts, because run reads it, and only when all went well, because
    // running() tests it.
    connection_ = x;
    thread_ = std::thread([this] { run(); });
}

FullScreenManager::~FullScreenManager()
{
    if (!connection_)
        return;
    // The byte makes the stop pipe readable, which wakes the poll in run.
    if (write(stopPipe_[1], "x", 1) != 1)
        return;
    // The thread uses the connection and the pipe until it returns, so both are closed only after
    // the join.
    thread_.join();
    XCloseDisplay(connection_);
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

void FullScreenManager::run()
{
    Display* x = connection_;
    const Atom state = XInternAtom(x, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    struct Saved {
        Window window;
        int x, y, width, height;
    };
    // The windows now in full screen, with the geometry to give back. Being listed here is what
    // counts as being in full screen.
    std::vector<Saved> saved;
    pollfd waits[2] = {{ConnectionNumber(x), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (;;) {
        // Events may already lie in Xlib's own queue, where poll on the socket would not see them,
        // so the queue is asked first. The stop pipe is looked at only when it is empty.
        if (!XPending(x)) {
            poll(waits, 2, 100);
            if (waits[1].revents)
                return;
            if (!XPending(x))
                continue;
        }
        XEvent event;
        XNextEvent(x, &event);
        if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& r = event.xconfigurerequest;
            // The request is carried out as asked; value_mask limits the change to the fields the
            // program set.
            XWindowChanges changes{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
            XConfigureWindow(x, r.window, static_cast<unsigned>(r.value_mask), &changes);
        } else if (event.type == MapRequest) {
            // Without this call a redirected window would never appear.
            XMapWindow(x, event.xmaprequest.window);
        } else if (event.type == ClientMessage && event.xclient.message_type == state &&
                   (static_cast<Atom>(event.xclient.data.l[1]) == fullScreen ||
                    static_cast<Atom>(event.xclient.data.l[2]) == fullScreen)) {
            const Window window = event.xclient.window;
            auto it = saved.begin();
            while (it != saved.end() && it->window != window)
                ++it;
            const long action = event.xclient.data.l[0];  // 0 remove, 1 add, 2 toggle
            // A toggle for a window not listed enters full screen, and the next one leaves it.
            // Adding twice or removing twice changes nothing, so the saved geometry is not
            // overwritten with the full-screen one.
            const bool enter = action == 1 || (action == 2 && it == saved.end());
            if (enter && it == saved.end()) {
                XWindowAttributes a{};
                XGetWindowAttributes(x, window, &a);
                saved.push_back({window, a.x, a.y, a.width, a.height});
                // The property tells the program that its request was granted.
                XChangeProperty(x, window, state, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&fullScreen), 1);
                XMoveResizeWindow(x, window, 0, 0, static_cast<unsigned>(DisplayWidth(x, DefaultScreen(x))),
                                  static_cast<unsigned>(DisplayHeight(x, DefaultScreen(x))));
            } else if (!enter && it != saved.end()) {
                // An empty list of states means that the window is no longer in full screen.
                XChangeProperty(x, window, state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
                XMoveResizeWindow(x, window, it->x, it->y, static_cast<unsigned>(it->width),
                                  static_cast<unsigned>(it->height));
                // Erased last, because the move above still reads the old geometry through the
                // iterator.
                saved.erase(it);
            }
        }
        XFlush(x);
    }
}
