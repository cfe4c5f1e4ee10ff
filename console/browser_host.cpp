#include "browser_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "host.h"
#include "keymap.h"
#include "keyscript.h"
#include "launch.h"
#include "picture.h"
#include "random.h"
#include "report.h"
#include "screen.h"

// The page's side (web/torv.js): drawing the canvas, the message line, sleeping.
EM_JS(void, pageShow, (const void* rgba, int width, int height), {
    Module.torvShow(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height));
});
EM_JS(void, pageMessage, (const char* text), { Module.torvMessage(UTF8ToString(text)); });
// Sleeps `ms` milliseconds (0: only lets the browser run; -1: until a key), ending
// early when a key arrives.
EM_ASYNC_JS(void, pageSleep, (double ms), { await Module.torvSleep(ms); });
EM_JS(void, pageWake, (), { Module.torvWake(); });

namespace {

constexpr int TextWidth = 640;
constexpr int TextHeight = 400;
constexpr double FrameMs = 16;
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

struct BrowserState {
    BrowserOptions options;
    std::deque<KeyCode> keys;      // typed by the user
    std::size_t next = 0;          // the next key of the script
    std::uint64_t polls = 0;       // polls since the previous script key was taken
    std::uint32_t shownVersion = ~0u;
    int canvasWidth = 0, canvasHeight = 0;
    double lastYield = 0;
    // Pacing of the current evolution screen.
    double paceStart = 0;
    double paceCount = 0;
    double lastPace = -1e9;
    Picture picture;
    std::vector<std::uint8_t> rgba;
};

BrowserState page;

double now() { return emscripten_get_now(); }

bool scriptPending() { return page.next < page.options.script.keys.size(); }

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

void present()
{
    if (screen.version == page.shownVersion)
        return;
    renderPicture(screen, page.picture);
    const std::size_t count = page.picture.rgb.size();
    page.rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t c = page.picture.rgb[i];
        page.rgba[i * 4] = static_cast<std::uint8_t>(c >> 16);
        page.rgba[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        page.rgba[i * 4 + 2] = static_cast<std::uint8_t>(c);
        page.rgba[i * 4 + 3] = 255;
    }
    if (page.picture.width != page.canvasWidth || page.picture.height != page.canvasHeight) {
        page.canvasWidth = page.picture.width;
        page.canvasHeight = page.picture.height;
        emscripten_set_canvas_element_size(Canvas, page.canvasWidth, page.canvasHeight);
    }
    pageShow(page.rgba.data(), page.picture.width, page.picture.height);
    page.shownVersion = screen.version;
}

// Shows the screen and lets the browser run, with the timeout of pageSleep.
void sleepFor(double ms)
{
    present();
    pageSleep(ms);
    page.lastYield = now();
}

// While the program computes: once per frame, the screen and the browser's turn.
void keepUp()
{
    if (now() - page.lastYield >= FrameMs)
        sleepFor(0);
}

// The PC code of a key that the DOM names, or -1 (those the page leaves to the
// browser: F11, F12, modifiers, media keys, ...). The table is the window's.
struct NamedKey {
    const char* name;
    int code;
};

constexpr NamedKey namedKeys[] = {
    {"Enter", KeyReturn}, {"Backspace", KeyBackspace}, {"Tab", KeyTab}, {"Escape", KeyEscape},
    {"ArrowUp", KeyUp}, {"ArrowDown", KeyDown}, {"ArrowLeft", KeyLeft}, {"ArrowRight", KeyRight},
    {"Home", KeyHome}, {"End", KeyEnd}, {"PageUp", KeyPageUp}, {"PageDown", KeyPageDown},
    {"Insert", KeyInsert}, {"Delete", KeyDelete},
    {"F1", KeyF1}, {"F2", KeyF1 + 1}, {"F3", KeyF1 + 2}, {"F4", KeyF1 + 3}, {"F5", KeyF1 + 4},
    {"F6", KeyF1 + 5}, {"F7", KeyF1 + 6}, {"F8", KeyF1 + 7}, {"F9", KeyF1 + 8}, {"F10", KeyF1 + 9},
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
    if (scriptPending()) {
        const ScriptKey& key = page.options.script.keys[page.next];
        if (!key.timed)
            return false;
        if (page.polls < key.after) {
            ++page.polls;
            return false;
        }
        return true;
    }
    return !page.keys.empty();
}

KeyCode browserReadKey()
{
    if (scriptPending()) {
        page.polls = 0;
        return page.options.script.keys[page.next++].code;
    }
    while (page.keys.empty())
        sleepFor(-1);
    const KeyCode key = page.keys.front();
    page.keys.pop_front();
    return key;
}

// A key from the script is there at once: the generator advances by the seed and an
// {after N} before the first key, as in a headless run. Without a script the page
// waits for the user and, without a seed, advances it by the time waited.
void browserWaitAtStartScreen()
{
    if (page.options.haveSeed)
        jumpRandom(page.options.seed);
    if (scriptPending()) {
        const ScriptKey& key = page.options.script.keys[page.next];
        if (key.timed) {
            jumpRandom(key.after - page.polls);
            page.polls = key.after;
        }
        return;
    }
    const double start = now();
    while (page.keys.empty())
        sleepFor(-1);
    if (!page.options.haveSeed)
        jumpRandom(static_cast<std::uint64_t>((now() - start) * (StartScreenStepsPerSecond / 1000)));
}

void browserPaceGeneration()
{
    if (page.options.speed <= 0) {
        keepUp();
        return;
    }
    const double start = now();
    // A new screen (or a pause for a prompt) restarts the clock.
    if (start - page.lastPace > 250) {
        page.paceStart = start;
        page.paceCount = 0;
    }
    ++page.paceCount;
    const double deadline = page.paceStart + page.paceCount * 1000 / page.options.speed;
    // A key typed by the user ends the sleep; the poll after it finds the key.
    while (scriptPending() || page.keys.empty()) {
        const double t = now();
        if (t >= deadline)
            break;
        sleepFor(deadline - t);
    }
    page.lastPace = now();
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

} // namespace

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

int runProgram(int argc, char** argv, const ProgramEntry& program)
{
    setProgramName(program.name);
    setFrameStateWriter(program.writeState);
    page.options = readParameters(argc, argv);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, onKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onResize);
    layOut();
    host.keyAvailable = browserKeyAvailable;
    host.readKey = browserReadKey;
    host.waitAtStartScreen = browserWaitAtStartScreen;
    host.paceGeneration = browserPaceGeneration;
    program.run();
    present();
    showBrowserMessage(std::string(program.name) + " has ended; reload the page to start it again.");
    return 0;
}
