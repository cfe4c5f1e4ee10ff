// What a headless run keeps besides its frames: the seed, pictures at a zoom, the
// strip of its generations and its GIF animation.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "image.h"
#include "run_program.h"

namespace {

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The colours of graphics palette 1, by pixel value.
constexpr std::uint32_t Palette1[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

struct Gif {
    int width = 0, height = 0;
    std::vector<Image> frames;  // the canvas after each image
    std::vector<int> delays;    // centiseconds
    std::vector<int> mapSizes;
    std::vector<long> areas;  // pixels each image stores
};

// Decodes a GIF with giflib and composes its frames on the canvas.
Gif readGif(const std::string& path)
{
    Gif gif;
    int error = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &error);
    if (!file || DGifSlurp(file) != GIF_OK)
        return gif;
    gif.width = file->SWidth;
    gif.height = file->SHeight;
    Image canvas{gif.width, gif.height, std::vector<std::uint32_t>(static_cast<size_t>(gif.width) * gif.height)};
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& image = file->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : file->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                canvas.rgb[static_cast<size_t>(d.Top + y) * gif.width + d.Left + x] =
                    (c.Red << 16) | (c.Green << 8) | c.Blue;
            }
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(file, i, &control);
        gif.frames.push_back(canvas);
        gif.delays.push_back(control.DelayTime);
        gif.mapSizes.push_back(map->ColorCount);
        gif.areas.push_back(static_cast<long>(d.Width) * d.Height);
    }
    DGifCloseFile(file, &error);
    return gif;
}

RunResult run(const std::vector<std::string>& arguments, const std::string& dump = "")
{
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    if (!dump.empty()) {
        all.push_back("--dump");
        all.push_back(dump);
    }
    return runProgramWith("bench21", all, dump);
}

}  // namespace

TEST(Seed, IsTheStartScreenWaitingThatLong)
{
    // The seed N and a script beginning {after N} give the same run, to the frame.
    const std::string seeded = scratchPath("seeded.txt"), waited = scratchPath("waited.txt");
    const RunResult a = run({"--seed", "123456789", "--keys", " {dump}g{after 30}x"}, seeded);
    const RunResult b = run({"--keys", "{after 123456789} {dump}g{after 30}x"}, waited);
    ASSERT_EQ(a.status, 0) << a.errors;
    ASSERT_EQ(b.status, 0) << b.errors;
    ASSERT_EQ(a.frames.size(), 2u);
    for (size_t i = 0; i < a.frames.size(); ++i) {
        EXPECT_EQ(a.frames[i].state, b.frames[i].state);
        EXPECT_EQ(a.frames[i].pixels, b.frames[i].pixels);
    }
    // Different seeds start from different lines; no seed is seed 0; a run that ends
    // at the start screen shows its seed too.
    const RunResult other = run({"--seed", "7", "--keys", " "}, scratchPath("other.txt"));
    const RunResult zero = run({"--seed", "0", "--keys", " "}, scratchPath("zero.txt"));
    const RunResult none = run({"--keys", " "}, scratchPath("none.txt"));
    EXPECT_NE(other.frames.at(0).state.at("line"), a.frames.at(0).state.at("line"));
    EXPECT_EQ(zero.frames.at(0).state, none.frames.at(0).state);
    const RunResult empty = run({"--seed", "1", "--keys", ""}, scratchPath("empty.txt"));
    EXPECT_EQ(empty.frames.at(0).state.at("seed"), "22695478");
}

TEST(Scale, PicturesOfBothModesAtNTimes640x400)
{
    const std::string plain = scratchPath("plain"), zoomed = scratchPath("zoomed");
    ASSERT_EQ(run({"--keys", " {dump}g", "--png", plain}).status, 0);
    ASSERT_EQ(run({"--keys", " {dump}g", "--png", zoomed, "--scale", "3"}).status, 0);
    struct Case {
        const char* frame;
        int factor;  // of the picture without --scale
    };
    for (const Case& c : {Case{"-001.png", 3}, Case{"-002.png", 6}}) {
        const Image small = readPng(plain + c.frame), large = readPng(zoomed + c.frame);
        EXPECT_EQ(large.width, 1920) << c.frame;
        EXPECT_EQ(large.height, 1200) << c.frame;
        EXPECT_EQ(differingPixels(large, scaleUp(small, c.factor)), 0) << c.frame;
    }
}

