/*
 * Funnels the console's reports into one Session object that lasts the whole run. Polls and
 * start-screen waits accumulate until recordKey turns them into script text and resets them, so a
 * key's waiting must be reported before the key itself. Screen events pass to the GIF and strip
 * recorders.
 */
#include "session.h"

#include <cerrno>
#include <cstring>

#include "gif.h"
#include "keyscript.h"
#include "random.h"
#include "report.h"
#include "screen.h"
#include "strip.h"

namespace {

struct Session {
    RecordingOptions options;
    std::string script;
    std::uint64_t emptyPolls = 0;  // since the previous key was read
    bool found = false;            // a poll has found the key now waiting
    bool startScreen = false;      // the key waiting is the start screen's
    std::uint32_t startSteps = 0;
    GifRecorder gif;
    StripRecorder strip;
    bool finished = false;
};

Session& session()
{
    static Session s;
    return s;
}

[[noreturn]] void cannotWrite(const std::string& what, const std::string& path, int reason)
{
    failRun(1, "cannot write " + what + " " + path + ": " + std::strerror(reason));
}

}  // namespace

void startRecording(const RecordingOptions& options)
{
    Session& s = session();
    s.options = options;
    if (!options.gifPath.empty() && !s.gif.start(options.gifPath, options.scale, options.speed))
        cannotWrite("animation", options.gifPath, errno);
    if (!options.stripPath.empty() && !s.strip.start(options.stripPath, options.scale))
        cannotWrite("strip", options.stripPath, errno);
}

const RecordingOptions& recordingOptions() { return session().options; }

void finishRecording()
{
    Session& s = session();
    if (s.finished)
        return;
    // Set before the writes, so a later call returns at once even if one of them fails.
    s.finished = true;
    const std::string gif = s.gif.path();
    if (s.gif.recording() && !s.gif.finish(screen))
        cannotWrite("animation", gif, errno);
    // The strip's finish clears its own path, so the message takes the path from the options.
    if (!s.strip.finish())
        cannotWrite("strip", s.options.stripPath, errno);
}

void abandonRecording() { session().gif.abandon(); }

std::string sessionScript() { return session().script; }

bool gifRecording() { return session().gif.recording(); }

std::string gifPath() { return session().gif.path(); }

bool startGif(const std::string& path)
{
    return session().gif.start(path, session().options.scale, session().options.speed);
}

bool stopGif() { return session().gif.finish(screen); }

void startScreenWaited(std::uint64_t steps)
{
    jumpRandom(steps);
    Session& s = session();
    // The first wait of a start screen drops the previous one's total; further waits add up, so 5
    // then 3 gives 8.
    if (!s.startScreen)
        s.startSteps = 0;
    s.startScreen = true;
    // The generator's period is 2^32 steps: a longer wait is the same as its remainder.
    s.startSteps += static_cast<std::uint32_t>(steps);
}

// Counts empty polls only until one finds the key: empty, empty, found, empty leaves 2, and
// recordKey starts again from 0.
void recordPoll(bool found)
{
    Session& s = session();
    if (found)
        s.found = true;
    else if (!s.found)
        ++s.emptyPolls;
}

void recordKey(std::uint8_t code)
{
    Session& s = session();
    // A start-screen key is written as found, with generator steps in place of the poll count.
    if (s.startScreen)
        appendKeyScriptText(s.script, code, true, s.startSteps);
    else
        appendKeyScriptText(s.script, code, s.found, static_cast<std::uint32_t>(s.emptyPolls));
    s.startScreen = false;
    s.found = false;
    s.emptyPolls = 0;
}

void recordBlockingRead() { session().gif.blockingRead(screen); }

void recordGeneration() { session().gif.generation(screen); }

void recordEvolutionRow(int row) { session().strip.addRow(screen, row); }
