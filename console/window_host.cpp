// Presenting: the screen model is copied to a streaming texture at most once per
// display frame (16 ms) while the program computes or polls, and at once when it
// waits for a key. The texture has the picture's own size (640x400 text, 320x200
// graphics) and the renderer zooms it by whole pixels, so a present moves a
// quarter as many pixels on the graphics screen and none is converted on the way. Waiting sleeps in SDL_WaitEventTimeout, so a program at a prompt,
// an editor or a menu uses no CPU; the start screen sleeps too and afterwards jumps
// the random generator ahead by the time it stayed up (one step per microsecond).
// Evolution screens are paced by deadline: generation n is shown no earlier than
// n / speed seconds after the screen began, sleeping in short slices so that a key
// is seen within one generation. A key script given on the command line is typed
// first (keys the user types meanwhile wait their turn); F2 saves the session, F11
// records a GIF, F12 and PrintScreen save a picture; none of them reaches the program.
#include "window_host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <unistd.h>
#include <vector>

#include "font.h"
#include "help_overlay.h"
#include "host.h"
#include "pacing.h"
#include "keymap.h"
#include "output_file.h"
#include "picture.h"
#include "report.h"
#include "screen.h"
#include "session.h"

namespace {

constexpr int WindowWidth = 640;
constexpr int WindowHeight = 400;
constexpr Uint64 FrameMs = 16;
constexpr Uint64 PumpMs = 2;
constexpr Uint64 TitleNoticeMs = 3000;
// How long a window manager may take to answer a full-screen request.
constexpr Uint64 FullScreenAnswerMs = 1500;
// How fast the start screen's generator runs while it waits.
constexpr Uint64 StartScreenStepsPerSecond = 1000000;

struct WindowState {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* textTexture = nullptr;      // 640x400
    SDL_Texture* graphicsTexture = nullptr;  // 320x200
    std::deque<KeyCode> keys;
    KeyFeed replay;
    std::uint32_t shownVersion = ~0u;
    bool exposed = true;
    Uint64 lastPresent = 0;
    Uint64 lastPump = 0;
    Uint64 titleResetAt = 0;
    // Pacing of the current evolution screen.
    GenerationPace<Uint64> pace;
    Picture picture;
    // The F1 help panel over the picture, and the picture it was drawn over.
    bool helpShown = false;
    HelpScreen helpScreen = HelpScreen::StartScreen;
    std::vector<std::uint32_t> helpPixels;
    // When full screen was asked for (0: no answer awaited), and whether the lack of
    // an answer has been reported.
    Uint64 fullScreenAskedAt = 0;
    bool fullScreenReported = false;
};

WindowState win;

void onSignal(int) { _exit(0); }

// Closing the window ends the program at once, as the signals do. SDL is not shut
// down from inside its own event handling: doing so may send a wake-up event to the
// window just destroyed, and Xlib ends the process with status 1 on that error. The
// X server frees the window when the connection goes.
// The GIF and the strip are written first.
[[noreturn]] void closeAndExit()
{
    finishRecording();
    std::fflush(nullptr);
    _exit(0);
}

// The program's name, the seed when one was given, whether a GIF is recording, and
// the key of the help panel.
std::string windowTitle()
{
    std::string title = programName();
    const RecordingOptions& options = recordingOptions();
    if (options.seeded)
        title += " - seed " + std::to_string(options.seed);
    if (gifRecording())
        title += " - recording " + gifPath();
    return title + " - F1 help";
}

void showTitle() { SDL_SetWindowTitle(win.window, windowTitle().c_str()); }

// A notice in the title for a few seconds.
void showNotice(const std::string& notice)
{
    SDL_SetWindowTitle(win.window, (std::string(programName()) + " - " + notice).c_str());
    win.titleResetAt = SDL_GetTicks64() + TitleNoticeMs;
}

// The pixels to show: the picture itself, or with the help panel it at 640x400 (the
// graphics screen doubled), the panel drawn over it. Never written to the screen
// model, so frames and PNG files do not see the panel.
const std::uint32_t* shownPixels(const Picture& picture, int& width)
{
    width = picture.width;
    if (!win.helpShown)
        return picture.rgb.data();
    const int factor = WindowWidth / picture.width;
    win.helpPixels.resize(static_cast<std::size_t>(WindowWidth) * WindowHeight);
    for (int y = 0; y < WindowHeight; ++y)
        for (int x = 0; x < WindowWidth; ++x)
            win.helpPixels[static_cast<std::size_t>(y) * WindowWidth + x] =
                picture.rgb[static_cast<std::size_t>(y / factor) * picture.width + x / factor];
    drawHelpPanel(win.helpPixels.data(), programName(), win.helpScreen);
    width = WindowWidth;
    return win.helpPixels.data();
}

// F1 opens and closes the panel; Esc closes it. Neither reaches the program.
bool helpKey(const SDL_Keysym& key)
{
    if (key.sym != SDLK_F1 && !(key.sym == SDLK_ESCAPE && win.helpShown))
        return false;
    win.helpShown = key.sym == SDLK_F1 && !win.helpShown;
    win.helpScreen = currentHelpScreen();
    win.exposed = true;
    return true;
}

// Below 640x400 the picture is scaled down to fit whole; from 640x400 up it keeps a
// whole zoom.
void fitPicture()
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(win.renderer, &width, &height);
    SDL_RenderSetIntegerScale(win.renderer, width >= WindowWidth && height >= WindowHeight ? SDL_TRUE : SDL_FALSE);
}

