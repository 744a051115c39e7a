/*
 * Tests the software renderer by drawing small scenes and reading single pixels back. The fixture
 * lines up two unlit boxes on different layers in front of a camera, and shoot() draws them at 160
 * by 90 through a layer mask. Tests change the material, light, fog or position between shots and
 * compare the same middle pixel. Render settings are reached through a static accessor, not the
 * fixture, so SetUp resets them before each test. Fog factors are also checked alone, without a
 * scene.
 */
#include "platform/render/Capture.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shading.h"

using namespace eng;
using namespace eng::render;

namespace {

// Opaque surfaces write alpha 255, so a pixel equal to this one, alpha 0 included, was not drawn.
constexpr Color32 kBackground{0, 255, 0, 0};

// A camera at the origin looking along +z, a red box on the capture layer in front of it and a
// blue box on the default layer between them.
class SoftwareCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.makeCurrent();
        RenderSettings::reset();
        camGo = &engine.createObject("Main Camera");
        cam = &camGo->AddComponent<Camera>();
        target = &engine.createObject("target");
        target->layer = 31;
        // Unlit keeps the colour exact, so pixels can be compared with pure red without any light
        // in the scene.
        targetRenderer = &addMesh(*target, meshes::box({2, 2, 2}), {1, 0, 0}, ShaderKind::Unlit);
        target->transform().setPosition({0, 0, 10});
        GameObject& blocker = engine.createObject("blocker");
        addMesh(blocker, meshes::box({1, 1, 1}), {0, 0, 1}, ShaderKind::Unlit);
        blocker.transform().setPosition({0, 0, 5});
    }
    Image shoot(uint32_t mask) {
        return captureSoftware(captureRequest(*cam, 160, 90, mask, toColor(kBackground)));
    }
    Engine engine;
    GameObject* camGo = nullptr;
    Camera* cam = nullptr;
    GameObject* target = nullptr;
    // Kept so tests can switch the shader or disable the box between shots.
    MeshRenderer* targetRenderer = nullptr;
};

TEST_F(SoftwareCapture, OneLayerAloneOnASolidBackground) {
    Image img = shoot(layerMask(31));
    ASSERT_EQ(img.width(), 160);
    ASSERT_EQ(img.height(), 90);
    EXPECT_EQ(img.pixel(80, 45), (Color32{255, 0, 0, 255})) << "the blocker on another layer is not drawn";
    EXPECT_EQ(img.pixel(2, 2), kBackground);
    EXPECT_EQ(img.pixel(157, 87), kBackground);
    // Every layer: the nearer blue box covers the middle.
    EXPECT_EQ(shoot(kAllLayers).pixel(80, 45), (Color32{0, 0, 255, 255}));
}

TEST_F(SoftwareCapture, ProjectedPointsLandOnTheirPixels) {
    // One request both draws and projects, so the points and the pixels share the same camera and
    // size.
    CaptureRequest req = captureRequest(*cam, 160, 90, layerMask(31), toColor(kBackground));
    Image img = captureSoftware(req);
    // The box's silhouette edges, just inside and just outside.
    for (float x : {-0.95f, 0.95f}) {
        // The box is 2 wide and centred at z = 10, so its front face lies at z = 9 with side edges
        // at x = -1 and 1: 0.95 is inside, 1.3 outside.
        Vec3 p = req.project({x, 0.9f, 9});
        EXPECT_EQ(img.pixel(int(p.x), int(p.y)).r, 255) << x;
    }
    for (float x : {-1.3f, 1.3f}) {
        Vec3 p = req.project({x, 0, 9});
        EXPECT_EQ(img.pixel(int(p.x), int(p.y)), kBackground) << x;
    }
}

TEST_F(SoftwareCapture, FadesHideTheTargetByCutoffAndByAlpha) {
    MaterialPtr m = targetRenderer->material();
    m->setShader(ShaderKind::Cutout);
    // Alpha does not go above 1, so a cutoff of 1.01 rejects every pixel of the box.
    m->setFloat("_Cutoff", 1.01f);
    EXPECT_EQ(shoot(layerMask(31)).pixel(80, 45), kBackground) << "cut off entirely";
    m->setFloat("_Cutoff", 0.f);
    EXPECT_GT(shoot(layerMask(31)).pixel(80, 45).r, 0) << "shown again (lit by the ambient light)";

    m->setShader(ShaderKind::Transparent);
    m->setColor({1, 0, 0, 0});
    EXPECT_EQ(shoot(layerMask(31)).pixel(80, 45), kBackground) << "fully transparent";
    m->setColor({1, 0, 0, 0.5f});
    Color32 half = shoot(layerMask(31)).pixel(80, 45);
    // The background has alpha 0 and green 255, the box alpha 1 and green 0 before blending, so an
    // even mix puts both near 128.
    EXPECT_NEAR(half.a, 128, 2);
    EXPECT_GT(half.r, 20);
    EXPECT_NEAR(half.g, 128, 2) << "half of the background shows through";

    targetRenderer->setEnabled(false);
    EXPECT_EQ(shoot(layerMask(31)).pixel(80, 45), kBackground) << "a disabled renderer draws nothing";
}

