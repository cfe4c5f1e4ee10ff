// The window shows what the headless run pictures for the same keys, at its zoom:
// the start screen, the command loop, an evolution screen and the menus.
#include <string>
#include <vector>

#include "window_test.h"

namespace {

struct Stage {
    const char* name;
    const char* keys;  // typed after the keys of the stages before
};

// Keys whose screens do not depend on how long the start screen stayed up: stored
// rule 5 and the unit line replace the random rule and line.
const std::vector<Stage> workbenchStages = {{"start screen", ""},
                                            {"command loop", " #5{cr}u"},
                                            {"evolution screen", "g"},
                                            {"probability menu", "xt"},
                                            {"de Bruijn menu", "{cr}d"}};
const std::vector<Stage> compactStages = {{"start screen", ""},
                                          {"command loop", " #5{cr}u"},
                                          {"evolution screen", "g"},
                                          {"command loop after the evolution", "x"}};

struct Program {
    const char* name;
    int scale;
    const std::vector<Stage>* stages;
    // Under Xvfb the window draws with SDL's software renderer unless told otherwise;
    // two programs draw through OpenGL, as with a graphics card.
    const char* renderer;
};

const Program programs[] = {
    {"bench41", 1, &workbenchStages, ""},       {"bench31", 1, &workbenchStages, ""},
    {"bench21", 2, &workbenchStages, "opengl"}, {"bench22", 1, &workbenchStages, ""},
    {"view23", 2, &compactStages, ""},          {"view22", 1, &compactStages, "opengl"},
    {"view42", 1, &compactStages, ""},          {"view43", 1, &compactStages, ""},
    {"view33", 1, &compactStages, ""},          {"view32", 1, &compactStages, ""},
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

class WindowScreens : public testing::TestWithParam<Program> {};

TEST_P(WindowScreens, ShowWhatTheHeadlessPicturesShow)
{
    REQUIRE_X_SERVER(server);
    const Program& p = GetParam();
    std::vector<std::string> environment;
    if (*p.renderer)
        environment.push_back(std::string("SDL_RENDER_DRIVER=") + p.renderer);
    WindowProgram window(server, p.name, {"--scale", std::to_string(p.scale), "--speed", "0"}, environment);
    ASSERT_TRUE(window.started()) << window.error();
    int width = 0, height = 0;
    window.geometry(width, height);
    EXPECT_EQ(width, 640 * p.scale);
    EXPECT_EQ(height, 400 * p.scale);
    std::string script;
    for (const Stage& stage : *p.stages) {
        script += stage.keys;
        const Image expected = headlessPicture(p.name, script);
        ASSERT_FALSE(expected.empty()) << "no headless picture for " << script;
        window.type(stage.keys);
        const std::string saveAs = std::string(p.name) + "-" + stage.name;
        EXPECT_EQ(waitForPicture(window, expected, p.scale * 640 / expected.width, ShowsWithinMs, saveAs), 0)
            << p.name << ", " << stage.name << " (keys \"" << script << "\"): pictures kept as " << saveAs;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, WindowScreens, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

}  // namespace
