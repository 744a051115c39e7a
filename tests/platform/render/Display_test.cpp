// Drawing with the real renderer. These run when a display is there or an X server can be
// started (Xvfb, started here when DISPLAY is unset), and are skipped otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Drawing.h"
#include "platform/core/Engine.h"
#include "platform/render/Capture.h"
#include "platform/render/Light.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "support/HiddenWindow.h"

using namespace eng;
using namespace eng::render;

namespace {

using DisplayTest = testsupport::HiddenWindowTest;

TEST_F(DisplayTest, CamerasDrawByDepthAndIntoTheirTargets) {
    // World camera: blue background, a green box near the middle.
    GameObject& worldGo = engine.createObject("Main Camera");
    worldGo.tag = "MainCamera";
    auto& world = worldGo.AddComponent<Camera>();
    world.clearFlags = ClearFlags::SolidColor;
    world.backgroundColor = {0, 0, 1, 1};
    world.cullingMask = layerMask(0);
    GameObject& green = engine.createObject("green");
    addMesh(green, meshes::box({1, 1, 1}), {0, 1, 0}, ShaderKind::Unlit);
    green.transform().setPosition({0, 0, 3});
    // Weapon camera: drawn later, clearing depth only, sees layer 8 only: its red box is further
    // away than the green one but shows over it.
    GameObject& weaponGo = engine.createObject("Weapon Camera");
    auto& weapon = weaponGo.AddComponent<Camera>();
    weapon.depth = 1;
    weapon.clearFlags = ClearFlags::Depth;
    weapon.cullingMask = layerMask(8);
    GameObject& red = engine.createObject("red");
    red.layer = 8;
    addMesh(red, meshes::box({0.5f, 0.5f, 0.5f}), {1, 0, 0}, ShaderKind::Unlit);
    red.transform().setPosition({0, 0, 6});
    // A map camera into a texture, shown in the screen's bottom-left corner the same frame.
    auto map = std::make_shared<RenderTexture>(64, 64);
    GameObject& mapGo = engine.createObject("Map Camera");
    auto& mapCam = mapGo.AddComponent<Camera>();
    mapCam.depth = 5;
    mapCam.targetTexture = map;
    mapCam.clearFlags = ClearFlags::SolidColor;
    mapCam.backgroundColor = {1, 1, 0, 1};
    mapCam.cullingMask = 0;
    window->renderer().overlay().image(Rect{0, 0, 40, 40}, map);

    Image img = window->renderToImage();
    int cx = img.width() / 2, cy = img.height() / 2;
    EXPECT_EQ(img.pixel(cx, cy), (Color32{255, 0, 0, 255})) << "weapon over world";
    EXPECT_EQ(img.pixel(cx + 60, cy), (Color32{0, 255, 0, 255})) << "the green box round it";
    EXPECT_EQ(img.pixel(img.width() - 5, img.height() - 5), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(img.pixel(10, 10), (Color32{255, 255, 0, 255})) << "the map camera drew before the screen";
    EXPECT_EQ(window->renderer().readPixels(map).pixel(32, 32), (Color32{255, 255, 0, 255}));

    // Switched-off things are not drawn.
    red.GetComponent<MeshRenderer>()->setEnabled(false);
    green.SetActive(false);
    img = window->renderToImage();
    EXPECT_EQ(img.pixel(cx, cy), (Color32{0, 0, 255, 255}));
}

TEST_F(DisplayTest, GpuCaptureMatchesTheSoftwareCapture) {
    GameObject& camGo = engine.createObject("Main Camera");
    auto& cam = camGo.AddComponent<Camera>();
    camGo.transform().setPosition({0, 1, -1.5f});
    camGo.transform().setEulerAngles({10, 15, 0});
    auto& sun = engine.createObject("sun").AddComponent<Light>();
    sun.transform().setEulerAngles({40, 30, 0});
    RenderSettings::current().fog = true;
    RenderSettings::current().fogDensity = 0.05f;
    PersonLook look;
    look.armed = true;
    GameObject& p = buildPerson(engine, look);
    p.transform().setPosition({0.5f, 0, 2});
    p.transform().setEulerAngles({0, 200, 0});
    setLayerRecursively(p, 31);
    GameObject& box = engine.createObject("box");
    box.layer = 31;
    auto& br = addMesh(box, meshes::box({1, 1, 1}), {0.8f, 0.5f, 0.2f}, ShaderKind::Cutout);
    br.material()->setColor({0.8f, 0.5f, 0.2f, 0.6f});
    br.material()->setFloat("_Cutoff", 0.5f);
    box.transform().setPosition({-1, 0.5f, 1});
    GameObject& other = engine.createObject("not captured");
    addMesh(other, meshes::sphere(0.6f), {0, 0, 1});
    other.transform().setPosition({0, 1, 1});

    CaptureRequest req = captureRequest(cam, 200, 120, layerMask(31), {0, 1, 0, 0});
    Image gpu = capture(req);
    Image cpu = captureSoftware(req);
    ASSERT_EQ(gpu.width(), 200);
    int differ = 0, covered = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            Color32 a = gpu.pixel(x, y), b = cpu.pixel(x, y);
            covered += a.a == 255;
            // Specular highlights are the GPU's only; allow for them and for edge pixels.
            if (std::abs(a.r - b.r) > 40 || std::abs(a.g - b.g) > 40 || std::abs(a.b - b.b) > 40 ||
                a.a != b.a)
                ++differ;
        }
    EXPECT_GT(covered, 1000) << "the targets are in view";
    EXPECT_LT(differ, 200 * 120 / 50) << "fewer than 2% of the pixels differ";
    // The sphere on the default layer is left out of both.
    Vec3 s = req.project({0, 1, 1});
    EXPECT_NE(gpu.pixel(int(s.x), int(s.y)).b, 255);
}

TEST_F(DisplayTest, TextAndRectanglesInTheOverlay) {
    Overlay& o = window->renderer().overlay();
    o.fillRect({0, 0, 640, 360}, {0, 0, 0, 1});
    TextStyle st;
    st.size = 40;
    st.alignment = TextAnchor::MiddleCenter;
    o.text("<color=#00ffffff>MISSION</color> OK", {0, 0, 640, 360}, st);
    o.pushClip({0, 0, 100, 100});
    o.fillRect({0, 0, 640, 360}, {1, 0, 0, 1});  // only its clipped corner shows
    o.popClip();
    Image img = window->renderToImage();
    int cyan = 0, white = 0, red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color32 c = img.pixel(x, y);
            cyan += c.r < 40 && c.g > 200 && c.b > 200;
            white += c.r > 200 && c.g > 200 && c.b > 200;
            red += c.r > 200 && c.g < 40;
        }
    EXPECT_GT(cyan, 300);
    EXPECT_GT(white, 100);
    EXPECT_EQ(red, 100 * 100);
    EXPECT_TRUE(o.commands().empty()) << "the overlay is cleared after its frame";
}

