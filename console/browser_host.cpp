#include "browser_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "help_overlay.h"
#include "host.h"
#include "pacing.h"
#include "keymap.h"
#include "keyscript.h"
#include "launch.h"
#include "picture.h"
#include "report.h"
#include "screen.h"
#include "session.h"

// The page's side (web/page.js): drawing the canvas, the message line, sleeping.
// The canvas shows rows top .. top + rows - 1 of the RGBA picture (the others keep
// what they show).
EM_JS(void, pageShow, (const void* rgba, int width, int height, int top, int rows), {
    Module.torvShow(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height), top,
                    rows);
});
EM_JS(void, pageMessage, (const char* text), { Module.torvMessage(UTF8ToString(text)); });
// A line under the screen while the program goes on.
EM_JS(void, pageNotice, (const char* text), { Module.torvNotice(UTF8ToString(text)); });
// Sleeps `ms` milliseconds (0: only lets the browser run; -1: until a key), ending
// early when a key arrives.
EM_ASYNC_JS(void, pageSleep, (double ms), { await Module.torvSleep(ms); });
EM_JS(void, pageWake, (), { Module.torvWake(); });
// Downloads: bytes as they are, or RGBA pixels that the page encodes as a PNG.
EM_JS(void, pageDownload, (const char* extension, const char* type, const void* bytes, int size), {
    Module.torvDownload(UTF8ToString(extension), new Blob([HEAPU8.slice(bytes, bytes + size)], {
                            type:
                                UTF8ToString(type)
                        }));
});
EM_JS(void, pageDownloadPicture, (const void* rgba, int width, int height), {
    Module.torvDownloadPicture(
        new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer), width, height));
});
EM_JS(void, pageRecording, (bool recording), { Module.torvRecording(recording); });
// The page makes the link of a session from its key script.
EM_JS(void, pageCopyLink, (const char* script), { Module.torvCopyLink(UTF8ToString(script)); });

