/*
 * Checks the shading arithmetic on plain values: tone mapping, linear and display colour, ambient
 * light, sunlight and fog. In the lighting tests sceneLight condenses the render settings and an
 * optional sun into a SceneLight, which ambientAt and litColor then read. The fog test fills a
 * SceneLight by hand instead. Only the sun test needs an engine, made current before the light is
 * created.
 */
#include "platform/render/Shading.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Light.h"

using namespace eng;
using namespace eng::render;

namespace {

TEST(ToneMapping, KeepsBlackRisesSteadilyAndRollsHighlightsOff) {
    EXPECT_FLOAT_EQ(shading::toneMap({0, 0, 0}, 1).x, 0.f);
    float last = 0;
    // The samples must stay in rising order, since each result is compared with the one before it.
    for (float x : {0.01f, 0.1f, 0.5f, 1.f, 2.f, 4.f, 16.f}) {
        const float y = shading::toneMap({x, x, x}, 1).x;
        EXPECT_GT(y, last) << x;
        EXPECT_LE(y, 1.f) << x;
        last = y;
    }
    // A white surface in full sun is bright but not clipped; far brighter light nears white.
    EXPECT_LT(shading::toneMap({1.2f, 1.2f, 1.2f}, 1).x, 0.9f);
    EXPECT_GT(shading::toneMap({16, 16, 16}, 1).x, 0.97f);
    // Exposure scales the light before the curve.
    EXPECT_FLOAT_EQ(shading::toneMap({0.5f, 0, 0}, 2).x, shading::toneMap({1, 0, 0}, 1).x);
}

TEST(ColourSpace, LinearAndDisplayValuesRoundTrip) {
    for (float v : {0.f, 0.05f, 0.18f, 0.5f, 0.8f, 1.f})
        EXPECT_NEAR(shading::toDisplay(shading::toLinear(v)), v, 1e-5f) << v;
    EXPECT_LT(shading::toLinear(0.5f), 0.3f) << "mid grey is dark in linear light";
    EXPECT_FLOAT_EQ(shading::toDisplay(2.f), 1.f) << "clamped";
}

TEST(AmbientLight, BlendsFromTheGroundBelowToTheSkyAbove) {
    RenderSettingsData rs;
    rs.ambientMode = AmbientMode::Gradient;
    rs.ambientSkyColor = {0, 0, 1};
    rs.ambientGroundColor = {1, 0, 0};
    // A null light means a scene with no sun, so only the ambient settings count.
    const shading::SceneLight l = shading::sceneLight(rs, nullptr);
    struct Case {
        const char* facing;
        Vec3 normal;
        Vec3 expect;
    };
    // A level normal lies half way between up and down, so it takes half of each colour: 0.5 red
    // from the ground and 0.5 blue from the sky.
    const Case cases[] = {{"up", {0, 1, 0}, {0, 0, 1}},
                          {"down", {0, -1, 0}, {1, 0, 0}},
                          {"sideways", {1, 0, 0}, {0.5f, 0, 0.5f}}};
    for (const Case& c : cases) {
        const Vec3 a = shading::ambientAt(l, c.normal);
        EXPECT_NEAR(a.x, c.expect.x, 1e-5f) << c.facing;
        EXPECT_NEAR(a.z, c.expect.z, 1e-5f) << c.facing;
    }
    rs.ambientMode = AmbientMode::Flat;
    rs.ambientLight = {0.5f, 0.5f, 0.5f};
    // Built again because the settings have changed since the first SceneLight was made. In Flat
    // mode the normal no longer matters.
    const shading::SceneLight flat = shading::sceneLight(rs, nullptr);
    EXPECT_FLOAT_EQ(shading::ambientAt(flat, {0, -1, 0}).x, shading::ambientAt(flat, {0, 1, 0}).x);
}

TEST(LitSurfaces, TheSunLightsOnlyTheSidesThatFaceIt) {
    Engine e;
    e.makeCurrent();
    auto& sun = e.createObject("sun").AddComponent<Light>();
    sun.transform().setEulerAngles({90, 0, 0});  // straight down
    sun.intensity = 2;
    RenderSettingsData rs;
    rs.ambientLight = {0.2f, 0.2f, 0.2f};
    const shading::SceneLight l = shading::sceneLight(rs, &sun);
    // The light shines along -y, while sunDirection points the other way, from the surface to the
    // sun, hence +1.
    EXPECT_NEAR(l.sunDirection.y, 1.f, 1e-5f) << "toward the sun";
    const Color grey{0.5f, 0.5f, 0.5f};
    const float top = shading::litColor(l, grey, {0, 1, 0}).x;
    const float side = shading::litColor(l, grey, {1, 0, 0}).x;
    const float under = shading::litColor(l, grey, {0, -1, 0}).x;
    EXPECT_GT(top, side + 0.2f);
    // The side is edge-on to the sun and the underside faces away. Light from behind must count as
    // zero, not as a negative amount, or the underside would come out darker than the side.
    EXPECT_FLOAT_EQ(side, under) << "neither faces the sun: ambient light only";
    EXPECT_GT(shading::litColor(l, grey, {0, -1, 0}, Color{0.5f, 0.5f, 0.5f}).x, under) << "emission adds";
}

TEST(Fog, HidesTheFarAndBrightensTowardTheSun) {
    RenderSettingsData rs;
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogStartDistance = 0;
    rs.fogEndDistance = 100;
    rs.fogColor = {0, 0, 1};
    shading::SceneLight l;
    l.sunDirection = {0, 0, 1};
    // The colours are chosen so that channels tell sources apart: in the results z can come only
    // from the blue fog and y only from the yellow sun.
    l.sunDisplay = {1, 1, 0};
    const Vec3 red{1, 0, 0};
    // The eye is at the origin, so the point is 50 away on a fog ramp from 0 to 100, and half of
    // the red remains.
    EXPECT_NEAR(shading::fogged(rs, l, red, {0, 0, 50}, {}).x, 0.5f, 1e-5f) << "half way";
    EXPECT_NEAR(shading::fogged(rs, l, red, {0, 0, 200}, {}).z, 1.f, 1e-5f) << "beyond the end";
    // With the last argument true the colour fades to black instead of to the fog's colour. Light
    // added over an already fogged scene would otherwise add the fog a second time.
    EXPECT_NEAR(shading::fogged(rs, l, red, {0, 0, 200}, {}, true).z, 0.f, 1e-5f) << "added light fades out";
    // At full scatter the fog's colour depends on the view direction: looking along +z meets the
    // sun and turns it yellow, while looking along -z leaves it blue.
    rs.fogSunScatter = 1;
    EXPECT_GT(shading::fogged(rs, l, red, {0, 0, 200}, {}).y, 0.9f) << "toward the sun: the sun's colour";
    EXPECT_NEAR(shading::fogged(rs, l, red, {0, 0, -200}, {}).y, 0.f, 1e-5f) << "away from it: the fog's";
}

}  // namespace
