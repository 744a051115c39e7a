// The renderer on OpenGL ES 3.0, as phones run it: `sniper --gles --screenshot` draws the main menu
// and a mission through an ES context (Mesa's, under the X server) from the same shader source as
// desktop OpenGL 3.3, so both pictures must agree but for rounding. Skips without a display or
// xvfb-run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/Texture.h"
#include "support/TempDir.h"

using eng::render::Color32;
using eng::render::Image;

namespace {

struct Screen {
    const char* name;
    const char* scenario;  // under tests/scenarios
};

// Draws the screen with or without --gles; the picture, and what the game said.
Image shoot(const std::filesystem::path& dir, const Screen& s, bool gles, std::string& said) {
    const auto png = dir / (std::string(s.name) + (gles ? "-es.png" : "-gl.png"));
    const auto log = dir / (std::string(s.name) + (gles ? "-es.log" : "-gl.log"));
    std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + SNIPER_BINARY_DIR +
                      "/app/sniper --data-dir " + (dir / (gles ? "es" : "gl")).string() +
                      (gles ? " --gles" : "") + " --screenshot " + png.string() +
                      " --after 0 --size 480x270 --scenario " + SNIPER_SOURCE_DIR + "/tests/scenarios/" +
                      s.scenario + " > " + log.string() + " 2>&1";
    if (!std::getenv("DISPLAY")) cmd = "xvfb-run -a -s '-screen 0 1280x720x24' sh -c '" + cmd + "'";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    said = text.str();
    EXPECT_EQ(rc, 0) << cmd << "\n" << said;
    return Image::load(png);
}

class GlesPicture : public ::testing::TestWithParam<Screen> {};

TEST_P(GlesPicture, MatchesTheDesktopPicture) {
    if (!std::getenv("DISPLAY") && std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no display and no xvfb-run to make one";
    const auto dir = testsupport::makeTempDir("sniper-gles");
    std::string desktopSaid, esSaid;
    const Image desktop = shoot(dir, GetParam(), false, desktopSaid);
    const Image es = shoot(dir, GetParam(), true, esSaid);
    std::filesystem::remove_all(dir);
    EXPECT_NE(desktopSaid.find("drawing with"), std::string::npos) << desktopSaid;
    EXPECT_EQ(desktopSaid.find("OpenGL ES"), std::string::npos) << "the desktop run used desktop GL";
    EXPECT_NE(esSaid.find("drawing with OpenGL ES"), std::string::npos) << "the --gles run drew on ES:\n"
                                                                        << esSaid;
    ASSERT_EQ(desktop.width(), 480);
    ASSERT_EQ(es.width(), desktop.width());
    ASSERT_EQ(es.height(), desktop.height());
    double total = 0;
    int far = 0;
    for (int y = 0; y < es.height(); ++y)
        for (int x = 0; x < es.width(); ++x) {
            const Color32 a = desktop.pixel(x, y), b = es.pixel(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            far += d > 40;
        }
    const double pixels = double(es.width()) * double(es.height());
    EXPECT_LT(total / pixels, 2.0) << "mean difference per pixel, of 255";
    EXPECT_LT(far / pixels, 0.01) << "share of pixels that differ plainly";
}

INSTANTIATE_TEST_SUITE_P(Screens, GlesPicture,
                         ::testing::Values(Screen{"menu", "screen_menu.json"},
                                           Screen{"mission_through_the_scope", "screen_scope.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
