// Pictures for the window tests: screenshots taken with xwd, the PNG files that the
// programs write, and the comparison of the two at the window's zoom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row

    std::uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return rgb.empty(); }
};

// Both return an empty image (and say why in `error`) when the file cannot be read.
Image readPng(const std::string& path, std::string* error = nullptr);
// An XWD dump of a TrueColor or DirectColor window, as xwd writes it; the pixel
// values are taken through the visual's masks.
Image readXwd(const std::string& path, std::string* error = nullptr);
bool writePng(const std::string& path, const Image& image);

// Every pixel repeated `factor` times in both directions.
Image scaleUp(const Image& image, int factor);
// Every `factor`-th pixel in both directions: a zoomed window picture at scale 1.
Image scaleDown(const Image& image, int factor);
// The rectangle of `image` at (x, y), `width` x `height` (inside the image).
Image crop(const Image& image, int x, int y, int width, int height);
// The number of pixels that differ (all of them when the sizes differ).
long differingPixels(const Image& a, const Image& b);
