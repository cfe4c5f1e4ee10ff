/*
 * Turns a command line into one run of a program. runProgram reads the options, parses the key
 * file and the --keys text into one script, then starts the script host or the window host, calls
 * the program's run function and finishes the same host. The window host sits in a shared module
 * that is opened at run time and only for a window run, so a headless run needs neither the module
 * nor a display. A bad command line ends through failRun with code 2, an outside failure with code
 * 1.
 */
#include "launch.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "report.h"
#include "script_host.h"
#include "window_host.h"

#ifndef TORV_VERSION
// Printed by --version when the build defines no version of its own.
#define TORV_VERSION "0"
#endif
#ifndef TORV_WINDOW_MODULE_DIR
// Taken relative to the program's directory, so "." makes the second look for the module search
// beside the program again.
#define TORV_WINDOW_MODULE_DIR "."
#endif
#ifndef TORV_MANUAL
#define TORV_MANUAL "man 6 torv (docs/torv.6 in the sources)"
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// In the sanitizer build the leak checker runs when the program ends. The display
// libraries under the window (D-Bus, X) keep allocations that are not ours; they would
// turn the exit status of every window run into a leak report.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its fixed name, hence the C linkage. It expects one
    // pattern per line and matches each as a part of the names in an allocation's stack, so
    // "libSDL2" needs no version or suffix.
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libSDL2\n";
}

// The libraries that SDL loads are unloaded when it shuts down, and a leak in an
// unloaded library can no longer be told by its name: the window run checks for leaks
// while they are still loaded (the check at exit is then skipped).
static void checkLeaksBeforeTheDisplayCloses() { __lsan_do_leak_check(); }
#else
// The empty version lets runProgram make the call in every build.
static void checkLeaksBeforeTheDisplayCloses() {}
#endif

namespace {

// The text is a printf format, so a percent sign added to it must be doubled. The second call
// passes the name twice, for the two usage lines, and then the manual reference; the arguments
// must stay in the order of the %s marks.
void printUsage(const ProgramEntry& program)
{
    const char* name = program.name;
    std::printf(
        "%s: one-dimensional cellular automata with %d states and radius %d (%d cells in a neighbourhood)\n\n", name,
        program.states, program.radius, 2 * program.radius + 1);
    std::printf("usage: %s [--scale N] [--speed N] [--seed N] [--keys SCRIPT] [--keys-file FILE]\n"
                "          [--gif FILE] [--strip FILE]\n"
                "       %s --headless [--keys SCRIPT] [--keys-file FILE] [--dump FILE] [--png PREFIX]\n"
                "          [--scale N] [--speed N] [--seed N] [--gif FILE] [--strip FILE]\n"
                "\n"
                "Without --headless the program runs in a window, driven from the keyboard\n"
                "(after the key script, when one is given).\n"
                "\n"
                "  --headless        no window: keys come from --keys and --keys-file\n"
                "  --keys SCRIPT     the key script: characters type themselves; {cr} {bs} {tab}\n"
                "                    {lf} {esc} {^A}..{^Z} {up} {down} {left} {right} {home} {end}\n"
                "                    {pgup} {pgdn} {ins} {del} {f1}..{f10} {xHH} {{ are keys;\n"
                "                    {after N} types the next key at the N+1st keyboard poll;\n"
                "                    {dump} takes a frame before the next key is read\n"
                "  --keys-file FILE  read the key script from FILE (- for standard input),\n"
                "                    before the --keys script\n"
                "  --dump FILE       write every frame as text to FILE (- for standard output)\n"
                "  --png PREFIX      write every frame as PREFIX-001.png, PREFIX-002.png, ...\n"
                "  --scale N         window zoom of 640x400 (default: the largest that fits);\n"
                "                    pictures, GIF and strip at N times 640x400 for both modes\n"
                "  --speed N         generations per second on evolution screens (default 96;\n"
                "                    0: as fast as possible), also the pace of the GIF\n"
                "  --seed N          the start screen advances the random generator N times\n"
                "                    (0 to 4294967295), as a script starting {after N}\n"
                "  --gif FILE        the whole run as an animated GIF (25 frames a second)\n"
                "  --strip FILE      every generation of the evolution screens as one PNG,\n"
                "                    320 columns and one row per generation\n"
                "  -h, --help        this text\n"
                "  --version         the program name and version\n"
                "\n"
                "In the window, PrintScreen or F12 saves the screen as a PNG file in the\n"
                "working directory, F2 saves the session so far as a key script there, F11\n"
                "starts and stops a GIF recording, Alt+Enter toggles full screen (with a window\n"
                "manager that supports it), and F1 shows the keys of the screen the program is on.\n"
                "Manual: %s\n",
                name, name, TORV_MANUAL);
}

// Code 2 tells a wrong command line from a run that failed, which ends with 1.
[[noreturn]] void usageError(const std::string& message) { failRun(2, message + " (--help lists the options)"); }

bool parseCount(const std::string& text, int limit, int& value)
{
    // Nine digits at most keep atoi within an int, so the limit is compared with the true number.
    // Signs, spaces and an empty text are refused too.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::atoi(text.c_str());
    // Only the upper bound is tested here, and `value` is already set when the answer is false. A
    // caller with a lower bound checks it itself, as --scale does for 1.
    return value <= limit;
}

bool parseSeed(const std::string& text, std::uint32_t& value)
{
    // 4294967295 has ten digits. A larger ten-digit number such as 9999999999 still fits the
    // 64-bit type below, so the final comparison can refuse it instead of seeing a wrapped value.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
    value = static_cast<std::uint32_t>(number);
    return number <= 4294967295ull;
}

// The whole key file, or standard input for "-". A file that cannot be opened or read
// to its end (a directory, a read error) is an outside failure.
std::string readKeyFile(const std::string& path)
{
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : path;
    // Opening a directory for reading can succeed, and the error then appears at the first fread.
    // That is why the stream is also tested after the loop.
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!file)
        failRun(1, "cannot read key file " + name + ": " + std::strerror(errno));
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart. errno
    // is saved here because fclose may change it before the message is made.
    const int reason = std::ferror(file) ? errno : 0;
    // Standard input was not opened here and is left open.
    if (!standardInput)
        std::fclose(file);
    if (reason != 0)
        failRun(1, "cannot read key file " + name + ": " + std::strerror(reason));
    return text;
}

