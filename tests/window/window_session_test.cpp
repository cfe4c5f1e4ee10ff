// Keeping a window session: F2 saves it as a key script that --keys-file replays in a
// new window to the same screen, F11 records a GIF, and the title shows the seed.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "window_test.h"

namespace {

// The first file of the working directory whose name matches `pattern`, waiting up
// to `timeoutMs` for it to appear; empty when none does.
std::string waitForFile(const WindowProgram& program, const std::string& form, int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        for (const auto& entry : std::filesystem::directory_iterator(program.workDirectory()))
            if (hasForm(entry.path().filename().string(), form))
                return entry.path().string();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Waits up to `timeoutMs` for the title to contain `part`; the title then.
std::string waitForTitle(WindowProgram& program, const std::string& part, int timeoutMs)
{
    std::string title = program.title();
    for (int waited = 0; waited < timeoutMs && title.find(part) == std::string::npos; waited += 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        title = program.title();
    }
    return title;
}

TEST(WindowSession, SavedWithF2AndReplayedInANewWindowToTheSameScreen)
{
    REQUIRE_X_SERVER(server);
    WindowProgram first(server, "bench21", {"--scale", "1", "--speed", "40"});
    ASSERT_TRUE(first.started()) << first.error();
    // A wait at the start screen, two commands, and an evolution screen cut by a key
    // while it draws (at 40 generations a second it takes almost 5 s).
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first.type(" #5{cr}g");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    first.type("x");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Image saved = first.screenshot();
    ASSERT_FALSE(saved.empty());
    first.type("{X:F2}");
    const std::string path = waitForFile(first, "bench21-20%%%%%%-%%%%%%.keys", ShowsWithinMs);
    ASSERT_FALSE(path.empty()) << "F2 saved no session";
    const std::string script = readText(path);
    EXPECT_TRUE(hasForm(script, "{after *} #5{cr}g{after *}x\n")) << script;
    EXPECT_NE(waitForTitle(first, std::filesystem::path(path).filename().string(), ShowsWithinMs).find(".keys"),
              std::string::npos);
    EXPECT_EQ(differingPixels(first.screenshot(), saved), 0) << "F2 reached the program";

    WindowProgram replay(server, "bench21", {"--scale", "1", "--speed", "0", "--keys-file", path});
    ASSERT_TRUE(replay.started()) << replay.error();
    EXPECT_EQ(waitForPicture(replay, Image(saved), 1, ShowsWithinMs, "replayed-session"), 0);
    // Then the user goes on: carriage return at the prompt draws the next screen.
    replay.type("{cr}");
    const Image after = headlessPicture("bench21", script.substr(0, script.size() - 1) + "{cr}", {"--scale", "1"});
    EXPECT_EQ(waitForPicture(replay, after, 1, ShowsWithinMs, "after-replay"), 0);
}

TEST(WindowSession, F11RecordsAGifAndTheTitleShowsTheSeedAndTheRecording)
{
    REQUIRE_X_SERVER(server);
    WindowProgram window(server, "bench21", {"--scale", "1", "--speed", "0", "--seed", "7"});
    ASSERT_TRUE(window.started()) << window.error();
    EXPECT_EQ(window.title(), "bench21 - seed 7 - F1 help");
    window.type("{X:F11}");
    const std::string recording = waitForTitle(window, "recording", ShowsWithinMs);
    EXPECT_TRUE(hasForm(recording, "bench21 - seed 7 - recording bench21-20%%%%%%-%%%%%%.gif - F1 help"))
        << recording;
    window.type(" g");
    // The seed gives the run of the same seed headless, whatever the wait.
    EXPECT_EQ(waitForPicture(window, headlessPicture("bench21", " g", {"--seed", "7", "--scale", "1"}), 1,
                             ShowsWithinMs, "seeded-evolution"),
              0);
    window.type("{X:F11}");
    EXPECT_NE(waitForTitle(window, "saved", ShowsWithinMs).find(".gif"), std::string::npos);
    const std::string gif = waitForFile(window, "bench21-20%%%%%%-%%%%%%.gif", ShowsWithinMs);
    ASSERT_FALSE(gif.empty());
    EXPECT_EQ(readText(gif).substr(0, 6), "GIF89a");
    EXPECT_EQ(waitForTitle(window, "bench21 - seed 7 - F1", 5000), "bench21 - seed 7 - F1 help");
}

}  // namespace