TEST_F(SoftwareCapture, LightingAndFogShadeLitSurfaces) {
    targetRenderer->material()->setShader(ShaderKind::Standard);
    auto& sun = engine.createObject("sun").AddComponent<Light>();
    sun.transform().setEulerAngles({0, 0, 0});  // shining along +z, onto the face the camera sees
    // Kept dim so that the shot lit from behind stays under half of the sunlit one, as checked
    // below.
    RenderSettings::current().ambientLight = {0.2f, 0.2f, 0.2f};
    Color32 lit = shoot(layerMask(31)).pixel(80, 45);
    sun.transform().setEulerAngles({0, 180, 0});  // from behind the box
    Color32 dark = shoot(layerMask(31)).pixel(80, 45);
    // The colour pipeline's own values (Shading_test checks the pipeline itself).
    shading::SceneLight light;
    // The shading functions work on linear colour, so the setting is converted first. Equal sky
    // and ground make the ambient light the same for every normal.
    light.ambientSky = light.ambientGround = shading::toLinear(RenderSettings::current().ambientLight);
    light.sunColor = {1, 1, 1};
    // Points back towards the sun, so it is the reverse of the +z the light shines along and
    // equals the normal of the face in view.
    light.sunDirection = {0, 0, -1};
    const Vec3 facing{0, 0, -1};
    EXPECT_NEAR(lit.r, 255 * shading::litColor(light, {1, 0, 0}, facing).x, 2) << "sun and ambient";
    // A sun behind the box adds nothing to this face, which a black sun reproduces.
    light.sunColor = {};
    EXPECT_NEAR(dark.r, 255 * shading::litColor(light, {1, 0, 0}, facing).x, 2) << "ambient only";
    EXPECT_LT(dark.r, lit.r / 2);
    RenderSettings::current().fog = true;
    RenderSettings::current().fogMode = FogMode::Linear;
    RenderSettings::current().fogStartDistance = 0;
    RenderSettings::current().fogEndDistance = 9;
    RenderSettings::current().fogColor = {0, 0, 1};
    // The front face is 9 away, just where linear fog reaches full strength, so none of the red is
    // left.
    EXPECT_EQ(shoot(layerMask(31)).pixel(80, 45), (Color32{0, 0, 255, 255})) << "beyond the fog's end";
}

TEST_F(SoftwareCapture, NearPlaneClipsSurfacesAroundTheCamera) {
    // Standing inside a box, every face is a back face.
    target->transform().setPosition({0, 0, 0.5f});
    // The 2-deep box becomes 8 deep, from z = -3.5 to 4.5, with the camera at the origin inside
    // it.
    target->transform().setLocalScale({1, 1, 4});
    EXPECT_EQ(shoot(layerMask(31)).pixel(80, 45), kBackground);
    // A slab just under the camera, from behind it to 7 m ahead: its top face crosses the near
    // plane and must be cut there, not dropped or folded over.
    target->transform().setPosition({0, -1.2f, 3});
    Image img = shoot(layerMask(31));
    // Row 0 is the bottom of the image: low rows look down onto the slab, row 80 looks over it.
    EXPECT_EQ(img.pixel(80, 2).r, 255);
    EXPECT_EQ(img.pixel(80, 20).r, 255);
    EXPECT_EQ(img.pixel(80, 80), kBackground) << "above its far edge";
}

TEST(Fog, FactorByMode) {
    RenderSettingsData s;
    // The factor is the share of the surface colour that remains: 1 is clear, 0 is all fog.
    EXPECT_FLOAT_EQ(RenderSettings::fogFactor(s, 1000), 1.f) << "off";
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogStartDistance = 10;
    s.fogEndDistance = 30;
    EXPECT_FLOAT_EQ(RenderSettings::fogFactor(s, 5), 1.f);
    // (30 - 20) / (30 - 10) = 0.5; nearer than the start or beyond the end it is held at 1 or 0.
    EXPECT_FLOAT_EQ(RenderSettings::fogFactor(s, 20), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::fogFactor(s, 40), 0.f);
    s.fogMode = FogMode::Exponential;
    s.fogDensity = 0.1f;
    // Density times distance is 0.1 * 10 = 1. The squared mode below has 0.1 * 20 = 2, squared to
    // 4.
    EXPECT_NEAR(RenderSettings::fogFactor(s, 10), std::exp(-1.f), 1e-6f);
    s.fogMode = FogMode::ExponentialSquared;
    EXPECT_NEAR(RenderSettings::fogFactor(s, 20), std::exp(-4.f), 1e-6f);
}

}  // namespace
