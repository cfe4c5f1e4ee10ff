// Build-time tool: reads the 8x16 and 8x8 PSF console fonts and writes the C++ source
// of the code page 437 glyph tables (console/font.h).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/font.h"
#include "console/psf.h"

static bool load(const char* path, int height, PsfFont& font)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!in.eof() && in.fail()) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", path);
        return false;
    }
    if (!parsePsf(bytes.data(), bytes.size(), font, error)) {
        std::fprintf(stderr, "fontgen: %s: %s\n", path, error.c_str());
        return false;
    }
    if (font.width != 8 || font.height != height) {
        std::fprintf(stderr, "fontgen: %s: want 8x%d glyphs, found %dx%d\n", path, height, font.width, font.height);
        return false;
    }
    return true;
}

// Row y of character c's glyph: NUL is a blank; a character the font lacks shows as '?'.
static std::uint8_t glyphRow(const PsfFont& font, int c, int y)
{
    int glyph = c == 0 ? -1 : font.glyphFor(cp437Unicode[c]);
    if (glyph < 0 && c != 0)
        glyph = font.glyphFor('?');
    return glyph < 0 ? 0 : font.glyphs[static_cast<size_t>(glyph) * font.bytesPerGlyph + y];
}

static void writeTable(std::FILE* out, const char* name, const PsfFont& font)
{
    std::fprintf(out, "const std::uint8_t %s[256][%d] = {\n", name, font.height);
    for (int c = 0; c < 256; ++c) {
        std::fprintf(out, "    {");
        for (int y = 0; y < font.height; ++y)
            std::fprintf(out, "%s0x%02X", y ? "," : "", glyphRow(font, c, y));
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n");
}

// The graphics glyphs' rows in each colour as words of pixel bytes. The bytes are laid
// out in this tool's own byte order: it is built with the programs' compiler (native,
// or emscripten's, run by node), so that is the programs' byte order too.
static void writeRowWords(std::FILE* out, const char* name, const PsfFont& font)
{
    std::fprintf(out, "const std::uint64_t %s[4][256][8] = {\n", name);
    for (int colour = 0; colour < 4; ++colour) {
        std::fprintf(out, "  {\n");
        for (int c = 0; c < 256; ++c) {
            std::fprintf(out, "    {");
            for (int y = 0; y < 8; ++y) {
                const std::uint8_t bits = glyphRow(font, c, y);
                std::uint8_t bytes[8];
                for (int x = 0; x < 8; ++x)
                    bytes[x] = (bits & (0x80 >> x)) ? static_cast<std::uint8_t>(colour) : 0;
                std::uint64_t word;
                std::memcpy(&word, bytes, 8);
                std::fprintf(out, "%s0x%llXu", y ? "," : "", static_cast<unsigned long long>(word));
            }
            std::fprintf(out, "},\n");
        }
        std::fprintf(out, "  },\n");
    }
    std::fprintf(out, "};\n\n");
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen FONT8x16.psf FONT8x8.psf OUT.cpp\n");
        return 2;
    }
    PsfFont large, small;
    if (!load(argv[1], 16, large) || !load(argv[2], 8, small))
        return 1;
    std::FILE* out = std::fopen(argv[3], "w");
    if (!out) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[3]);
        return 1;
    }
    std::fprintf(out, "// Made by tools/fontgen from Debian's console fonts; do not edit.\n");
    std::fprintf(out, "#include \"console/font.h\"\n\n");
    writeTable(out, "font8x16", large);
    writeTable(out, "font8x8", small);
    writeRowWords(out, "glyphRowWords8x8", small);
    return std::fclose(out) == 0 ? 0 : 1;
}
