// The window's size: the default zoom is the largest that fits the desktop, and
// Alt+Enter toggles full screen, where the picture keeps an integer zoom and its
// aspect and stands in the middle of the screen.
#include "window_test.h"

namespace {

TEST(WindowSize, DefaultZoomIsTheLargestThatFitsTheDesktop)
{
    REQUIRE_X_SERVER(server);
    WindowProgram window(server, "view32", {});
    ASSERT_TRUE(window.started()) << window.error();
    // 1280 x 1024 less room for a title bar holds 640 x 400 twice.
    EXPECT_TRUE(window.waitForSize(1280, 800, 0));
}

TEST(WindowSize, AltEnterTogglesFullScreenWithIntegerZoom)
{
    REQUIRE_X_SERVER(server);
    FullScreenManager manager(server);
    ASSERT_TRUE(manager.running());
    // In the middle of a number entry, where a carriage return would end the number.
    const Image typing = headlessPicture("bench21", " #5{cr}u#");
    const Image loaded = headlessPicture("bench21", " #5{cr}u#3{cr}");
    ASSERT_FALSE(typing.empty());
    ASSERT_FALSE(loaded.empty());
    WindowProgram window(server, "bench21", {"--scale", "1"});
    ASSERT_TRUE(window.started()) << window.error();
    window.type(" #5{cr}u#");
    ASSERT_EQ(waitForPicture(window, typing, 1, ShowsWithinMs, "windowed"), 0);

    window.type("{X:alt+Return}");
    ASSERT_TRUE(window.waitForSize(XScreenWidth, XScreenHeight, ShowsWithinMs));
    // 1280 x 1024 holds the 640 x 400 picture twice over (2.56 times in height), so
    // it shows at zoom 2 with black bands of 112 rows above and below.
    const int top = (XScreenHeight - 2 * 400) / 2;
    EXPECT_EQ(waitForPicture(window, typing, 2, ShowsWithinMs, "full-screen", 0, top), 0);
    const Image shot = window.screenshot();
    ASSERT_EQ(shot.height, XScreenHeight);
    Image band;
    band.width = XScreenWidth;
    band.height = top;
    band.rgb.assign(static_cast<size_t>(XScreenWidth) * top, 0);
    EXPECT_EQ(differingPixels(crop(shot, 0, 0, XScreenWidth, top), band), 0) << "the band above";
    EXPECT_EQ(differingPixels(crop(shot, 0, top + 800, XScreenWidth, top), band), 0) << "the band below";

    window.type("{X:alt+Return}");
    EXPECT_TRUE(window.waitForSize(640, 400, ShowsWithinMs));
    EXPECT_EQ(waitForPicture(window, typing, 1, ShowsWithinMs, "windowed-again"), 0);
    // The program never saw the Enter of Alt+Enter: the number goes on.
    window.type("3{cr}");
    EXPECT_EQ(waitForPicture(window, loaded, 1, ShowsWithinMs, "after-full-screen"), 0);
}

} // namespace
