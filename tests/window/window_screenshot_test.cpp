// PrintScreen and F12 save the screen as <program>-YYYYMMDD-HHMMSS.png in the
// working directory, name the file in the window title for a moment, and never
// reach the program as a key.
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "window_test.h"

namespace {

std::set<std::string> filesIn(const std::string& directory)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

class WindowScreenshot : public testing::TestWithParam<const char*> {};

TEST_P(WindowScreenshot, SavesTheScreenAndShowsTheNameInTheTitle)
{
    REQUIRE_X_SERVER(server);
    // In the middle of a number entry, where any key but a digit would end it.
    const Image typing = headlessPicture("view22", " #5{cr}u#");
    const Image loaded = headlessPicture("view22", " #5{cr}u#3{cr}");
    ASSERT_FALSE(typing.empty());
    ASSERT_FALSE(loaded.empty());
    WindowProgram window(server, "view22", {"--scale", "1"});
    ASSERT_TRUE(window.started()) << window.error();
    EXPECT_EQ(window.title(), "view22 - F1 help");
    window.type(" #5{cr}u#");
    ASSERT_EQ(waitForPicture(window, typing, 1, ShowsWithinMs, "before-screenshot"), 0);
    const std::set<std::string> before = filesIn(window.workDirectory());

    // Two presses: two files, the second not over the first.
    const std::string key = GetParam();
    window.type(key + key);
    window.type("3{cr}");
    EXPECT_EQ(waitForPicture(window, loaded, 1, ShowsWithinMs, "after-screenshot"), 0)
        << "the number entry went on as if the key had not been pressed";

    std::vector<std::string> saved;
    for (const std::string& name : filesIn(window.workDirectory()))
        if (!before.count(name))
            saved.push_back(name);
    ASSERT_EQ(saved.size(), 2u);
    // view22-20YYMMDD-HHMMSS.png, or -2 before the .png for the second file.
    const auto named = [](const std::string& name) {
        return hasForm(name, "view22-20%%%%%%-%%%%%%.png") || hasForm(name, "view22-20%%%%%%-%%%%%%-2.png");
    };
    for (const std::string& name : saved) {
        EXPECT_TRUE(named(name)) << name;
        const Image picture = readPng(window.workDirectory() + "/" + name);
        EXPECT_EQ(differingPixels(picture, typing), 0) << name << " shows the screen as it was";
    }
    const std::string title = window.title();
    EXPECT_EQ(title.rfind("view22", 0), 0u) << title;
    EXPECT_TRUE(title.find(saved[0]) != std::string::npos || title.find(saved[1]) != std::string::npos) << title;
    // The notice goes after three seconds.
    for (int tries = 0; tries < 60 && window.title() != "view22 - F1 help"; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(window.title(), "view22 - F1 help");
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowScreenshot, testing::Values("{print}", "{f12}"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "{f12}" ? "F12" : "PrintScreen";
                         });

}  // namespace
