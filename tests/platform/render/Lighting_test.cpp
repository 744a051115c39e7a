// Lighting with the real renderer, on desktop OpenGL and on OpenGL ES alike: every surface kind's
// program builds and draws, and the sun casts shadows. Runs when a display is there or an X
// server can be started; skipped otherwise.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"
#include "support/XServer.h"

using namespace eng;
using namespace eng::render;

namespace {

// Each test gets its own engine, a hidden 320 x 180 window, a camera that clears to black and one
// light. The bool parameter becomes WindowOptions::gles, so each test body runs once with it false
// and once with it true.
class LitScene : public ::testing::TestWithParam<bool> {
  protected:
    // A skip returns before the window is made, leaving window empty and cam and sun null. The
    // test body does not run then, but TearDown does, so it has to cope with an empty window.
    void SetUp() override {
        if (!testsupport::XServer::get().available()) GTEST_SKIP() << testsupport::XServer::get().why();
        engine.makeCurrent();
        // The settings are shared by the whole process, so they are reset both here and in
        // TearDown to keep one test's values from reaching the next.
        RenderSettings::reset();
        WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        o.width = 320;
        o.height = 180;
        o.gles = GetParam();
        window = std::make_unique<Window>(o);
        window->attach(engine);
        GameObject& camGo = engine.createObject("Main Camera");
        cam = &camGo.AddComponent<Camera>();
        cam->clearFlags = ClearFlags::SolidColor;
        cam->backgroundColor = {0, 0, 0, 1};
        sun = &engine.createObject("sun").AddComponent<Light>();
        sun->intensity = 1.5f;
    }
    void TearDown() override {
        window.reset();
        RenderSettings::reset();
    }
    // Projects a world point through the camera and averages the three colour channels of that
    // pixel, on a scale of 0 to 255: (60, 90, 120) gives 90. The point must be in view, and the
    // camera must not have moved since the image was drawn.
    float brightness(const Image& img, Vec3 world) {
        const Vec3 p = cam->worldToScreenPoint(world);
        const Color32 c = img.pixel(int(p.x), int(p.y));
        return (float(c.r) + float(c.g) + float(c.b)) / 3.f;
    }
    Engine engine;
    std::unique_ptr<Window> window;
    Camera* cam = nullptr;
    Light* sun = nullptr;
};

TEST_P(LitScene, DrawsOnTheContextAskedFor) {
    const std::string version = window->renderer().glVersion();
    EXPECT_EQ(version.starts_with("OpenGL ES"), GetParam()) << version;
    EXPECT_EQ(window->renderer().isGles(), GetParam());
}

TEST_P(LitScene, EverySurfaceKindBuildsAndDrawsLit) {
    cam->transform().setPosition({0, 0, -3});
    sun->transform().setEulerAngles({20, 10, 0});
    GameObject& box = engine.createObject("box");
    auto& r = addMesh(box, meshes::box({3, 3, 1}), {0.6f, 0.6f, 0.6f});
    // The same box and material serve every kind, so each pass must set everything it depends on.
    // _Pattern is written each time because the 1 for Glass or Road would otherwise carry over to
    // the next kind.
    for (int k = 0; k < kSurfaceKindCount; ++k) {
        const auto kind = SurfaceKind(k);
        SCOPED_TRACE(surfaceKindName(kind));
        r.sharedMaterial()->setSurface(kind);
        r.sharedMaterial()->setFloat("_Pattern",
                                     kind == SurfaceKind::Glass || kind == SurfaceKind::Road ? 1.f : 0.f);
        const Image img = window->renderToImage();
        // The box is 1 deep and centred on the origin, so z = -0.5 is its face towards the camera
        // at z = -3.
        const float b = brightness(img, {0.2f, 0.1f, -0.5f});
        EXPECT_GT(b, 40.f) << "lit by the sun and the ambient light";
        EXPECT_LT(b, 250.f) << "not blown out";
    }
}

TEST_P(LitScene, TheSunCastsAShadowOnTheGroundWhenTheViewAsksForIt) {
    // Looking down at a post on the ground, the sun low in the west: the shadow falls east.
    cam->transform().setPosition({0, 12, -10});
    cam->transform().lookAt({0, 0, 0});
    // At 35 degrees above the ground the 6 high post throws a shadow about 6 / tan 35 = 8.6 long,
    // so x = 5 lies inside it and x = -5 on the sunny side.
    sun->transform().setEulerAngles({35, 90, 0});
    auto& ground = buildGround(engine, 60, {0.7f, 0.7f, 0.7f});
    (void)ground;
    GameObject& post = engine.createObject("post");
    addMesh(post, meshes::box({1, 6, 1}), {0.5f, 0.5f, 0.5f});
    // The box is centred on its object, so half its height lifts its foot to y = 0.
    post.transform().setPosition({0, 3, 0});
    const Vec3 inShadow{5, 0.01f, 0}, inSun{-5, 0.01f, 0};
    Image img = window->renderToImage();
    EXPECT_LT(brightness(img, inShadow), 0.7f * brightness(img, inSun));
    EXPECT_GT(window->renderer().stats().shadowDrawCalls, 0);
    cam->renderShadows = false;
    img = window->renderToImage();
    EXPECT_NEAR(brightness(img, inShadow), brightness(img, inSun), 6.f)
        << "without shadows the ground is even";
}

// The suffix becomes part of the test name, where gtest accepts just letters, digits and
// underscores; hence no dots in the versions.
INSTANTIATE_TEST_SUITE_P(Contexts, LitScene, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "OpenGL_ES_3" : "OpenGL_3_3");
});

}  // namespace