namespace {

constexpr int TextWidth = 640;
constexpr int TextHeight = 400;
// While the program computes, the screen is shown and the browser gets its turn this
// often: every other frame of a 60 Hz display. Each turn costs the page 1.5 to 3 ms
// (the rows put on the canvas, the browser's frame that commits them, the unwinding
// and rewinding of the stack): a tenth of a computation's time when it came every
// frame, 6 to 9 % now.
constexpr double FrameMs = 33;
// The clock is read about this often while the program polls (see keepUp).
constexpr double ClockMs = 1;
constexpr int MaxClockStride = 1 << 20;
// The most the stride grows at one reading: readings that come closer than the
// clock's resolution (0.1 ms in a page that is not cross-origin isolated) show the
// polls' pace only as that far apart or less.
constexpr int MaxClockGrowth = 16;
constexpr int MaxRestartStride = 256;
// How fast the start screen's generator runs while it waits, as in the window.
constexpr double StartScreenStepsPerSecond = 1000000;
constexpr const char* Canvas = "#screen";
constexpr const char* Stage = "#stage";

struct BrowserOptions {
    int speed = 96;
    int scale = 0;
    bool haveSeed = false;
    std::uint32_t seed = 0;
    KeyScript script;
};

// The GIF being recorded, in the module's in-memory files until it is downloaded.
constexpr const char* GifPath = "/recording.gif";

struct BrowserState {
    BrowserOptions options;
    std::deque<KeyCode> keys;  // typed by the user
    KeyFeed script;            // the `keys` parameter, typed first
    std::uint32_t shownVersion = ~0u;
    bool exposed = false;  // drawn again though the screen did not change
    int canvasWidth = 0, canvasHeight = 0;
    double lastYield = 0;
    // keepUp reads the clock at every clockStride-th poll.
    double lastClock = 0;
    int clockStride = 1;
    int pollsUnclocked = 0;
    // Pacing of the current evolution screen.
    GenerationPace<double> pace;
    // The screen as the canvas shows it (no width: not known, as at the start and
    // after the help panel), the next one rendered, and the canvas's pixels.
    IndexedPicture shown, next;
    Picture picture;  // with the help panel
    std::vector<std::uint32_t> rgba;
    // The F1 help panel over the picture, as in the window.
    bool helpShown = false;
    HelpScreen helpScreen = HelpScreen::StartScreen;
};

BrowserState page;

double now() { return emscripten_get_now(); }

bool scriptPending() { return !page.script.empty(); }

// The canvas's size on the page: the largest whole zoom of 640x400 in device pixels
// that fits the stage, or the stage's fit below that; a `scale` parameter fixes it.
void layOut()
{
    double width = 0, height = 0;
    emscripten_get_element_css_size(Stage, &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    int zoom = page.options.scale;
    if (zoom == 0)
        zoom = static_cast<int>(std::floor(std::fmin(width * ratio / TextWidth, height * ratio / TextHeight)));
    double fit = zoom / ratio;
    if (zoom < 1)
        fit = std::fmin(width / TextWidth, height / TextHeight);
    emscripten_set_element_css_size(Canvas, TextWidth * fit, TextHeight * fit);
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*)
{
    layOut();
    return false;
}

// A pixel as the canvas takes it: the bytes R, G, B and 255 in memory (WebAssembly is
// little-endian).
constexpr std::uint32_t rgbaWord(std::uint32_t rgb)
{
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

void toRgba(const Picture& picture, std::vector<std::uint32_t>& rgba)
{
    rgba.resize(picture.rgb.size());
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = rgbaWord(picture.rgb[i]);
}

// Whether `count` bytes (a multiple of 8) differ: words compared without a branch, so
// that the loop vectorises.
bool bytesDiffer(const std::uint8_t* a, const std::uint8_t* b, std::size_t count)
{
    std::uint64_t difference = 0;
    for (std::size_t i = 0; i < count; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        difference |= x ^ y;
    }
    return difference != 0;
}

// Puts rows top .. top + rows - 1 of the canvas's pixels on the canvas, first giving
// the canvas the pixels' size.
void show(int width, int height, int top, int rows)
{
    if (width != page.canvasWidth || height != page.canvasHeight) {
        page.canvasWidth = width;
        page.canvasHeight = height;
        emscripten_set_canvas_element_size(Canvas, width, height);
    }
    if (rows > 0)
        pageShow(page.rgba.data(), width, height, top, rows);
}

// The canvas shows the screen, or with the help panel the picture at 640x400 (the
// graphics screen doubled) with the panel drawn over it; the screen model never sees
// the panel, so neither do the pictures saved. Without the panel only the rows from
// the first to the last that changed since the canvas was last drawn are converted
// and put: the picture is made again in full, but most frames of a computation or a
// listing change a part of it.
void present()
{
    if (page.helpShown && page.helpScreen != currentHelpScreen()) {
        page.helpScreen = currentHelpScreen();
        page.exposed = true;
    }
    if (screen.version == page.shownVersion && !page.exposed)
        return;
    page.shownVersion = screen.version;
    page.exposed = false;
    if (page.helpShown) {
        renderPicture(screen, page.picture);
        zoomPicture(page.picture, HelpPictureWidth / page.picture.width);
        drawHelpPanel(page.picture.rgb.data(), programName(), page.helpScreen);
        toRgba(page.picture, page.rgba);
        page.shown.width = 0;
        show(page.picture.width, page.picture.height, 0, page.picture.height);
        return;
    }
    IndexedPicture& next = page.next;
    const IndexedPicture& shown = page.shown;
    renderIndexed(screen, next);
    const int width = next.width;
    const std::uint8_t* index = next.index.data();
    int top = 0, bottom = next.height;
    if (shown.width == next.width && shown.height == next.height && shown.colours == next.colours) {
        const std::uint8_t* before = shown.index.data();
        const std::size_t span = static_cast<std::size_t>(width);
        while (top < bottom && !bytesDiffer(index + top * span, before + top * span, span))
            ++top;
        while (bottom > top && !bytesDiffer(index + (bottom - 1) * span, before + (bottom - 1) * span, span))
            --bottom;
    }
    std::uint32_t colours[256];
    for (std::size_t c = 0; c < next.colours.size(); ++c)
        colours[c] = rgbaWord(next.colours[c]);
    page.rgba.resize(next.index.size());
    for (std::size_t i = static_cast<std::size_t>(top) * width; i < static_cast<std::size_t>(bottom) * width; ++i)
        page.rgba[i] = colours[index[i]];
    std::swap(page.next, page.shown);
    show(width, page.shown.height, top, bottom - top);
}

// Polls may come at another pace from now on: the stride goes back by the most it grows
// at one reading, to at most MaxRestartStride, so that polls up to MaxClockGrowth times
// slower than those before still read the clock within ClockMs / 2, and polls 0.1 ms
// apart within 26 ms (an evolution screen of a script, its 192 polls started by a key,
// then reads it about once instead of two or three times from a stride of 1). (The
// clock is not read here: a listing's page pauses come thousands to a command.)
void restartClockStride()
{
    page.clockStride = std::clamp(page.clockStride / MaxClockGrowth, 1, MaxRestartStride);
    page.pollsUnclocked = 0;
}

// Shows the screen and lets the browser run, with the timeout of pageSleep.
void sleepFor(double ms)
{
    present();
    pageSleep(ms);
    page.lastYield = now();
    page.lastClock = page.lastYield;
    restartClockStride();
}

// While the program computes: every FrameMs, the screen and the browser's turn.
// Reading the clock calls out to JavaScript, which costs far more than a poll (about
// half a microsecond, several generations of an evolution screen), and the long
// computations poll at every point they plot: so the clock is read at every
// clockStride-th poll only. While readings come less than ClockMs / 2 apart the
// stride grows to fit ClockMs / 2 at the pace measured, by 2 to MaxClockGrowth times
// at once; when they come more than ClockMs apart it shrinks at once to fit ClockMs / 2.
// A frame thus overruns by about ClockMs while the polls keep their pace, and by one
// reading's gap when they slow down; the stride goes back after every sleep and key
// read, where a command with another pace may begin (see restartClockStride).
void keepUp()
{
    if (++page.pollsUnclocked < page.clockStride)
        return;
    page.pollsUnclocked = 0;
    const double t = now();
    const double gap = t - page.lastClock;
    if (gap < ClockMs / 2) {
        const double fit = gap > 0 ? ClockMs / 2 / gap : MaxClockGrowth;
        const int growth = std::clamp(static_cast<int>(fit), 2, MaxClockGrowth);
        page.clockStride = std::min(MaxClockStride, page.clockStride * growth);
    } else if (gap > ClockMs) {
        page.clockStride = std::max(1, static_cast<int>(page.clockStride * (ClockMs / 2) / gap));
    }
    page.lastClock = t;
    if (t - page.lastYield >= FrameMs)
        sleepFor(0);
}

// The PC code of a key that the DOM names, or -1 (those the page leaves to the
// browser: F11, F12, modifiers, media keys, ...). The table is the window's.
struct NamedKey {
    const char* name;
    int code;
};

constexpr NamedKey namedKeys[] = {
    {"Enter", KeyReturn},   {"Backspace", KeyBackspace}, {"Tab", KeyTab},
    {"Escape", KeyEscape},  {"ArrowUp", KeyUp},          {"ArrowDown", KeyDown},
    {"ArrowLeft", KeyLeft}, {"ArrowRight", KeyRight},    {"Home", KeyHome},
    {"End", KeyEnd},        {"PageUp", KeyPageUp},       {"PageDown", KeyPageDown},
    {"Insert", KeyInsert},  {"Delete", KeyDelete},       {"F1", KeyF1},
    {"F2", KeyF1 + 1},      {"F3", KeyF1 + 2},           {"F4", KeyF1 + 3},
    {"F5", KeyF1 + 4},      {"F6", KeyF1 + 5},           {"F7", KeyF1 + 6},
    {"F8", KeyF1 + 7},      {"F9", KeyF1 + 8},           {"F10", KeyF1 + 9},
};

// Whether `text` is one UTF-8 character (a DOM key that types), not a key's name.
bool oneCharacter(const char* text)
{
    const unsigned char first = static_cast<unsigned char>(text[0]);
    const std::size_t length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : 4;
    return first != 0 && std::strlen(text) == length;
}

// The keypad's keys arrive already translated by Num Lock ("ArrowUp" or "8"), as the
// window translates them; Ctrl with a letter is its control code, Ctrl with other
// text types nothing.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*)
{
    if (event->metaKey || (event->altKey && std::strcmp(event->key, "Enter") == 0))
        return false;
    // F1 opens and closes the help panel, Esc closes it; neither reaches the program.
    const bool f1 = std::strcmp(event->key, "F1") == 0;
    if (f1 || (page.helpShown && std::strcmp(event->key, "Escape") == 0)) {
        page.helpShown = f1 && !page.helpShown;
        page.helpScreen = currentHelpScreen();
        page.exposed = true;
        present();
        return true;
    }
    std::vector<KeyCode> typed;
    const char* key = event->key;
    const bool letter = oneCharacter(key) && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'));
    if (event->ctrlKey && letter) {
        typed.push_back(static_cast<KeyCode>((key[0] | 0x20) - 'a' + 1));
    } else {
        for (const NamedKey& named : namedKeys)
            if (std::strcmp(key, named.name) == 0)
                typed.push_back(static_cast<KeyCode>(named.code));
        if (typed.empty() && !event->ctrlKey && oneCharacter(key))
            typed = textKeys(key);
    }
    if (typed.empty())
        return false;
    page.keys.insert(page.keys.end(), typed.begin(), typed.end());
    pageWake();
    return true;
}

bool browserKeyAvailable()
{
    keepUp();
    if (scriptPending())
        return page.script.poll();
    return !page.keys.empty();
}

KeyCode browserReadKey()
{
    restartClockStride();
    if (scriptPending())
        return page.script.take().code;
    while (page.keys.empty())
        sleepFor(-1);
    const KeyCode key = page.keys.front();
    page.keys.pop_front();
    return key;
}

// A key from the script is there at once: the generator advances by an {after N}
// before the first key, as in a headless run (the seed has advanced it already).
// Without a script the page waits for the user and, without a seed, advances it by
// the time waited.
void browserWaitAtStartScreen()
{
    if (scriptPending()) {
        startScreenWaited(page.script.waitForKey());
        return;
    }
    const double start = now();
    while (page.keys.empty())
        sleepFor(-1);
    if (!page.options.haveSeed)
        startScreenWaited(static_cast<std::uint64_t>((now() - start) * (StartScreenStepsPerSecond / 1000)));
}

// Without pacing nothing is done: the evolution screen polls the keyboard right after
// every generation, and that poll keeps up (once per generation instead of twice).
void browserPaceGeneration()
{
    if (page.options.speed <= 0)
        return;
    const double deadline = page.pace.deadline(now(), page.options.speed);
    // A key typed by the user ends the sleep; the poll after it finds the key.
    while (scriptPending() || page.keys.empty()) {
        const double t = now();
        if (t >= deadline)
            break;
        sleepFor(deadline - t);
    }
    page.pace.shown(now());
}

[[noreturn]] void badParameter(const std::string& text)
{
    showBrowserMessage(text);
    std::exit(2);
}

bool parseNumber(const std::string& text, std::uint64_t limit, std::uint64_t& value)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return value <= limit;
}

BrowserOptions readParameters(int argc, char** argv)
{
    BrowserOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const std::string text = equals == std::string::npos ? "" : argument.substr(equals + 1);
        std::uint64_t value = 0;
        if (name == "program") {
        } else if (name == "seed") {
            if (!parseNumber(text, 4294967295u, value))
                badParameter("bad value '" + text + "' for seed (a whole number from 0 to 4294967295)");
            options.haveSeed = true;
            options.seed = static_cast<std::uint32_t>(value);
        } else if (name == "speed") {
            if (!parseNumber(text, 1000000, value))
                badParameter("bad value '" + text + "' for speed (a whole number from 0 to 1000000)");
            options.speed = static_cast<int>(value);
        } else if (name == "scale") {
            if (!parseNumber(text, 64, value) || value < 1)
                badParameter("bad value '" + text + "' for scale (a whole number from 1 to 64)");
            options.scale = static_cast<int>(value);
        } else if (name == "keys") {
            std::string error;
            if (!parseKeyScript(text, options.script, error))
                badParameter(error + " of keys");
        } else {
            badParameter("unknown parameter '" + name + "' (program, seed, speed, scale and keys are known)");
        }
    }
    return options;
}

}  // namespace

