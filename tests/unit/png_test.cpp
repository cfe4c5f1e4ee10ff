// Our PNG encoder, read back by libpng: every picture decodes to its own pixels, and
// flat pictures compress well.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "console/picture.h"
#include "console/png.h"
#include "image.h"

namespace {

Picture makePicture(int width, int height, std::uint32_t (*colour)(int x, int y, std::mt19937& random))
{
    std::mt19937 random(7);
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.rgb.push_back(colour(x, y, random));
    return picture;
}

// `picture` written by writePng and read back by libpng.
Image roundTrip(const Picture& picture)
{
    const std::string path = (std::filesystem::temp_directory_path() / "torv-png-test.png").string();
    EXPECT_TRUE(writePng(path, picture));
    std::string error;
    const Image image = readPng(path, &error);
    EXPECT_EQ(error, "");
    std::remove(path.c_str());
    return image;
}

}  // namespace

TEST(Png, LibpngReadsBackEveryPixel)
{
    struct Case {
        const char* name;
        int width, height;
        std::uint32_t (*colour)(int x, int y, std::mt19937& random);
    };
    const Case cases[] = {
        {"one pixel", 1, 1, [](int, int, std::mt19937&) -> std::uint32_t { return 0x12AB34; }},
        {"one colour", 640, 400, [](int, int, std::mt19937&) -> std::uint32_t { return 0x55FFFF; }},
        // Literals alone, in several blocks.
        {"noise", 300, 200, [](int, int, std::mt19937& r) -> std::uint32_t { return r() & 0xFFFFFF; }},
        // Short matches at every distance, as on a screen of four colours.
        {"four colours", 320, 200,
         [](int, int, std::mt19937& r) -> std::uint32_t {
             static const std::uint32_t colours[] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
             return colours[r() % 4];
         }},
        // Rows longer than deflate's window: repeats found within a row only.
        {"wide rows", 12000, 4,
         [](int x, int y, std::mt19937&) -> std::uint32_t { return (x / 7 + y) % 3 ? 0xAA5500 : 0x00AA00; }},
        {"stripes and gradients", 256, 256,
         [](int x, int y, std::mt19937&) -> std::uint32_t {
             return static_cast<std::uint32_t>((x << 16) | (y << 8) | ((x ^ y) & 0xFF));
         }},
    };
    for (const Case& c : cases) {
        const Picture picture = makePicture(c.width, c.height, c.colour);
        const Image image = roundTrip(picture);
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
        EXPECT_TRUE(image.rgb == picture.rgb) << c.name;
    }
}

TEST(Png, AFlatScreenTakesAFewBytesPerRow)
{
    // 400 rows of 1920 bytes, all one colour but a frame around the screen.
    const Picture picture = makePicture(640, 400, [](int x, int y, std::mt19937&) -> std::uint32_t {
        return x == 0 || y == 0 || x == 639 || y == 399 ? 0xAAAAAA : 0x0000AA;
    });
    EXPECT_LT(encodePng(picture).size(), 2000u);
}