// The directory of the running program, or "." where it cannot be told.
std::string programDirectory()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    // readlink writes no terminating zero, so the string is built from the length it returned.
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    // For a program in the root directory this is an empty string, which still works because the
    // caller adds "/" before the module name.
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

// The window host module, loaded when a window opens: beside the program (the build
// tree), else where the installation puts it, TORV_WINDOW_MODULE_DIR from the
// program's directory. Reports and exits 1 without a display or without the module.
const WindowHostEntry& loadWindowHost()
{
    // Without a display server SDL would fall back to drivers that show nothing.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An explicit SDL_VIDEODRIVER is enough to go on without a display variable. A variable that
    // is set but empty counts as not set.
    if ((!driver || !*driver) && (!x11 || !*x11) && (!wayland || !*wayland))
        failRun(1, "no display to open a window on (DISPLAY is not set); --headless runs without one");
    const std::string directory = programDirectory();
    std::string path = directory + "/" + WindowHostModule;
    // Only the existence of the file is asked. A damaged module beside the program is therefore
    // reported by dlopen, not passed over in favour of the installed one.
    if (access(path.c_str(), F_OK) != 0)
        path = directory + "/" TORV_WINDOW_MODULE_DIR "/" + WindowHostModule;
    // RTLD_NOW resolves the module's functions here, so a missing one gives the message below
    // instead of ending the program in the middle of a run. The handle is not closed, because the
    // entry returned at the end lies inside the module.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        failRun(1, std::string("cannot open a window: ") + dlerror() + " (--headless runs without it)");
    // dlsym gives the address of the symbol itself, so the module must export a WindowHostEntry
    // object under this name, not a function that returns one.
    const void* entry = dlsym(module, TORV_WINDOW_HOST_ENTRY);
    if (!entry)
        failRun(1, "cannot open a window: " + path + " is not the window host (--headless runs without it)");
    return *static_cast<const WindowHostEntry*>(entry);
}

// Pictures, animations and strips at a large --scale can ask for more memory than
// there is: the run then ends with a message, its partial files removed.
[[noreturn]] void outOfMemory() { failRun(1, "out of memory (pictures at a large --scale need a lot of it)"); }

}  // namespace

