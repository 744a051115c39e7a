/*
 * Checks how world points map to screen pixels and back, what depth range the projection matrix
 * gives, and how Camera components work out their pixel rectangle, the main camera and the layers
 * they see. The projection tests fill in a bare CameraView and need no engine. The component tests
 * share a fixture that makes an engine current and fixes the screen size before any camera is
 * created, since both feed into the results.
 */
#include "platform/render/Projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace eng;
using namespace eng::render;

namespace {

// A 4:3 view with a 60 degree vertical field of view, so at depth d the view reaches d tan 30
// above and below its axis. Position and rotation keep their defaults, which the tests rely on
// being the origin, facing +z.
CameraView view640() {
    CameraView v;
    v.fieldOfView = 60;
    v.pixelRect = {0, 0, 640, 480};
    return v;
}

struct ProjectCase {
    const char* what;
    Vec3 camPos;
    Vec3 camEuler;
    bool ortho;
    Vec3 world;
    Vec3 expected;  // pixel x, y and depth
};

class Project : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(Project, WorldPointLandsOnItsPixel) {
    const ProjectCase& c = GetParam();
    CameraView v = view640();
    v.position = c.camPos;
    v.rotation = Quat::euler(c.camEuler);
    v.orthographic = c.ortho;
    // Half the view's height in world units. In the orthographic case y = 5 therefore lands on row
    // 480 even at depth 40; the perspective cases don't depend on it.
    v.orthographicSize = 5;
    Vec3 p = worldToScreenPoint(v, c.world);
    EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 0.05f) << c.what;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.what;
}

const float kTan30 = std::tan(30.f * kDeg2Rad);

// The half width is the half height times 640/480: at 10 m the edges lie 5.77 up and 7.70 across.
// Both shrink with depth, so the bottom left case uses half of each at 5 m.
INSTANTIATE_TEST_SUITE_P(
    Cameras, Project,
    ::testing::Values(
        ProjectCase{"centre", {}, {}, false, {0, 0, 10}, {320, 240, 10}},
        // The top edge of a 60 degree view at 10 m is 10 tan 30 up.
        ProjectCase{"top edge", {}, {}, false, {0, 10 * kTan30, 10}, {320, 480, 10}},
        ProjectCase{"right edge", {}, {}, false, {10 * kTan30 * 640.f / 480.f, 0, 10}, {640, 240, 10}},
        ProjectCase{"bottom left", {}, {}, false, {-5 * kTan30 * 640.f / 480.f, -5 * kTan30, 5}, {0, 0, 5}},
        ProjectCase{"moved camera", {3, 2, -4}, {}, false, {3, 2, 6}, {320, 240, 10}},
        // Positive yaw turns from +z toward +x.
        ProjectCase{"yawed 90", {}, {0, 90, 0}, false, {7, 0, 0}, {320, 240, 7}},
        // Positive pitch looks down.
        ProjectCase{"pitched 90", {}, {90, 0, 0}, false, {0, -4, 0}, {320, 240, 4}},
        ProjectCase{"behind has negative depth", {}, {}, false, {0, 0, -3}, {320, 240, -3}},
        ProjectCase{
            "orthographic ignores distance", {}, {}, true, {5.f * 640.f / 480.f, 5, 40}, {640, 480, 40}}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores, so "top edge" becomes
        // "top_edge". The cast matters because isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Projection, PixelRectOffsetAndViewport) {
    CameraView v = view640();
    // The centre of this rectangle is (100 + 200 / 2, 50 + 100 / 2) = (200, 100). Viewport
    // coordinates are fractions of the rectangle, so the offset drops out and the same point gives
    // 0.5, 0.5.
    v.pixelRect = {100, 50, 200, 100};
    Vec3 p = worldToScreenPoint(v, {0, 0, 10});
    EXPECT_NEAR(p.x, 200, 1e-3f);
    EXPECT_NEAR(p.y, 100, 1e-3f);
    Vec3 vp = worldToViewportPoint(v, {0, 0, 10});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
}

TEST(Projection, RaysAndScreenPointsInvertTheProjection) {
    for (bool ortho : {false, true}) {
        CameraView v = view640();
        v.position = {1, 2, 3};
        v.rotation = Quat::euler(20, -35, 0);
        v.orthographic = ortho;
        for (Vec3 w : {Vec3{4, 1, 15}, Vec3{-3, 6, 9}, Vec3{1, 2, 40}}) {
            Vec3 s = worldToScreenPoint(v, w);
            // The z that worldToScreenPoint stored in s is the depth along the view. Without it a
            // pixel would stand for a whole line of world points, not one.
            Vec3 back = screenToWorldPoint(v, s);
            EXPECT_NEAR(distance(back, w), 0.f, 1e-3f) << ortho;
            Ray r = screenPointToRay(v, {s.x, s.y});
            EXPECT_NEAR(r.direction.magnitude(), 1.f, 1e-5f);
            // The ray passes through the point.
            Vec3 toW = w - r.origin;
            // The cross product's length is the point's distance from the ray's line, so the
            // tolerance grows with how far away the point is. It is measured from the ray's own
            // origin because orthographic rays are parallel and don't all start at the camera.
            EXPECT_NEAR(cross(toW, r.direction).magnitude(), 0.f, 2e-3f * toW.magnitude()) << ortho;
            // The cross product is also zero for a ray pointing the opposite way; this rules that
            // out.
            EXPECT_GT(dot(toW, r.direction), 0.f);
        }
    }
}

TEST(Projection, ProjectionMatrixMapsClipPlanesToDepthRange) {
    CameraView v = view640();
    v.nearClip = 0.5f;
    v.farClip = 200;
    Mat4 p = v.projection();
    // Points ahead of the camera have positive z here, and depth runs from -1 at the near plane to
    // 1 at the far one.
    EXPECT_NEAR(p.transformPoint({0, 0, 0.5f}).z, -1.f, 1e-4f);
    EXPECT_NEAR(p.transformPoint({0, 0, 200}).z, 1.f, 1e-4f);
    Mat4 vp = v.viewProjection();
    Mat4 round = vp * vp.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(round.at(r, c), r == c ? 1.f : 0.f, 1e-4f);
}

// gtest builds a new fixture for each test, so every test gets its own engine. The screen size
// outlives the fixture, which is why TearDown sets it again.
class CameraComponent : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.makeCurrent();
        Screen::setSize(1280, 720);
    }
    void TearDown() override { Screen::setSize(1920, 1080); }
    Camera& make(const char* name, float depth, const char* tag = "Untagged") {
        GameObject& go = engine.createObject(name);
        go.tag = tag;
        auto& c = go.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    Engine engine;
};

