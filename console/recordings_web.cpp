// The browser build has neither giflib nor libpng: the GIF and strip recorders refuse
// to start there (errno ENOTSUP), so a session records nothing but its key script.
#include <cerrno>

#include "gif.h"
#include "screen.h"
#include "strip.h"

struct GifRecorder::Frame {};

GifRecorder::GifRecorder() = default;
GifRecorder::~GifRecorder() = default;

bool GifRecorder::start(const std::string&, int, int)
{
    errno = ENOTSUP;
    return false;
}

void GifRecorder::generation(const ScreenModel&) {}
void GifRecorder::blockingRead(const ScreenModel&) {}

bool GifRecorder::finish(const ScreenModel&)
{
    errno = ENOTSUP;
    return false;
}

void GifRecorder::abandon() {}

bool StripRecorder::start(const std::string&, int)
{
    errno = ENOTSUP;
    return false;
}

void StripRecorder::addRow(const ScreenModel&, int) {}

// Nothing was started, so there is nothing to write.
bool StripRecorder::finish() { return true; }