// Without a window manager that honours full-screen requests nothing answers
// Alt+Enter: said once, and the window stays as it is.
// SDL takes the full-screen size for granted when it asks; the X server knows
// whether the window got it.
bool fullScreenGranted()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(win.window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    XWindowAttributes window, root;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &window) ||
        !XGetWindowAttributes(info.info.x11.display, window.root, &root))
        return true;
    return window.width == root.width && window.height == root.height;
}

void checkFullScreenAnswer(Uint64 now)
{
    if (!win.fullScreenAskedAt || now - win.fullScreenAskedAt < FullScreenAnswerMs)
        return;
    win.fullScreenAskedAt = 0;
    if (fullScreenGranted())
        return;
    SDL_SetWindowFullscreen(win.window, 0);
    if (!win.fullScreenReported)
        std::fprintf(stderr, "%s: full screen needs a window manager that supports it; none answered Alt+Enter\n",
                     programName());
    win.fullScreenReported = true;
}

void present()
{
    const Uint64 now = SDL_GetTicks64();
    if (win.titleResetAt && now >= win.titleResetAt) {
        showTitle();
        win.titleResetAt = 0;
    }
    checkFullScreenAnswer(now);
    if (win.helpShown && win.helpScreen != currentHelpScreen()) {
        win.helpScreen = currentHelpScreen();
        win.exposed = true;
    }
    if (screen.version == win.shownVersion && !win.exposed)
        return;
    renderPicture(screen, win.picture);
    int width = 0;
    const std::uint32_t* pixels = shownPixels(win.picture, width);
    SDL_Texture* texture = width == WindowWidth ? win.textTexture : win.graphicsTexture;
    // Picture pixels are 0xRRGGBB words: the texture's XRGB8888 as it stands.
    SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(win.renderer);
    win.shownVersion = screen.version;
    win.exposed = false;
    win.lastPresent = now;
}

// PROGRAM-DATE-TIME.EXTENSION in the working directory, numbered when taken.
std::string stampedPath(const char* extension)
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string base = std::string(programName()) + "-" + stamp;
    std::string path = base + extension;
    for (int n = 2; access(path.c_str(), F_OK) == 0; ++n)
        path = base + "-" + std::to_string(n) + extension;
    return path;
}

// The window's zoom of 640x400 as it is drawn now.
int currentZoom()
{
    float x = 1, y = 1;
    SDL_RenderGetScale(win.renderer, &x, &y);
    return x >= 1 ? static_cast<int>(x) : 1;
}

void saveScreenshot()
{
    const std::string path = stampedPath(".png");
    Picture picture;
    renderPicture(screen, picture);
    zoomPicture(picture, pictureZoom(picture.width, currentZoom()));
    showNotice(writePng(path, picture) ? "saved " + path : "could not save " + path);
}

// The session is staged (output_file.h) and takes its name once written in full.
bool writeText(const std::string& path, const std::string& text)
{
    const std::string partial = stagingPath(path);
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) == 0 && written && commitStaged(partial, path))
        return true;
    discardStaged(partial, path);
    return false;
}

void saveSession()
{
    const std::string path = stampedPath(".keys");
    showNotice(writeText(path, sessionScript() + "\n") ? "saved " + path : "could not save " + path);
}

