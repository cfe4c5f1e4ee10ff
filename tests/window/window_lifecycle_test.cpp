// How a window program ends and stops: closing the window and the usual signals end
// it with status 0 wherever it is, a key cuts an evolution screen short, and without
// a display it refuses to start.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "image.h"
#include "run_program.h"
#include "window_test.h"

namespace {

struct Place {
    const char* name;
    const char* program;
    const char* keys;
};

// Where a program is when it is told to end: a paced evolution screen takes two
// seconds, so it is still running then.
const Place places[] = {
    {"StartScreen", "bench21", ""},
    {"CommandLoop", "view22", " #2{cr}"},
    {"EvolutionScreen", "bench41", " #5{cr}ug"},
    {"DeBruijnMenu", "bench22", " d"},
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

// Lets the program take the keys typed and get under way.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

std::string placeName(const testing::TestParamInfo<Place>& info) { return info.param.name; }

class WindowEnds : public testing::TestWithParam<Place> {};

TEST_P(WindowEnds, ClosingTheWindowEndsWithStatusZero)
{
    REQUIRE_X_SERVER(server);
    WindowProgram window(server, GetParam().program, {"--scale", "1"});
    ASSERT_TRUE(window.started()) << window.error();
    window.type(GetParam().keys);
    settle();
    window.closeWindow();
    EXPECT_EQ(window.waitForExit(ShowsWithinMs), 0) << window.errors();
}

TEST_P(WindowEnds, SigtermAndSigintEndWithStatusZero)
{
    REQUIRE_X_SERVER(server);
    for (const int signal : {SIGTERM, SIGINT}) {
        WindowProgram window(server, GetParam().program, {"--scale", "1"});
        ASSERT_TRUE(window.started()) << window.error();
        window.type(GetParam().keys);
        settle();
        kill(window.pid(), signal);
        EXPECT_EQ(window.waitForExit(ShowsWithinMs), 0) << "signal " << signal << ": " << window.errors();
    }
}

INSTANTIATE_TEST_SUITE_P(Places, WindowEnds, testing::ValuesIn(places), placeName);

// Pixel row `y` of a graphics-screen picture (320 x 200).
Image graphicsRow(const Image& picture, int y) { return crop(picture, 0, y, 320, 1); }

TEST(WindowEvolution, AKeyStopsTheScreenAndThePromptTakesTheNextKey)
{
    REQUIRE_X_SERVER(server);
    const std::string keys = " #5{cr}ug";
    // The whole screen, and the screen stopped after its first generation: rows that
    // were drawn look like the first, rows that were not like the second.
    const Image whole = headlessPicture("bench21", keys);
    const Image cut = headlessPicture("bench21", keys + "{after 0}x");
    ASSERT_FALSE(whole.empty());
    ASSERT_FALSE(cut.empty());
    // At 20 generations a second the screen takes almost ten seconds: a key typed at
    // once reaches it long before its end, however busy the machine.
    WindowProgram window(server, "bench21", {"--scale", "1", "--speed", "20"});
    ASSERT_TRUE(window.started()) << window.error();
    window.type(keys);
    window.type("x");
    ASSERT_EQ(waitForPicture(window, crop(cut, 0, 0, 320, 8), 2, ShowsWithinMs, "stopped-evolution-prompt"), 0)
        << "the prompt shows after the key";
    const Image shot = scaleDown(window.screenshot(), 2);
    ASSERT_EQ(shot.width, 320);
    int drawn = 8;
    while (drawn < 200 && differingPixels(graphicsRow(shot, drawn), graphicsRow(whole, drawn)) == 0)
        ++drawn;
    EXPECT_LT(drawn, 200) << "the screen ran to its end: the key came too late or did not stop it";
    EXPECT_GT(drawn, 8);
    for (int y = drawn; y < 200; ++y)
        ASSERT_EQ(differingPixels(graphicsRow(shot, y), graphicsRow(cut, y)), 0)
            << "row " << y << " is neither drawn as in the whole screen nor left blank";
    // The key that stopped the screen was not taken as the answer to the prompt.
    window.type("n");
    EXPECT_EQ(window.waitForExit(ShowsWithinMs), 0) << window.errors();
}

TEST(WindowStart, WithoutADisplayTheProgramSaysSoAndExitsOne)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    const RunResult run = runProgramWith("view43", {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors.rfind("view43: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("--headless"), std::string::npos) << "points to the headless mode: " << run.errors;
}

// With a display named that does not answer, the window host is loaded (every
// program holds all it needs) and SDL's own failure is reported.
TEST(WindowStart, WithADisplayThatDoesNotAnswerSDLSaysWhyAndTheProgramExitsOne)
{
    setenv("DISPLAY", ":4093", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
    for (const char* program : {"bench22", "view42"}) {
        const RunResult run = runProgramWith(program, {});
        EXPECT_EQ(run.status, 1) << program;
        EXPECT_EQ(run.errors.rfind(std::string(program) + ": cannot open a window: ", 0), 0u) << run.errors;
        EXPECT_EQ(run.errors.find("undefined symbol"), std::string::npos) << run.errors;
    }
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
