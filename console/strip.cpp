/*
 * Gathers screen rows as RGB in a growing picture and writes it as a PNG at the end. An empty
 * path_ means off: addRow then ignores rows and finish succeeds without writing.
 */
#include "strip.h"

#include <cstdio>

#include "output_file.h"
#include "screen.h"

bool StripRecorder::start(const std::string& path, int scale)
{
    // Tried at once, so that a path that cannot be written fails before the run.
    const std::string partial = stagingPath(path);
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return false;
    std::fclose(file);
    discardStaged(partial, path);
    path_ = path;
    scale_ = scale;
    strip_ = Picture{};
    strip_.width = PixelColumns;
    return true;
}

void StripRecorder::addRow(const ScreenModel& model, int row)
{
    if (path_.empty() || model.mode != 4 || row < 0 || row >= PixelRows)
        return;
    const std::uint8_t* pixels = model.pixels()[row];
    // Colours are resolved now, because the palette may differ by the next row.
    for (int x = 0; x < PixelColumns; ++x)
        strip_.rgb.push_back(graphicsColour(model.palette, pixels[x]));
    ++strip_.height;
}

bool StripRecorder::finish()
{
    if (path_.empty())
        return true;
    Picture picture = strip_;
    if (picture.height == 0) {
        picture.height = 1;
        picture.rgb.assign(PixelColumns, graphicsColour(1, 0));
    }
    zoomPicture(picture, pictureZoom(picture.width, scale_));
    const std::string path = path_;
    // Cleared before the write, so a later finish does not try again after a failure.
    path_.clear();
    return writePng(path, picture);
}
