#include "platform/render/Shading.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Light.h"

namespace eng::render::shading {

// A gamma of 2 (a square and a square root), as the shaders use: far cheaper than powers where
// pixels are shaded in software, and close to the display's curve for flat-shaded scenery.
float toLinear(float display) {
    const float d = std::max(display, 0.f);
    return d * d;
}

Vec3 toLinear(Color c) {
    return {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
}

float toDisplay(float linear) {
    return std::sqrt(std::clamp(linear, 0.f, 1.f));
}

Vec3 toDisplay(Vec3 v) {
    return {toDisplay(v.x), toDisplay(v.y), toDisplay(v.z)};
}

Vec3 toneMap(Vec3 v, float exposure) {
    // A fit of the ACES filmic curve (Narkowicz): a toe for the shadows, a shoulder that rolls
    // highlights off instead of clipping them.
    auto curve = [exposure](float x) {
        x *= exposure;
        return std::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.f, 1.f);
    };
    return {curve(v.x), curve(v.y), curve(v.z)};
}

SceneLight sceneLight(const RenderSettingsData& rs, const Light* sun) {
    SceneLight l;
    l.exposure = rs.exposure;
    if (rs.ambientMode == AmbientMode::Gradient) {
        l.ambientSky = toLinear(rs.ambientSkyColor) * rs.ambientIntensity;
        l.ambientGround = toLinear(rs.ambientGroundColor) * rs.ambientIntensity;
    } else {
        l.ambientSky = l.ambientGround = toLinear(rs.ambientLight) * rs.ambientIntensity;
    }
    if (sun) {
        l.sunDirection = -sun->transform().forward();
        l.sunColor = toLinear(sun->color) * sun->intensity;
        l.sunDisplay = sun->color;
    }
    return l;
}

Vec3 ambientAt(const SceneLight& l, Vec3 n) {
    const float t = std::clamp(0.5f + 0.5f * n.y, 0.f, 1.f);
    return l.ambientGround + (l.ambientSky - l.ambientGround) * t;
}

Vec3 litColor(const SceneLight& l, Color albedo, Vec3 normal, Color emission) {
    const Vec3 n = normal.normalized();
    const Vec3 a = toLinear(albedo);
    const Vec3 light = ambientAt(l, n) + l.sunColor * std::max(0.f, dot(n, l.sunDirection));
    const Vec3 lin = Vec3{a.x * light.x, a.y * light.y, a.z * light.z} + toLinear(emission);
    return toDisplay(toneMap(lin, l.exposure));
}

Vec3 fogged(const RenderSettingsData& rs, const SceneLight& l, Vec3 c, Vec3 world, Vec3 camera,
            bool additive) {
    if (!rs.fog) return c;
    const float d = distance(world, camera);
    const float f = RenderSettings::fogFactor(rs, d);
    Vec3 fog{rs.fogColor.r, rs.fogColor.g, rs.fogColor.b};
    if (rs.fogSunScatter > 0 && d > 1e-4f) {
        const float s =
            std::pow(std::max(0.f, dot((world - camera) / d, l.sunDirection)), 8.f) * rs.fogSunScatter;
        fog = fog + (Vec3{l.sunDisplay.r, l.sunDisplay.g, l.sunDisplay.b} - fog) * s;
    }
    if (additive) fog = {};
    return fog + (c - fog) * f;
}

}  // namespace eng::render::shading
