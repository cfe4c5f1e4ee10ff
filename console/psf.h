// Reader for PC screen fonts (PSF versions 1 and 2) with their Unicode tables.
// The input is outside data: every length and offset is checked before use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PsfFont {
    int width = 0;
    int height = 0;
    int glyphCount = 0;
    int bytesPerGlyph = 0;
    std::vector<std::uint8_t> glyphs;  // glyphCount * bytesPerGlyph
    // (code point, glyph) pairs from the Unicode table; sequences are skipped.
    std::vector<std::pair<std::uint32_t, int>> unicode;

    // The glyph for a code point, or -1.
    int glyphFor(std::uint32_t codePoint) const;
};

bool parsePsf(const std::uint8_t* data, std::size_t size, PsfFont& font, std::string& error);
