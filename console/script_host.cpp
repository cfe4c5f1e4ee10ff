#include "script_host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame.h"
#include "host.h"
#include "output_file.h"
#include "picture.h"
#include "random.h"
#include "report.h"
#include "screen.h"

namespace {

struct ScriptRun {
    HeadlessOptions options;
    KeyFeed keys;
    int framesTaken = 0;
    std::FILE* dump = nullptr;
    std::string dumpTemp;  // frames go here and are renamed when the run ends (output_file.h)
    bool finished = false;
};

ScriptRun run;

std::string describeErrno() { return std::strerror(errno); }

void removePartialDump()
{
    abandonRecording();
    if (run.dump && run.dump != stdout)
        std::fclose(run.dump);
    run.dump = nullptr;
    if (!run.dumpTemp.empty())
        discardStaged(run.dumpTemp, run.options.dumpPath);
}

void writeDumpPiece(const char* text, std::size_t size, void*)
{
    if (std::fwrite(text, 1, size, run.dump) != size)
        failRun(1, "cannot write frames to " + run.options.dumpPath + ": " + describeErrno());
}

void takeFrame()
{
    const int number = ++run.framesTaken;
    if (run.dump)
        writeFrameText(number, writeDumpPiece, nullptr);
    if (!run.options.pngPrefix.empty()) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "-%03d.png", number);
        const std::string path = run.options.pngPrefix + suffix;
        Picture picture;
        renderPicture(screen, picture);
        zoomPicture(picture, pictureZoom(picture.width, run.options.recording.scale));
        if (!writePng(path, picture))
            failRun(1, "cannot write picture " + path + ": " + describeErrno());
    }
}

[[noreturn]] void endRun()
{
    finishScriptHost();
    std::exit(0);
}

bool scriptKeyAvailable() { return run.keys.poll(); }

KeyCode scriptReadKey()
{
    if (run.keys.empty())
        endRun();
    const ScriptKey& key = run.keys.take();
    for (int i = 0; i < key.framesBefore; ++i)
        takeFrame();
    return key.code;
}

// The start screen waits: a plain key is there at its first poll; a key after
// {after N} is found at poll N+1, the generator having advanced once per empty poll.
void scriptWaitAtStartScreen()
{
    if (run.keys.empty())
        endRun();
    startScreenWaited(run.keys.waitForKey());
}

void scriptPaceGeneration() {}

}  // namespace

void startScriptHost(const HeadlessOptions& options)
{
    run.options = options;
    run.keys = KeyFeed(options.script);
    if (options.dumpPath == "-") {
        run.dump = stdout;
    } else if (!options.dumpPath.empty()) {
        run.dumpTemp = stagingPath(options.dumpPath);
        run.dump = std::fopen(run.dumpTemp.c_str(), "wb");
        if (!run.dump)
            failRun(1, "cannot write frames to " + options.dumpPath + ": " + describeErrno());
        // Frames come in pieces of a few kilobytes already: each goes out as it is,
        // with no copy into a buffer of the stream's own.
        std::setvbuf(run.dump, nullptr, _IONBF, 0);
    }
    setFailureCleanup(removePartialDump);
    startRecording(options.recording);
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
    for (std::size_t i = run.keys.position(); i < run.options.script.keys.size(); ++i)
        for (int f = 0; f < run.options.script.keys[i].framesBefore; ++f)
            takeFrame();
    for (int f = 0; f < run.options.script.trailingFrames; ++f)
        takeFrame();
    takeFrame();
    finishRecording();
    if (run.dump == stdout) {
        if (std::fflush(stdout) != 0)
            failRun(1, "cannot write frames to standard output: " + describeErrno());
    } else if (run.dump) {
        std::FILE* file = run.dump;
        run.dump = nullptr;
        if (std::fclose(file) != 0 || !commitStaged(run.dumpTemp, run.options.dumpPath)) {
            const std::string reason = describeErrno();
            discardStaged(run.dumpTemp, run.options.dumpPath);
            failRun(1, "cannot write frames to " + run.options.dumpPath + ": " + reason);
        }
    }
    setFailureCleanup(nullptr);
}