std::string browserParameter(int argc, char** argv, const char* name)
{
    const std::string prefix = std::string(name) + "=";
    std::string value;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            value = argv[i] + prefix.size();
    return value;
}

void showBrowserMessage(const std::string& text) { pageMessage(text.c_str()); }

// The page's buttons. They run while the program sleeps (the page runs only then),
// so the screen and the session stand still meanwhile.
extern "C" {

// The screen as the headless run's PNG has it: the picture at its own size.
EMSCRIPTEN_KEEPALIVE void torvSavePicture()
{
    Picture picture;
    renderPicture(screen, picture);
    std::vector<std::uint32_t> rgba;
    toRgba(picture, rgba);
    pageDownloadPicture(rgba.data(), picture.width, picture.height);
}

EMSCRIPTEN_KEEPALIVE void torvSaveSession()
{
    const std::string text = sessionScript() + "\n";
    pageDownload(".keys", "text/plain", text.data(), static_cast<int>(text.size()));
}

EMSCRIPTEN_KEEPALIVE void torvCopyLink() { pageCopyLink(sessionScript().c_str()); }

// Starts a recording, or ends it and downloads the GIF.
EMSCRIPTEN_KEEPALIVE void torvToggleRecording()
{
    if (!gifRecording()) {
        if (startGif(GifPath))
            pageRecording(true);
        else
            pageNotice((std::string("cannot record: ") + std::strerror(errno)).c_str());
        return;
    }
    pageRecording(false);
    if (!stopGif()) {
        pageNotice((std::string("cannot write the recording: ") + std::strerror(errno)).c_str());
        return;
    }
    std::vector<char> bytes;
    if (std::FILE* file = std::fopen(GifPath, "rb")) {
        char buffer[65536];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + got);
        std::fclose(file);
    }
    std::remove(GifPath);
    pageDownload(".gif", "image/gif", bytes.data(), static_cast<int>(bytes.size()));
}

}  // extern "C"

int runProgram(int argc, char** argv, const ProgramEntry& program)
{
    setProgramName(program.name);
    setFrameStateWriter(program.writeState);
    page.options = readParameters(argc, argv);
    page.script = KeyFeed(page.options.script);
    RecordingOptions recording;
    recording.seeded = page.options.haveSeed;
    recording.seed = page.options.seed;
    recording.speed = page.options.speed;
    startRecording(recording);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, onKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onResize);
    layOut();
    host.keyAvailable = browserKeyAvailable;
    host.readKey = browserReadKey;
    host.waitAtStartScreen = browserWaitAtStartScreen;
    host.paceGeneration = browserPaceGeneration;
    program.run();
    if (gifRecording())
        torvToggleRecording();
    present();
    showBrowserMessage(std::string(program.name) + " has ended; reload the page to start it again.");
    return 0;
}