// The overlay batches rectangles that share a texture. A texture, a render texture or new glyphs
// seen for the first time are uploaded in the middle of the overlay: the rectangles waiting before
// them must still draw with their own texture, and everything after them into the screen.
TEST_F(DisplayTest, FirstUseOfATextureInTheOverlayLeavesTheOtherRectanglesAlone) {
    struct Case {
        const char* what;
        std::function<void(Overlay&)> draw;  // draws in the right half only
    };
    static int fresh = 0;  // a new size each run, so its glyphs are new to the atlas
    const Case cases[] = {
        {"a texture",
         [](Overlay& o) {
             o.image({320, 0, 320, 360}, std::make_shared<Texture>(Image(2, 2, {255, 0, 0, 255})));
         }},
        {"a render texture",
         [](Overlay& o) {
             o.image({320, 0, 320, 360}, std::make_shared<RenderTexture>(8, 8), {1, 0, 0, 1});
         }},
        {"new glyphs",
         [](Overlay& o) {
             TextStyle st;
             st.size = 61.f + float(++fresh) * 0.37f;
             st.color = {1, 0, 0, 1};
             o.text("Qjw#8%", {320, 0, 320, 360}, st);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Overlay& o = window->renderer().overlay();
        o.fillRect({0, 0, 320, 180}, {1, 1, 1, 1});
        c.draw(o);
        o.fillRect({0, 180, 320, 180}, {0, 1, 0, 1});
        Image img = window->renderToImage();
        EXPECT_EQ(img.pixel(100, 90), (Color32{255, 255, 255, 255})) << "the rectangle before it";
        EXPECT_EQ(img.pixel(100, 270), (Color32{0, 255, 0, 255})) << "the rectangle after it";
    }
}

TEST_F(DisplayTest, CanvasesDrawOverTheCameras) {
    GameObject& camGo = engine.createObject("Main Camera");
    auto& cam = camGo.AddComponent<Camera>();
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = {0, 0, 1, 1};
    GameObject& canvas = engine.createObject("HUD");
    canvas.AddComponent<ui::Canvas>().referenceResolution = {640, 360};
    auto widget = [&](const char* name, Vec2 at, Vec2 size, Vec3 colour) -> ui::Image& {
        GameObject& go = engine.createObject(name, &canvas.transform());
        auto& p = go.AddComponent<ui::RectPlacement>();
        p.anchorMin = p.anchorMax = p.pivot = {0, 0};
        p.anchoredPosition = at;
        p.sizeDelta = size;
        auto& img = go.AddComponent<ui::Image>();
        img.color = colour;
        return img;
    };
    widget("corner", {0, 0}, {50, 50}, {1, 0, 0});
    auto& dial = widget("dial", {300, 200}, {100, 100}, {0, 1, 0});
    dial.type = ui::Image::Type::Filled;
    dial.fillMethod = ui::Image::FillMethod::Radial360;
    dial.setFillAmount(0.5f);  // clockwise from the bottom: the left half
    Image img = window->renderToImage();
    EXPECT_EQ(img.pixel(25, 25), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.pixel(320, 250), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(img.pixel(380, 250), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(img.pixel(600, 300), (Color32{0, 0, 255, 255}));
}

TEST_F(DisplayTest, ParticlesDrawBlendedOverMeshesBehindThemAndFollowTheCullingMask) {
    GameObject& camGo = engine.createObject("Main Camera");
    auto& cam = camGo.AddComponent<Camera>();
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = {0, 0, 1, 1};
    cam.cullingMask = layerMask(0) | layerMask(8);
    GameObject& wall = engine.createObject("wall behind");
    addMesh(wall, meshes::box({4, 4, 0.1f}), {0, 1, 0}, ShaderKind::Unlit);
    wall.transform().setPosition({0, 0, 10});

    // One large particle in front of the wall, and one half-transparent particle off to the right.
    GameObject& fx = engine.createObject("fx");
    fx.layer = 8;
    auto& ps = fx.AddComponent<ParticleSystem>([](ParticleSystem& s) {
        s.main.playOnAwake = false;
        s.main.simulationSpace = SimulationSpace::World;
    });
    auto& pr = fx.AddComponent<ParticleSystemRenderer>();
    pr.setSharedMaterial(makeMaterial({1, 1, 1, 1}, ShaderKind::Transparent));
    ps.setParticles(std::vector<Particle>{{{0, 0, 5}, {}, Color(1, 0, 0, 1), 10, 10, 1},
                                          {{6, 0, 15}, {}, Color(1, 0, 0, 0.5f), 10, 10, 2}});
    Image img = window->renderToImage();
    int cx = img.width() / 2, cy = img.height() / 2;
    EXPECT_EQ(img.pixel(cx, cy), (Color32{255, 0, 0, 255})) << "in front of the wall";
    EXPECT_EQ(img.pixel(cx + 45, cy), (Color32{0, 255, 0, 255})) << "the wall round it";
    Color32 half = img.pixel(cx + 125, cy);  // x = 6 at 15 units away
    EXPECT_NEAR(half.r, 128, 3) << "blended over the background";
    EXPECT_NEAR(half.b, 127, 3);

    // A wall in front hides the particle; a camera that does not see its layer does not draw it.
    wall.transform().setPosition({0, 0, 3});
    img = window->renderToImage();
    EXPECT_EQ(img.pixel(cx, cy), (Color32{0, 255, 0, 255}));
    wall.SetActive(false);
    cam.cullingMask = layerMask(0);
    img = window->renderToImage();
    EXPECT_EQ(img.pixel(cx, cy), (Color32{0, 0, 255, 255}));
}

TEST_F(DisplayTest, AWindowDrawsWhateverTheRunDeclared) {
    // A run that said nothing would draw it gets a window after all (a screenshot of a scenario):
    // its particles move again.
    setNothingDraws(engine, true);
    window->attach(engine);
    EXPECT_FALSE(nothingDraws(engine));
    auto& ps = engine.createObject("ps").AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startSpeed = 5;
        p.main.simulationSpace = SimulationSpace::World;
        p.emission.rateOverTime = 0;
        p.shape.enabled = false;
    });
    ps.emit(1);
    engine.step(1.f / 60.f);
    Particle p;
    ASSERT_EQ(ps.getParticles({&p, 1}), 1);
    EXPECT_GT(p.position.z, 0.05f);
}

}  // namespace