int runProgram(int argc, char** argv, const ProgramEntry& program)
{
    setProgramName(program.name);
    // From here on a failed `new` ends the run through outOfMemory and throws no bad_alloc, so the
    // code below has nothing to catch.
    std::set_new_handler(outOfMemory);
    setFrameStateWriter(program.writeState);
    bool headless = false, speedGiven = false;
    bool haveKeys = false, haveKeyFile = false;
    std::string keys, keyFile, dumpPath, pngPrefix, headlessOnly;
    WindowOptions window;
    RecordingOptions recording;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Takes the next argument whatever it looks like: "--keys --headless" types the text
        // "--headless" and does not choose the headless run. It advances i, so the loop goes on
        // behind the value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usageError("option " + option + " (argument " + std::to_string(i) + ") needs a value");
            return argv[++i];
        };
        // Help and version end the program at once. Options to their left have been checked by
        // then, those to their right are not looked at.
        if (option == "--help" || option == "-h") {
            printUsage(program);
            return 0;
        } else if (option == "--version") {
            std::printf("%s %s\n", program.name, TORV_VERSION);
            return 0;
        } else if (option == "--headless") {
            headless = true;
        } else if (option == "--keys") {
            keys = value();
            haveKeys = true;
        } else if (option == "--keys-file") {
            keyFile = value();
            haveKeyFile = true;
        } else if (option == "--dump") {
            dumpPath = value();
            // Remembered for the message after the loop; when both --dump and --png are given, the
            // later one is named.
            headlessOnly = option;
            if (dumpPath.empty())
                usageError("option --dump needs a file name");
        } else if (option == "--png") {
            pngPrefix = value();
            headlessOnly = option;
            if (pngPrefix.empty())
                usageError("option --png needs a prefix");
        } else if (option == "--scale") {
            const std::string text = value();
            if (!parseCount(text, 64, window.scale) || window.scale < 1)
                usageError("bad value '" + text + "' for --scale (a whole number from 1 to 64)");
            // One option sets both the window's zoom and the recording's scale. Without --scale
            // each keeps its own default.
            recording.scale = window.scale;
        } else if (option == "--speed") {
            const std::string text = value();
            speedGiven = true;
            // Unlike the scale, 0 passes here, as it stands for running without a pace.
            if (!parseCount(text, 1000000, window.speed))
                usageError("bad value '" + text + "' for --speed (a whole number from 0 to 1000000)");
            recording.speed = window.speed;
        } else if (option == "--seed") {
            const std::string text = value();
            if (!parseSeed(text, recording.seed))
                usageError("bad value '" + text + "' for --seed (a whole number from 0 to 4294967295)");
            // A flag of its own is needed because 0 is a seed that can be given.
            recording.seeded = true;
        } else if (option == "--gif") {
            recording.gifPath = value();
            if (recording.gifPath.empty())
                usageError("option --gif needs a file name");
        } else if (option == "--strip") {
            recording.stripPath = value();
            if (recording.stripPath.empty())
                usageError("option --strip needs a file name");
        } else {
            usageError("unknown option '" + option + "' (argument " + std::to_string(i) + ")");
        }
    }
    // Tested only after the loop, so that --headless may stand behind the options that need it.
    if (!headless && !headlessOnly.empty())
        usageError("option " + headlessOnly + " needs --headless");
    KeyScript script;
    std::string error;
    // Both texts go into one script, the file first, whatever their order on the command line.
    // They are parsed by separate calls, so an {after N} at the end of the file does not reach the
    // first key of --keys.
    if (haveKeyFile && !parseKeyScript(readKeyFile(keyFile), script, error))
        usageError(error + " of " + (keyFile == "-" ? std::string("standard input") : keyFile));
    if (haveKeys && !parseKeyScript(keys, script, error))
        usageError(error + " of --keys");
    // Only a warning: the run goes on, and its output is the same as without the option.
    if (headless && speedGiven && recording.gifPath.empty())
        std::fprintf(stderr, "%s: --speed has no effect with --headless without --gif (nothing is paced)\n",
                     program.name);
    if (headless) {
        HeadlessOptions options;
        options.script = script;
        options.dumpPath = dumpPath;
        options.pngPrefix = pngPrefix;
        options.recording = recording;
        // The host must be started before run() and finished after it; run() returns when the
        // program has ended.
        startScriptHost(options);
        program.run();
        finishScriptHost();
    } else {
        window.replay = script;
        window.recording = recording;
        // Loaded only now, after all options and scripts have been checked, so a mistake in them
        // is reported even where no window could open.
        const WindowHostEntry& windowHost = loadWindowHost();
        windowHost.start(window);
        program.run();
        checkLeaksBeforeTheDisplayCloses();
        windowHost.finish();
    }
    return 0;
}
