// The browser build writes no PNG files (its page saves pictures from the canvas), so
// the strip, which is a PNG, refuses to start there (errno ENOTSUP). The GIF is made by
// the shared recorder (gif.cpp) and encoder (gif_encoder_lzw.cpp).
#include <cerrno>

#include "strip.h"

bool StripRecorder::start(const std::string&, int)
{
    errno = ENOTSUP;
    return false;
}

void StripRecorder::addRow(const ScreenModel&, int) {}

// Nothing was started, so there is nothing to write.
bool StripRecorder::finish() { return true; }
