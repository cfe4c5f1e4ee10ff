// The window's size: the default zoom is the largest that fits the desktop, and
// Alt+Enter toggles full screen, where the picture keeps an integer zoom and its
// aspect and stands in the middle of the screen.
#include "window_test.h"

namespace {

// What a window of `width` x `height` shows: `picture` at `zoom`, centred on black.
Image framed(const Image& picture, int zoom, int width, int height)
{
    const Image zoomed = scaleUp(picture, zoom);
    Image frame;
    frame.width = width;
    frame.height = height;
    frame.rgb.assign(static_cast<size_t>(width) * height, 0);
    const int left = (width - zoomed.width) / 2, top = (height - zoomed.height) / 2;
    for (int y = 0; y < zoomed.height; ++y)
        for (int x = 0; x < zoomed.width; ++x)
            frame.rgb[static_cast<size_t>(top + y) * width + left + x] = zoomed.at(x, y);
    return frame;
}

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
    EXPECT_EQ(waitForPicture(window, framed(typing, 2, XScreenWidth, XScreenHeight), 1, ShowsWithinMs, "full-screen"),
              0);

    window.type("{X:alt+Return}");
    EXPECT_TRUE(window.waitForSize(640, 400, ShowsWithinMs));
    EXPECT_EQ(waitForPicture(window, typing, 1, ShowsWithinMs, "windowed-again"), 0);
    // The program never saw the Enter of Alt+Enter: the number goes on.
    window.type("3{cr}");
    EXPECT_EQ(waitForPicture(window, loaded, 1, ShowsWithinMs, "after-full-screen"), 0);
}

TEST(WindowSize, AResizedWindowShowsTheLargestWholeZoomCentred)
{
    REQUIRE_X_SERVER(server);
    const Image loop = headlessPicture("view33", " #5{cr}u");
    ASSERT_FALSE(loop.empty());
    WindowProgram window(server, "view33", {"--scale", "1"});
    ASSERT_TRUE(window.started()) << window.error();
    window.type(" #5{cr}u");
    // Zoom 2 fits 1280 x 1000 (2 and 2.5 times), zoom 1 fits 1000 x 799.
    const struct {
        int width, height, zoom;
    } sizes[] = {{1280, 1000, 2}, {1000, 799, 1}};
    for (const auto& size : sizes) {
        window.resize(size.width, size.height);
        ASSERT_TRUE(window.waitForSize(size.width, size.height, ShowsWithinMs));
        EXPECT_EQ(waitForPicture(window, framed(loop, size.zoom, size.width, size.height), 1, ShowsWithinMs,
                                 "resized-" + std::to_string(size.width)),
                  0)
            << size.width << " x " << size.height;
    }
}

}  // namespace
