#include "script_host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame.h"
#include "host.h"
#include "picture.h"
#include "random.h"
#include "report.h"
#include "screen.h"

namespace {

struct ScriptRun {
    HeadlessOptions options;
    std::size_t next = 0;        // the next key of the script
    std::uint64_t polls = 0;     // polls since the previous key was taken
    int framesTaken = 0;
    std::FILE* dump = nullptr;
    std::string dumpTemp;        // frames go here and are renamed when the run ends
    bool finished = false;
};

ScriptRun run;

std::string describeErrno() { return std::strerror(errno); }

void removePartialDump()
{
    if (run.dump && run.dump != stdout)
        std::fclose(run.dump);
    run.dump = nullptr;
    if (!run.dumpTemp.empty())
        std::remove(run.dumpTemp.c_str());
}

void takeFrame()
{
    const int number = ++run.framesTaken;
    if (run.dump) {
        const std::string text = frameText(number);
        if (std::fwrite(text.data(), 1, text.size(), run.dump) != text.size())
            failRun(1, "cannot write frames to " + run.options.dumpPath + ": " + describeErrno());
    }
    if (!run.options.pngPrefix.empty()) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "-%03d.png", number);
        const std::string path = run.options.pngPrefix + suffix;
        Picture picture;
        renderPicture(screen, picture);
        if (!writePng(path, picture))
            failRun(1, "cannot write picture " + path + ": " + describeErrno());
    }
}

[[noreturn]] void endRun()
{
    finishScriptHost();
    std::exit(0);
}

bool scriptKeyAvailable()
{
    if (run.next >= run.options.script.keys.size())
        return false;
    const ScriptKey& key = run.options.script.keys[run.next];
    if (!key.timed)
        return false;
    if (run.polls < key.after) {
        ++run.polls;
        return false;
    }
    return true;
}

KeyCode scriptReadKey()
{
    if (run.next >= run.options.script.keys.size())
        endRun();
    const ScriptKey& key = run.options.script.keys[run.next++];
    for (int i = 0; i < key.framesBefore; ++i)
        takeFrame();
    run.polls = 0;
    return key.code;
}

// The start screen waits: a plain key is there at its first poll; a key after
// {after N} is found at poll N+1, the generator having advanced once per empty poll.
void scriptWaitAtStartScreen()
{
    if (run.next >= run.options.script.keys.size())
        endRun();
    const ScriptKey& key = run.options.script.keys[run.next];
    if (key.timed) {
        jumpRandom(key.after - run.polls);
        run.polls = key.after;
    }
}

void scriptPaceGeneration() {}

} // namespace

void startScriptHost(const HeadlessOptions& options)
{
    run.options = options;
    if (options.dumpPath == "-") {
        run.dump = stdout;
    } else if (!options.dumpPath.empty()) {
        run.dumpTemp = options.dumpPath + ".partial";
        run.dump = std::fopen(run.dumpTemp.c_str(), "wb");
        if (!run.dump)
            failRun(1, "cannot write frames to " + options.dumpPath + ": " + describeErrno());
    }
    setFailureCleanup(removePartialDump);
    host.keyAvailable = scriptKeyAvailable;
    host.readKey = scriptReadKey;
    host.waitAtStartScreen = scriptWaitAtStartScreen;
    host.paceGeneration = scriptPaceGeneration;
}

void finishScriptHost()
{
    if (run.finished)
        return;
    run.finished = true;
    // Markers of keys the program never read, then those after the last key.
    for (std::size_t i = run.next; i < run.options.script.keys.size(); ++i)
        for (int f = 0; f < run.options.script.keys[i].framesBefore; ++f)
            takeFrame();
    for (int f = 0; f < run.options.script.trailingFrames; ++f)
        takeFrame();
    takeFrame();
    if (run.dump == stdout) {
        if (std::fflush(stdout) != 0)
            failRun(1, "cannot write frames to standard output: " + describeErrno());
    } else if (run.dump) {
        std::FILE* file = run.dump;
        run.dump = nullptr;
        if (std::fclose(file) != 0 || std::rename(run.dumpTemp.c_str(), run.options.dumpPath.c_str()) != 0) {
            const std::string reason = describeErrno();
            std::remove(run.dumpTemp.c_str());
            failRun(1, "cannot write frames to " + run.options.dumpPath + ": " + reason);
        }
    }
    setFailureCleanup(nullptr);
}