TEST(Strip, OneRowPerGenerationOfEveryEvolutionScreen)
{
    // The example of the manual: four screens of 192 generations.
    const std::string r110 = scratchPath("r110.png");
    ASSERT_EQ(run({"--seed", "7", "--keys", " w110{cr}ug{cr}{cr}{cr}n", "--strip", r110}).status, 0);
    const Image strip = readPng(r110);
    EXPECT_EQ(strip.width, 320);
    EXPECT_EQ(strip.height, 768);

    // A screen cut short by a key gives the rows it drew, then the next screen's rows
    // follow: the rows are the frames' generation rows (8 on), in their colours.
    const std::string cut = scratchPath("cut.png"), frames = scratchPath("cut.txt");
    const RunResult r = run({"--keys", " g{after 40}x{dump}{cr}{dump}", "--strip", cut}, frames);
    ASSERT_EQ(r.status, 0) << r.errors;
    const Image rows = readPng(cut);
    ASSERT_EQ(rows.height, 41 + 192);
    ASSERT_EQ(rows.width, 320);
    auto same = [&](const Frame& frame, int firstRow, int count) {
        long differing = 0;
        for (int y = 0; y < count; ++y)
            for (int x = 0; x < 320; ++x)
                differing += rows.at(x, firstRow + y) != Palette1[frame.pixel(8 + y, x)];
        return differing;
    };
    EXPECT_EQ(same(r.frames.at(0), 0, 41), 0);
    EXPECT_EQ(same(r.frames.at(1), 41, 192), 0);

    const std::string large = scratchPath("cut-2.png");
    ASSERT_EQ(run({"--keys", " g{after 40}x", "--strip", large, "--scale", "2"}).status, 0);
    const Image zoomed = readPng(large);
    EXPECT_EQ(zoomed.width, 1280);
    EXPECT_EQ(differingPixels(zoomed, scaleUp(crop(rows, 0, 0, 320, 41), 4)), 0);
}

TEST(Gif, EndsOnTheRunsLastPictureTimedBySimulatedTime)
{
    struct Case {
        const char* keys;
        int centiseconds;  // the whole animation: 4 for each sample of 1/25 s
    };
    // Start screen and command loop reads (0.5 s each), 192 generations at 96 a second
    // and the prompt (0.5 s): 3.5 s, 88 samples; the text run: five reads, 2.5 s.
    const Case cases[] = {{" g", 352}, {" #5{cr}", 252}};
    for (const Case& c : cases) {
        const std::string gifPath = scratchPath("run.gif"), prefix = scratchPath("last");
        const RunResult r = run({"--keys", c.keys, "--gif", gifPath, "--png", prefix, "--scale", "1"});
        ASSERT_EQ(r.status, 0) << r.errors;
        const Gif gif = readGif(gifPath);
        ASSERT_FALSE(gif.frames.empty()) << c.keys;
        EXPECT_EQ(gif.width, 640);
        EXPECT_EQ(gif.height, 400);
        EXPECT_EQ(differingPixels(gif.frames.back(), readPng(prefix + "-001.png")), 0) << c.keys;
        int total = 0;
        for (int d : gif.delays)
            total += d;
        EXPECT_EQ(total, c.centiseconds) << c.keys;
    }
    // The evolution screen: 25 samples a second of 96 generations, each storing the
    // rows drawn since the one before, in the 4 colours of the screen (the text
    // screens in 16). The first stores the new screen, the last the prompt as well.
    const std::string gifPath = scratchPath("g.gif");
    ASSERT_EQ(run({"--keys", " g", "--gif", gifPath}).status, 0);
    const Gif gif = readGif(gifPath);
    ASSERT_GE(gif.frames.size(), 45u);
    EXPECT_EQ(gif.mapSizes.front(), 16);
    EXPECT_EQ(gif.mapSizes.back(), 4);
    long stored = 0;
    for (size_t i = 3; i + 1 < gif.frames.size(); ++i)
        stored = std::max(stored, gif.areas[i]);
    EXPECT_LE(stored, 640L * 2 * 6) << "an evolution frame stores a few rows, not the screen";
    struct stat info {};
    stat(gifPath.c_str(), &info);
    EXPECT_LT(info.st_size, 60000);
}

TEST(Gif, PathsThatCannotBeWrittenExitOneWithOneLine)
{
    for (const char* option : {"--gif", "--strip"}) {
        const RunResult r = run({"--keys", " ", option, "/nonexistent/dir/out"});
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_NE(r.errors.find("/nonexistent/dir/out"), std::string::npos) << r.errors;
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    }
    EXPECT_FALSE(exists("/nonexistent/dir/out"));
}
