// The F1 help panel: drawn over the picture where the panel stands and nowhere else,
// closed by F1 or Esc, neither key reaching the program; and a window that fits:
// smaller than 640x400 it shows the whole picture, and an oversized --scale is
// reduced to what the desktop holds.
#include <string>
#include <thread>
#include <vector>

#include "console/help_overlay.h"
#include "window_test.h"

namespace {

// What the window at zoom 1 shows with the panel of `screen` over `picture`.
Image withHelpPanel(const Image& picture, const char* program, HelpScreen screen)
{
    Image shown = scaleUp(picture, HelpPictureWidth / picture.width);
    drawHelpPanel(shown.rgb.data(), program, screen);
    return shown;
}

TEST(WindowHelp, F1ShowsTheKeysOfTheScreenAndClosesWithoutReachingTheProgram)
{
    REQUIRE_X_SERVER(server);
    struct Stage {
        const char* keys;  // after the keys of the stages before
        HelpScreen screen;
        const char* close;
    };
    const Stage stages[] = {{" #5{cr}u", HelpScreen::CommandLoop, "{f1}"},
                            {"r", HelpScreen::RuleEditor, "{f1}"},
                            {"{cr}t", HelpScreen::ProbabilityMenu, "{esc}"},
                            {"{cr}d", HelpScreen::DeBruijnMenu, "{esc}"}};
    WindowProgram window(server, "bench21", {"--scale", "1", "--speed", "0"});
    ASSERT_TRUE(window.started()) << window.error();
    EXPECT_EQ(window.title(), "bench21 - F1 help");
    std::string script;
    for (const Stage& stage : stages) {
        script += stage.keys;
        const Image picture = headlessPicture("bench21", script);
        ASSERT_FALSE(picture.empty()) << script;
        const std::string name = std::string("help-") + stage.keys;
        window.type(stage.keys);
        ASSERT_EQ(waitForPicture(window, picture, 640 / picture.width, ShowsWithinMs, name + "-before"), 0) << script;
        window.type("{f1}");
        EXPECT_EQ(waitForPicture(window, withHelpPanel(picture, "bench21", stage.screen), 1, ShowsWithinMs,
                                 name + "-panel"),
                  0)
            << script;
        window.type(stage.close);
        EXPECT_EQ(waitForPicture(window, picture, 640 / picture.width, ShowsWithinMs, name + "-closed"), 0) << script;
    }
    // Had F1 or Esc reached the program, the de Bruijn menu would have echoed it and
    // cleared its help lines; the next key shows the menu as the headless run has it.
    script += "+";
    window.type("+");
    const Image last = headlessPicture("bench21", script);
    EXPECT_EQ(waitForPicture(window, last, 640 / last.width, ShowsWithinMs, "help-after"), 0);
}

TEST(WindowFit, ASmallWindowShowsTheWholePictureScaledDown)
{
    REQUIRE_X_SERVER(server);
    const Image loop = headlessPicture("view33", " #5{cr}u");
    ASSERT_FALSE(loop.empty());
    WindowProgram window(server, "view33", {"--scale", "1"});
    ASSERT_TRUE(window.started()) << window.error();
    window.type(" #5{cr}u");
    ASSERT_EQ(waitForPicture(window, loop, 1, ShowsWithinMs, "fit-before"), 0);
    // Half the size, with 25 rows to spare: the picture at half size, centred between
    // black bands.
    window.resize(320, 250);
    ASSERT_TRUE(window.waitForSize(320, 250, ShowsWithinMs));
    // The renderer picks one of each 2x2 block of pixels; which one is its choice.
    long best = -1;
    for (int dy = 0; dy < 2 && best != 0; ++dy)
        for (int dx = 0; dx < 2 && best != 0; ++dx) {
            Image framed;
            framed.width = 320;
            framed.height = 250;
            framed.rgb.assign(320 * 250, 0);
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x)
                    framed.rgb[static_cast<size_t>(y + 25) * 320 + x] = loop.at(2 * x + dx, 2 * y + dy);
            const long differing = waitForPicture(window, framed, 1, best < 0 ? ShowsWithinMs : 0, "fit-half");
            best = best < 0 || differing < best ? differing : best;
        }
    EXPECT_EQ(best, 0);
}

TEST(WindowFit, AnOversizedScaleIsReducedWithOneLine)
{
    REQUIRE_X_SERVER(server);
    WindowProgram window(server, "view42", {"--scale", "3"});
    ASSERT_TRUE(window.started()) << window.error();
    // 1280 x 1024 holds 640 x 400 twice.
    EXPECT_TRUE(window.waitForSize(1280, 800, ShowsWithinMs));
    EXPECT_EQ(window.errors(), "view42: --scale 3 does not fit the desktop; the window opens at scale 2\n");
}

TEST(WindowFit, AltEnterWithoutAFullScreenWindowManagerSaysSoOnce)
{
    REQUIRE_X_SERVER(server);
    WindowProgram window(server, "view32", {"--scale", "1"});
    ASSERT_TRUE(window.started()) << window.error();
    const std::string said = "view32: full screen needs a window manager that supports it; none answered Alt+Enter\n";
    for (int press = 0; press < 2; ++press) {
        window.type("{X:alt+Return}");
        for (int tries = 0; tries < 100 && window.errors().empty(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    }
    EXPECT_EQ(window.errors(), said);
    int width = 0, height = 0;
    window.geometry(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 400);
}

}  // namespace