TEST_F(CameraComponent, PixelRectFollowsTheScreenOrTheTargetTexture) {
    Camera& c = make("cam", 0);
    EXPECT_EQ(c.pixelRect(), Rect(0, 0, 1280, 720));
    c.rect = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(c.pixelRect(), Rect(640, 0, 640, 360));
    // The same fractions now apply to the texture instead of the screen: 0.5 * 256 = 128 and 0.5 *
    // 128 = 64, giving an aspect of 2.
    c.targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(c.pixelRect(), Rect(128, 0, 128, 64));
    EXPECT_FLOAT_EQ(c.aspect(), 2.f);
}

TEST_F(CameraComponent, MainIsTheFirstEnabledTaggedCameraAndAllAreByDepth) {
    Camera& weapon = make("weapon", 5);
    // Tagged and created before "world", but disabled, so main must pass over it and allCameras
    // must leave it out. The creation order also differs from the depth order -1, 2, 5, so the
    // list has to be sorted.
    Camera& off = make("off", 0, "MainCamera");
    off.setEnabled(false);
    Camera& world = make("world", -1, "MainCamera");
    Camera& mini = make("minimap", 2);
    EXPECT_EQ(Camera::main(), &world);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&world, &mini, &weapon}));
    // Deactivating the object takes its camera out too. The two cameras still enabled aren't
    // tagged, and main doesn't fall back to them.
    world.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraComponent, CullingMaskSelectsLayers) {
    Camera& c = make("cam", 0);
    EXPECT_TRUE(c.seesLayer(0));
    EXPECT_TRUE(c.seesLayer(31));
    c.cullingMask = layerMask(31);
    EXPECT_FALSE(c.seesLayer(0));
    EXPECT_TRUE(c.seesLayer(31));
    // Layers run from 0 to 31, so 32 must be refused rather than wrap round to a valid bit.
    EXPECT_FALSE(c.seesLayer(32));
}

}  // namespace