void toggleGif()
{
    if (gifRecording()) {
        const std::string path = gifPath();
        const bool saved = stopGif();
        showTitle();
        showNotice(saved ? "saved " + path : "could not save " + path);
        return;
    }
    const std::string path = stampedPath(".gif");
    if (startGif(path)) {
        win.titleResetAt = 0;
        showTitle();
    } else {
        showNotice("could not record " + path);
    }
}

void toggleFullScreen()
{
    const bool full = (SDL_GetWindowFlags(win.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(win.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    win.fullScreenAskedAt = full ? 0 : SDL_GetTicks64();
    win.exposed = true;
}

// The PC code of a key that types no text, or -1.
int extendedCode(const SDL_Keysym& key)
{
    const bool numLock = (key.mod & KMOD_NUM) != 0;
    // clang-format off
    switch (key.sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_ESCAPE: return 27;
    case SDLK_UP: return KeyUp;
    case SDLK_DOWN: return KeyDown;
    case SDLK_LEFT: return KeyLeft;
    case SDLK_RIGHT: return KeyRight;
    case SDLK_HOME: return KeyHome;
    case SDLK_END: return KeyEnd;
    case SDLK_PAGEUP: return KeyPageUp;
    case SDLK_PAGEDOWN: return KeyPageDown;
    case SDLK_INSERT: return KeyInsert;
    case SDLK_DELETE: return KeyDelete;
    default: break;
    }
    // clang-format on
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10)
        return KeyF1 + (key.sym - SDLK_F1);
    if (!numLock) {
        // clang-format off
        switch (key.sym) {
        case SDLK_KP_8: return KeyUp;
        case SDLK_KP_2: return KeyDown;
        case SDLK_KP_4: return KeyLeft;
        case SDLK_KP_6: return KeyRight;
        case SDLK_KP_7: return KeyHome;
        case SDLK_KP_1: return KeyEnd;
        case SDLK_KP_9: return KeyPageUp;
        case SDLK_KP_3: return KeyPageDown;
        case SDLK_KP_0: return KeyInsert;
        case SDLK_KP_PERIOD: return KeyDelete;
        default: break;
        }
        // clang-format on
    }
    return -1;
}

void onKeyDown(const SDL_Keysym& key)
{
    if (helpKey(key))
        return;
    if (key.sym == SDLK_PRINTSCREEN || key.sym == SDLK_F12) {
        saveScreenshot();
        return;
    }
    if (key.sym == SDLK_F2) {
        saveSession();
        return;
    }
    if (key.sym == SDLK_F11) {
        toggleGif();
        return;
    }
    if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
        toggleFullScreen();
        return;
    }
    if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        win.keys.push_back(static_cast<KeyCode>(key.sym - SDLK_a + 1));
        return;
    }
    const int code = extendedCode(key);
    if (code >= 0)
        win.keys.push_back(static_cast<KeyCode>(code));
}

// Typed text, as code page 437 characters; others are dropped.
void onText(const char* text)
{
    if (SDL_GetModState() & KMOD_CTRL)
        return;
    for (KeyCode key : textKeys(text))
        win.keys.push_back(key);
}

void handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        closeAndExit();
    case SDL_KEYDOWN:
        onKeyDown(event.key.keysym);
        break;
    case SDL_TEXTINPUT:
        onText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            closeAndExit();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            fitPicture();
        win.exposed = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        win.exposed = true;
        break;
    default:
        break;
    }
}

void pump()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    win.lastPump = SDL_GetTicks64();
}

// Sleeps until an event arrives or `ms` pass, handling what arrives.
void waitEvents(int ms)
{
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, ms))
        handle(event);
    pump();
}

// While the program computes: events and presents at most at their rates.
void keepUp()
{
    const Uint64 now = SDL_GetTicks64();
    if (now - win.lastPump >= PumpMs)
        pump();
    if (now - win.lastPresent >= FrameMs)
        present();
}

// While a script is being typed, its keys come first.
bool replaying() { return !win.replay.empty(); }

bool windowKeyAvailable()
{
    keepUp();
    return replaying() ? win.replay.poll() : !win.keys.empty();
}

KeyCode windowReadKey()
{
    pump();
    if (replaying()) {
        present();
        return win.replay.take().code;
    }
    while (win.keys.empty()) {
        present();
        waitEvents(win.titleResetAt ? 250 : 1000);
    }
    const KeyCode key = win.keys.front();
    win.keys.pop_front();
    return key;
}

