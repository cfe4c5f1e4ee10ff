// The PC character set (code page 437) in two sizes, made at build time from
// Debian's console fonts: 8x16 for the text screen, 8x8 for the graphics screen.
// One byte per glyph row, the leftmost pixel in the high bit.
#pragma once

#include <cstdint>

extern const std::uint8_t font8x16[256][16];
extern const std::uint8_t font8x8[256][8];
// The 8x8 glyphs' rows in each of the four graphics colours, as words of eight pixel
// bytes (0 or the colour, the leftmost pixel first in memory): [colour][character][row].
extern const std::uint64_t glyphRowWords8x8[4][256][8];

// The Unicode code point of each code page 437 character.
extern const char16_t cp437Unicode[256];
