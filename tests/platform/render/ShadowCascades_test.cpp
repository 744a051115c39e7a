/*
 * Checks how fitShadowCascades splits a camera's view into depth slices and fits a light-space map
 * to each. Views come from view(), and world points are carried into a map by onMap(); a point
 * counts as inside when its x, y and z all lie between 0 and 1. The parameterised tests run over
 * three views, from wide to strongly zoomed. The plain tests compare two fields of view and probe
 * the cascade counts that give nothing or are cut down.
 */
#include "platform/render/ShadowCascades.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;
using namespace eng::render;

namespace {

constexpr int kResolution = 1024;
// Unit length, so a multiple of it is a distance: kTowardSun * 150 lies 150 units toward the sun.
const Vec3 kTowardSun = Vec3{0.4f, 0.7f, -0.3f}.normalized();

CameraView view(Vec3 at, Quat facing, float fov) {
    CameraView v;
    v.position = at;
    v.rotation = facing;
    v.fieldOfView = fov;
    v.nearClip = 0.3f;
    v.farClip = 1500;
    v.pixelRect = {0, 0, 1280, 720};
    return v;
}

Vec3 onMap(const ShadowCascade& c, Vec3 world) {
    return c.toMap.transformPoint(world);
}

struct Case {
    const char* what;
    CameraView view;
};

class Cascades : public ::testing::TestWithParam<Case> {};

TEST_P(Cascades, EachSliceOfTheViewLiesInsideItsMap) {
    const CameraView& v = GetParam().view;
    const Bounds casters{{-500, 0, -500}, {500, 40, 500}};
    const ShadowCascades sc = fitShadowCascades(v, kTowardSun, 3, kResolution, 280, casters);
    // Stops on a wrong count, because the code below indexes cascades[2].
    ASSERT_EQ(sc.count, 3);
    const Vec3 fwd = v.rotation * Vec3::forward(), right = v.rotation * Vec3::right(),
               up = v.rotation * Vec3::up();
    // Half extents of the view at depth 1; times d they are the half extents at depth d. For a 60
    // degree field at 1280 by 720, ty is 0.577 and tx 1.026, so at depth 280 the view reaches
    // about 287 to either side.
    const float ty = std::tan(v.fieldOfView * kDeg2Rad / 2), tx = ty * v.aspect();
    float sliceNear = v.nearClip;
    for (int i = 0; i < sc.count; ++i) {
        const ShadowCascade& c = sc.cascades[size_t(i)];
        EXPECT_GT(c.farDepth, sliceNear) << "slices follow one another";
        // Two depths by four sign pairs give the slice's eight corners, which enclose all of it.
        for (float d : {sliceNear, c.farDepth})
            for (float sx : {-1.f, 1.f})
                for (float sy : {-1.f, 1.f}) {
                    const Vec3 p =
                        onMap(c, v.position + fwd * d + right * (sx * tx * d) + up * (sy * ty * d));
                    EXPECT_GT(p.x, 0.f) << i;
                    EXPECT_LT(p.x, 1.f) << i;
                    EXPECT_GT(p.y, 0.f) << i;
                    EXPECT_LT(p.y, 1.f) << i;
                    EXPECT_GT(p.z, 0.f) << i;
                    EXPECT_LT(p.z, 1.f) << i;
                }
        // The far end of one slice is the near end of the next, so no depth between them goes
        // unchecked.
        sliceNear = c.farDepth;
    }
    EXPECT_FLOAT_EQ(sc.cascades[2].farDepth, 280.f) << "the last slice ends at the shadows' reach";
    // A tall caster toward the sun from the view, out of every slice, still lands in the depth range
    // (its shadow falls into the view).
    const Vec3 caster = v.position + fwd * 60.f + kTowardSun * 150.f;
    EXPECT_GT(onMap(sc.cascades[2], caster).z, 0.f);
}

TEST_P(Cascades, MapsMoveInWholeTexelsAsTheViewMoves) {
    CameraView v = GetParam().view;
    const Bounds casters{{-500, 0, -500}, {500, 40, 500}};
    // Taken before the view moves, so both fits are asked about the same world point.
    const Vec3 fixed = v.position + v.rotation * Vec3{3, -5, 40};
    const ShadowCascades a = fitShadowCascades(v, kTowardSun, 3, kResolution, 280, casters);
    v.position += Vec3{0.013f, 0, 0.021f};  // less than a texel
    const ShadowCascades b = fitShadowCascades(v, kTowardSun, 3, kResolution, 280, casters);
    for (int i = 0; i < 3; ++i) {
        // Fractions of a texel can be compared between the fits only if a texel has the same size
        // in both.
        ASSERT_FLOAT_EQ(a.cascades[size_t(i)].texelSize, b.cascades[size_t(i)].texelSize) << i;
        const Vec3 pa = onMap(a.cascades[size_t(i)], fixed) * float(kResolution);
        const Vec3 pb = onMap(b.cascades[size_t(i)], fixed) * float(kResolution);
        // Where the point falls within its texel does not change, so shadow edges do not crawl.
        auto within = [](float t) { return t - std::floor(t); };
        // The floor keeps the fraction between 0 and 1 for negative coordinates too: -2.25 gives
        // 0.75.
        EXPECT_NEAR(within(pa.x), within(pb.x), 0.02f) << i;
        EXPECT_NEAR(within(pa.y), within(pb.y), 0.02f) << i;
    }
}

// The what strings become test names unchanged, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Views, Cascades,
    ::testing::Values(Case{"wide_view", view({0, 9.6f, 0}, Quat::euler(8, 30, 0), 60)},
                      Case{"zoomed_scope", view({0, 9.6f, 0}, Quat::euler(4, -20, 0), 5)},
                      Case{"looking_down", view({10, 35, -40}, Quat::euler(60, 45, 0), 55)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Cascades, TheZoomedScopeGetsFinerShadowsThanTheWideView) {
    const Bounds casters{{-500, 0, -500}, {500, 40, 500}};
    const auto wide = fitShadowCascades(view({0, 9.6f, 0}, {}, 60), kTowardSun, 3, kResolution, 280, casters);
    const auto scope = fitShadowCascades(view({0, 9.6f, 0}, {}, 5), kTowardSun, 3, kResolution, 280, casters);
    // The far slice, where the targets stand, at least three times as sharp.
    EXPECT_LT(scope.cascades[2].texelSize * 3, wide.cascades[2].texelSize);
}

TEST(Cascades, NoneForNoCascadesOrAnOrthographicView) {
    CameraView v = view({}, {}, 60);
    EXPECT_EQ(fitShadowCascades(v, kTowardSun, 0, kResolution, 200, {}).count, 0);
    v.orthographic = true;
    EXPECT_EQ(fitShadowCascades(v, kTowardSun, 2, kResolution, 200, {}).count, 0);
    v.orthographic = false;
    // With the flag off again the same view gets cascades, so the zero above came from the
    // orthographic flag.
    EXPECT_EQ(fitShadowCascades(v, kTowardSun, 9, kResolution, 200, {}).count, 4) << "at most four";
}

}  // namespace