// A script's wait is its own; with a seed the time waited does not count.
void windowWaitAtStartScreen()
{
    const Uint64 start = SDL_GetPerformanceCounter();
    pump();
    if (replaying()) {
        present();
        startScreenWaited(win.replay.waitForKey());
        return;
    }
    while (win.keys.empty()) {
        present();
        waitEvents(win.titleResetAt ? 250 : 1000);
    }
    if (win.options.recording.seeded)
        return;
    const Uint64 ticks = SDL_GetPerformanceCounter() - start;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    startScreenWaited(ticks / frequency * StartScreenStepsPerSecond +
                      ticks % frequency * StartScreenStepsPerSecond / frequency);
}

void windowPaceGeneration()
{
    if (win.options.speed <= 0) {
        keepUp();
        return;
    }
    const Uint64 deadline = win.pace.deadline(SDL_GetTicks64(), win.options.speed);
    for (;;) {
        keepUp();
        if (!replaying() && !win.keys.empty())
            break;
        const Uint64 t = SDL_GetTicks64();
        if (t >= deadline)
            break;
        waitEvents(static_cast<int>(deadline - t < 4 ? deadline - t : 4));
    }
    win.pace.shown(SDL_GetTicks64());
}

// Whether the renderer draws with an OpenGL that the CPU emulates (Mesa's llvmpipe,
// softpipe or swrast, as under Xvfb or without a graphics driver).
bool emulatedOpenGl(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(GlRenderer)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "swrast") ||
                    std::strstr(name, "Software Rasterizer"));
}

// A renderer that the graphics card accelerates; else SDL's software renderer
// straight into the window's pixels, which draws the same picture for a fraction of
// the CPU that an emulated OpenGL takes (a paced evolution screen under Xvfb: about
// 6 % of a core instead of 30 %). A renderer named in SDL_RENDER_DRIVER is kept.
SDL_Renderer* makeRenderer()
{
    SDL_Renderer* renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_PRESENTVSYNC);
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer && !(chosen && *chosen) && emulatedOpenGl(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

int defaultScale()
{
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0)
        return 1;
    int scale = 1;
    while (WindowWidth * (scale + 1) <= bounds.w && WindowHeight * (scale + 1) + 40 <= bounds.h)
        ++scale;
    return scale;
}

// The zoom asked for, or the largest that fits when none is asked or it does not fit.
int fittingScale(int asked)
{
    const int largest = defaultScale();
    if (asked > largest)
        std::fprintf(stderr, "%s: --scale %d does not fit the desktop; the window opens at scale %d\n", programName(),
                     asked, largest);
    return asked > 0 && asked <= largest ? asked : largest;
}

}  // namespace

void startWindowHost(const WindowOptions& options)
{
    win.options = options;
    win.replay = KeyFeed(options.replay);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        failRun(1, std::string("cannot open a window: ") + SDL_GetError() +
                       " (no display? --headless runs without one)");
    startRecording(options.recording);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const int scale = fittingScale(options.scale);
    // Hidden until the renderer is made: making it may replace the window by one of
    // another visual, which would otherwise show up and vanish again.
    win.window =
        SDL_CreateWindow(windowTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowWidth * scale,
                         WindowHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!win.window)
        failRun(1, std::string("cannot open a window: ") + SDL_GetError());
    win.renderer = makeRenderer();
    if (!win.renderer)
        failRun(1, std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(win.renderer, WindowWidth, WindowHeight);
    fitPicture();
    win.textTexture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                        WindowWidth, WindowHeight);
    win.graphicsTexture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                            WindowWidth / 2, WindowHeight / 2);
    if (!win.textTexture || !win.graphicsTexture)
        failRun(1, std::string("cannot draw in the window: ") + SDL_GetError());
    showTitle();
    SDL_ShowWindow(win.window);
    SDL_StartTextInput();
    host.keyAvailable = windowKeyAvailable;
    host.readKey = windowReadKey;
    host.waitAtStartScreen = windowWaitAtStartScreen;
    host.paceGeneration = windowPaceGeneration;
}

// The program has ended: the window goes as when it is closed (closeAndExit; a
// teardown of SDL here may send its wake-up event to the window just destroyed, on
// a connection of its own, and the BadWindow that answers it ends the program with
// status 1 when SDL closes that connection).
void finishWindowHost() { closeAndExit(); }

extern "C" {
extern const WindowHostEntry torvWindowHost;
const WindowHostEntry torvWindowHost = {startWindowHost, finishWindowHost};
}
