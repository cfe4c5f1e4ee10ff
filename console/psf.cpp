/*
 * Turns the bytes of a PSF font into glyph bitmaps and a list of code point and glyph pairs.
 * parsePsf tells the version by its magic bytes, checks the sizes, copies the glyphs and hands
 * what follows them to the table reader of that version. The readers append pairs in file order,
 * and glyphFor searches that list from the front.
 */
#include "psf.h"

namespace {

std::uint32_t readLe32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// PSF1: uint16 code points, 0xFFFF ends a glyph's list, 0xFFFE starts its sequences.
void readUnicode1(const std::uint8_t* p, std::size_t size, int glyphs, PsfFont& font)
{
    std::size_t at = 0;
    // Both loops need two bytes left, so an odd last byte is ignored.
    for (int glyph = 0; glyph < glyphs && at + 1 < size; ++glyph) {
        bool inSequence = false;
        while (at + 1 < size) {
            const std::uint32_t value = p[at] | (p[at + 1] << 8);
            at += 2;
            if (value == 0xFFFF)
                break;
            if (value == 0xFFFE)
                inSequence = true;
            else if (!inSequence)
                font.unicode.emplace_back(value, glyph);
        }
    }
}

// PSF2: UTF-8, 0xFF ends a glyph's list, 0xFE starts its sequences.
void readUnicode2(const std::uint8_t* p, std::size_t size, int glyphs, PsfFont& font)
{
    std::size_t at = 0;
    for (int glyph = 0; glyph < glyphs && at < size; ++glyph) {
        bool inSequence = false;
        while (at < size) {
            const std::uint8_t lead = p[at];
            if (lead == 0xFF) {
                ++at;
                break;
            }
            // Once set, the flag holds until the glyph's 0xFF: later characters are still decoded,
            // to step over them, but not kept.
            if (lead == 0xFE) {
                inSequence = true;
                ++at;
                continue;
            }
            // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. 0 marks a
            // byte that cannot start a character.
            int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
            if (length == 0 || at + length > size) {
                ++at;  // a stray byte: skip it
                continue;
            }
            // Drops the length bits: for 0xC3 0xA9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives
            // 0xE9.
            std::uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
            for (int i = 1; i < length; ++i)
                value = (value << 6) | (p[at + i] & 0x3F);
            at += length;
            if (!inSequence)
                font.unicode.emplace_back(value, glyph);
        }
    }
}

}  // namespace

int PsfFont::glyphFor(std::uint32_t codePoint) const
{
    // The first pair wins when a code point is listed twice.
    for (const auto& entry : unicode)
        if (entry.first == codePoint)
            return entry.second;
    return -1;
}

bool parsePsf(const std::uint8_t* data, std::size_t size, PsfFont& font, std::string& error)
{
    // Drops the results of an earlier parse; after a false return the font may be partly filled.
    font = PsfFont{};
    std::size_t headerSize = 0;
    bool hasTable = false, version2 = false;
    if (size >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        const int mode = data[2];
        font.glyphCount = (mode & 1) ? 512 : 256;
        hasTable = (mode & 6) != 0;
        font.width = 8;
        font.height = data[3];
        font.bytesPerGlyph = data[3];
        headerSize = 4;
    } else if (size >= 32 && readLe32(data) == 0x864AB572u) {
        version2 = true;
        headerSize = readLe32(data + 8);
        const std::uint32_t flags = readLe32(data + 12);
        const std::uint32_t count = readLe32(data + 16);
        const std::uint32_t bytes = readLe32(data + 20);
        const std::uint32_t height = readLe32(data + 24);
        const std::uint32_t width = readLe32(data + 28);
        // The bound on headerSize keeps size - headerSize from wrapping below, and the other
        // limits keep glyphBytes to at most 65536 * 512. Rows take whole bytes: width 9 needs 2,
        // so height 16 makes 32 bytes a glyph.
        if (headerSize < 32 || headerSize > size || count == 0 || count > 65536 || width == 0 || width > 64 ||
            height == 0 || height > 64 || bytes != height * ((width + 7) / 8)) {
            error = "bad PSF2 header";
            return false;
        }
        font.glyphCount = static_cast<int>(count);
        font.bytesPerGlyph = static_cast<int>(bytes);
        font.width = static_cast<int>(width);
        font.height = static_cast<int>(height);
        hasTable = (flags & 1) != 0;
    } else {
        error = "not a PSF font";
        return false;
    }
    // Only version 1 with a height of 0 can fail here, since the version 2 check refuses zero
    // sizes.
    if (font.bytesPerGlyph == 0) {
        error = "empty glyphs";
        return false;
    }
    const std::size_t glyphBytes = static_cast<std::size_t>(font.glyphCount) * font.bytesPerGlyph;
    if (size - headerSize < glyphBytes) {
        error = "truncated glyph data";
        return false;
    }
    font.glyphs.assign(data + headerSize, data + headerSize + glyphBytes);
    if (hasTable) {
        const std::uint8_t* table = data + headerSize + glyphBytes;
        const std::size_t tableSize = size - headerSize - glyphBytes;
        if (version2)
            readUnicode2(table, tableSize, font.glyphCount, font);
        else
            readUnicode1(table, tableSize, font.glyphCount, font);
    }
    return true;
}
