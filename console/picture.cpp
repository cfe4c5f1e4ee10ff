/*
 * Draws a ScreenModel into pixels and writes pixels as a PNG file. renderIndexed does the drawing,
 * one byte per pixel into a small colour table, and renderPicture looks each byte up to get RGB.
 * pictureZoom works out the factor that zoomPicture applies in place.
 */
#include "picture.h"

#include <cerrno>
#include <cstdio>
#include <iterator>

#include "font.h"
#include "output_file.h"
#include "png.h"
#include "screen.h"

// The PC's sixteen text colours.
static constexpr std::uint32_t textColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Graphics palettes: 0 green, red, brown; 1 cyan, magenta, white.
static constexpr std::uint32_t graphicsColours[2][4] = {
    {0x000000, 0x00AA00, 0xAA0000, 0xAA5500},
    {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF},
};

// The mask drops the background bits, so a whole attribute can be passed: 0x1E gives colour 14,
// 0xFFFF55.
std::uint32_t textColour(int attribute) { return textColours[attribute & 15]; }

std::uint32_t graphicsColour(int palette, int colour) { return graphicsColours[palette & 1][colour & 3]; }

void renderIndexed(const ScreenModel& model, IndexedPicture& picture)
{
    if (model.mode == 4) {
        picture.width = PixelColumns;
        picture.height = PixelRows;
        picture.colours.assign(std::begin(graphicsColours[model.palette & 1]),
                               std::end(graphicsColours[model.palette & 1]));
        // Copied as one block, which relies on the rows lying one behind another without gaps.
        const std::uint8_t* pixels = &model.pixels()[0][0];
        picture.index.assign(pixels, pixels + PixelColumns * PixelRows);
        return;
    }
    picture.width = TextColumns * 8;
    picture.height = TextRows * 16;
    picture.colours.assign(std::begin(textColours), std::end(textColours));
    picture.index.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int row = 0; row < TextRows; ++row)
        for (int column = 0; column < TextColumns; ++column) {
            const std::uint8_t* glyph = font8x16[model.textChar[row][column]];
            const int attribute = model.textAttr[row][column];
            const std::uint8_t fore = static_cast<std::uint8_t>(attribute & 15);
            // The background has three bits, so it comes from the first eight colours: 0x9F gives
            // 1 behind 15.
            const std::uint8_t back = static_cast<std::uint8_t>((attribute >> 4) & 7);
            const bool cursor = row == model.cursorRow && column == model.cursorColumn;
            for (int y = 0; y < 16; ++y) {
                const bool underline = cursor && y >= 14;
                std::uint8_t* out = &picture.index[static_cast<size_t>(row * 16 + y) * picture.width + column * 8];
                for (int x = 0; x < 8; ++x)
                    out[x] = (underline || (glyph[y] & (0x80 >> x))) ? fore : back;
            }
        }
}

void renderPicture(const ScreenModel& model, Picture& picture)
{
    // Kept between calls so that its buffers are reused; renderIndexed sets every field, so
    // nothing of the last picture remains.
    thread_local IndexedPicture indexed;
    renderIndexed(model, indexed);
    picture.width = indexed.width;
    picture.height = indexed.height;
    picture.rgb.resize(indexed.index.size());
    for (size_t i = 0; i < indexed.index.size(); ++i)
        picture.rgb[i] = indexed.colours[indexed.index[i]];
}

// At scale 2 a 640-wide picture gets factor 2 and a 320-wide one 4, both ending 1280 wide.
int pictureZoom(int width, int scale) { return scale <= 0 ? 1 : scale * (TextColumns * 8 / width); }

void zoomPicture(Picture& picture, int factor)
{
    if (factor <= 1)
        return;
    const int width = picture.width * factor;
    // A second buffer, since enlarging in place would overwrite pixels still to be read. With
    // factor 3, columns 3 to 5 all come from source column 1.
    std::vector<std::uint32_t> rgb(static_cast<size_t>(width) * picture.height * factor);
    for (int y = 0; y < picture.height * factor; ++y)
        for (int x = 0; x < width; ++x)
            rgb[static_cast<size_t>(y) * width + x] =
                picture.rgb[static_cast<size_t>(y / factor) * picture.width + x / factor];
    picture.width = width;
    picture.height *= factor;
    picture.rgb.swap(rgb);
}

// In the browser the page saves pictures from its canvas.
#ifndef __EMSCRIPTEN__
// The picture is staged (output_file.h): a failed write leaves no cut-off picture.
bool writePng(const std::string& path, const Picture& picture)
{
    const std::string partial = stagingPath(path);
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return false;
    const std::vector<std::uint8_t> bytes = encodePng(picture);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here; the
    // rename has to wait for its result.
    const bool closed = std::fclose(file) == 0;
    if (written && closed && commitStaged(partial, path))
        return true;
    // Removing the staged file may change errno, which the caller needs for its message.
    const int reason = errno;
    discardStaged(partial, path);
    errno = reason;
    return false;
}
#endif
