// The render demo: its scene drawn in a hidden window, and the program writing its screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "demo/DemoScene.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "support/HiddenWindow.h"

using namespace eng;
using namespace eng::render;

namespace {

using RenderDemo = testsupport::HiddenWindowTest;

float channelDiff(Color32 a, Color b) {
    Color c = toColor(a);
    return std::max({std::fabs(c.r - b.r), std::fabs(c.g - b.g), std::fabs(c.b - b.b)});
}

// The sky the shader draws at an elevation (sine of the angle above the horizon).
Color skyAt(const demo::DemoScene& s, float sinElevation) {
    return Color::lerp(s.horizon, s.zenith, std::pow(sinElevation, 0.6f));
}

void checkDemoPicture(const Image& img, const demo::DemoScene& s) {
    ASSERT_FALSE(img.empty());
    // Not blank: many colours.
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4) {
            Color32 c = img.pixel(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 100u);
    // Top middle: the sky, 30 degrees up less the camera's 6 degree tilt down.
    Color32 top = img.pixel(img.width() / 2, img.height() - 2);
    EXPECT_LT(channelDiff(top, skyAt(s, std::sin(24.f * kDeg2Rad))), 0.04f)
        << int(top.r) << "," << int(top.g) << "," << int(top.b);
    // Bottom middle: the ground a few metres ahead, lit by the sun and the ambient light.
    Color32 bottom = img.pixel(img.width() / 2, 1);
    EXPECT_GT(bottom.g, bottom.r);
    EXPECT_GT(bottom.g, bottom.b);
    Color lit = s.ground * Color(1.21f, 1.20f, 1.19f);
    EXPECT_LT(channelDiff(bottom, lit), 0.12f)
        << int(bottom.r) << "," << int(bottom.g) << "," << int(bottom.b);
    EXPECT_EQ(top.a, 255);
}

TEST_F(RenderDemo, SceneScreenshotShowsSkyAboveAndGroundBelow) {
    demo::DemoScene s = demo::buildDemoScene(engine);
    int pass = addUiPass(demo::drawDemoOverlay);
    for (int i = 0; i < 10; ++i) engine.step(1.f / 60.f);
    auto path = tempPng("render-demo");
    ASSERT_TRUE(window->renderToPng(path));
    removeUiPass(pass);
    Image img = Image::load(path);
    std::filesystem::remove(path);
    ASSERT_EQ(img.width(), window->drawableWidth());
    checkDemoPicture(img, s);
    // The title's white text shows in the top-left corner.
    int white = 0;
    for (int y = img.height() - 50; y < img.height() - 20; ++y)
        for (int x = 20; x < 200; ++x) {
            Color32 c = img.pixel(x, y);
            white += c.r > 230 && c.g > 230 && c.b > 230;
        }
    EXPECT_GT(white, 200);
    EXPECT_GT(window->renderer().stats().drawCalls, 20);
}

TEST_F(RenderDemo, ProgramWritesAScreenshot) {
    auto path = tempPng("render-demo-exe");
    // The program's leak check (in sanitizer builds) would report the GL driver's allocations;
    // the tests in this process check ours.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(RENDER_DEMO) + " --screenshot " +
                      path.string() + " --width 480 --height 270 --frames 3 > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Image img = Image::load(path);
    std::filesystem::remove(path);
    ASSERT_EQ(img.width(), 480);
    ASSERT_EQ(img.height(), 270);
    Engine other;
    other.makeCurrent();
    checkDemoPicture(img, demo::buildDemoScene(other));
}

}  // namespace
