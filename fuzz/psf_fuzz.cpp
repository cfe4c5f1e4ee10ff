// libFuzzer target: the PSF font reader, whose input is a file from outside.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/psf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PsfFont font;
    std::string error;
    if (parsePsf(data, size, font, error)) {
        if (font.glyphs.size() != static_cast<std::size_t>(font.glyphCount) * font.bytesPerGlyph)
            __builtin_trap();
        for (const auto& entry : font.unicode)
            if (entry.second < 0 || entry.second >= font.glyphCount)
                __builtin_trap();
        font.glyphFor('A');
    }
    return 0;
}
