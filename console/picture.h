// Pictures of the screen: what the window shows at scale 1, as 0xRRGGBB pixels.
// Text mode is 640x400 (8x16 glyphs, the 16 text colours, the cursor as an
// underline); graphics mode is 320x200 in the colours of the selected palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScreenModel;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
};

// The same picture as indices into the colours of its screen: the 16 text colours in
// text mode, the 4 of the selected palette in graphics mode.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> index;
    std::vector<std::uint32_t> colours;
};

void renderPicture(const ScreenModel& model, Picture& picture);
void renderIndexed(const ScreenModel& model, IndexedPicture& picture);
// The zoom at which pictures are written at `scale`: 0 keeps their size; N makes
// both modes 640N x 400N (the graphics screen's pixels doubled first).
int pictureZoom(int width, int scale);
// Every pixel repeated `factor` times in both directions.
void zoomPicture(Picture& picture, int factor);
std::uint32_t textColour(int attribute);
std::uint32_t graphicsColour(int palette, int colour);

// Writes the picture as a PNG file (not in the browser build); false (with errno set by the C library) on failure.
bool writePng(const std::string& path, const Picture& picture);
