// The browser build has no libpng, so the strip, which is a PNG, refuses to start
// there (errno ENOTSUP). The GIF is made by the shared recorder (gif.cpp) with the
// browser's own encoder (gif_encoder_lzw.cpp).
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
