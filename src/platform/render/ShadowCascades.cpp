#include "platform/render/ShadowCascades.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::render {

namespace {

// Blend of geometric (detail close by) and even (reach far away) spacing.
constexpr float kGeometricShare = 0.7f;
// Squares change size in steps of an eighth of an octave.
constexpr float kSizeSteps = 8.f;
// How far behind a slice, toward the sun, casters are looked for at most.
constexpr float kMaxReachBack = 600.f;

struct LightBasis {
    Vec3 x, y, z;  // z points from the sun into the scene
    Vec3 toLight(Vec3 p) const { return {dot(p, x), dot(p, y), dot(p, z)}; }
};

LightBasis basisFor(Vec3 towardSun) {
    LightBasis b;
    b.z = -towardSun.normalized();
    const Vec3 up = std::fabs(b.z.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    b.x = cross(up, b.z).normalized();
    b.y = cross(b.z, b.x);
    return b;
}

// Light space (x, y, z) to clip space of the square [x0, x0 + side] x [y0, y0 + side], depth
// [z0, z1].
Mat4 orthoFromLight(const LightBasis& b, float x0, float y0, float side, float z0, float z1) {
    Mat4 m;
    const float sx = 2.f / side, sz = 2.f / (z1 - z0);
    const Vec3 rows[3] = {b.x * sx, b.y * sx, b.z * sz};
    const float offs[3] = {-x0 * sx - 1.f, -y0 * sx - 1.f, -z0 * sz - 1.f};
    for (int r = 0; r < 3; ++r) {
        m.at(r, 0) = rows[r].x;
        m.at(r, 1) = rows[r].y;
        m.at(r, 2) = rows[r].z;
        m.at(r, 3) = offs[r];
    }
    m.at(3, 0) = m.at(3, 1) = m.at(3, 2) = 0;
    m.at(3, 3) = 1;
    return m;
}

}  // namespace

float cascadeSplit(float n, float f, int index, int count) {
    if (index >= count - 1) return f;
    const float t = float(index + 1) / float(count);
    const float geometric = n * std::pow(f / n, t);
    const float even = n + (f - n) * t;
    return kGeometricShare * geometric + (1.f - kGeometricShare) * even;
}

ShadowCascades fitShadowCascades(const CameraView& view, Vec3 towardSun, int count, int resolution,
                                 float distance, const Bounds& casters) {
    ShadowCascades out;
    count = std::clamp(count, 0, 4);
    if (count == 0 || resolution <= 0 || view.orthographic) return out;
    const LightBasis lb = basisFor(towardSun);
    const float nearDepth = std::max(0.05f, view.nearClip);
    const float farDepth = std::max(nearDepth * 2.f, std::min(distance, view.farClip));
    const Vec3 fwd = view.rotation * Vec3::forward();
    const Vec3 right = view.rotation * Vec3::right();
    const Vec3 up = view.rotation * Vec3::up();
    const float tanY = std::tan(view.fieldOfView * kDeg2Rad * 0.5f);
    const float tanX = tanY * view.aspect();

    // How far toward the sun the casters reach, in light space.
    float castersMinZ = std::numeric_limits<float>::max();
    if (!casters.empty())
        for (int i = 0; i < 8; ++i) {
            const Vec3 c{i & 1 ? casters.max.x : casters.min.x, i & 2 ? casters.max.y : casters.min.y,
                         i & 4 ? casters.max.z : casters.min.z};
            castersMinZ = std::min(castersMinZ, lb.toLight(c).z);
        }

    float sliceNear = nearDepth;
    for (int i = 0; i < count; ++i) {
        const float sliceFar = cascadeSplit(nearDepth, farDepth, i, count);
        Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
        Vec3 hi = -lo;
        for (float d : {sliceNear, sliceFar})
            for (float sx : {-1.f, 1.f})
                for (float sy : {-1.f, 1.f}) {
                    const Vec3 corner =
                        view.position + fwd * d + right * (sx * tanX * d) + up * (sy * tanY * d);
                    const Vec3 l = lb.toLight(corner);
                    lo = {std::min(lo.x, l.x), std::min(lo.y, l.y), std::min(lo.z, l.z)};
                    hi = {std::max(hi.x, l.x), std::max(hi.y, l.y), std::max(hi.z, l.z)};
                }
        // A square a step larger than the slice's extent, with a texel of margin for filtering.
        float side = std::max(hi.x - lo.x, hi.y - lo.y) * (1.f + 4.f / float(resolution));
        side = std::exp2(std::ceil(std::log2(std::max(side, 0.5f)) * kSizeSteps) / kSizeSteps);
        const float texel = side / float(resolution);
        // Its corner on the texel grid, so a world point keeps its place within a texel.
        const float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
        const float x0 = std::floor((cx - side * 0.5f) / texel) * texel;
        const float y0 = std::floor((cy - side * 0.5f) / texel) * texel;
        const float z0 = std::max(std::min(lo.z, castersMinZ), lo.z - kMaxReachBack) - 1.f;
        const float z1 = hi.z + 1.f;

        ShadowCascade& c = out.cascades[size_t(i)];
        c.lightViewProj = orthoFromLight(lb, x0, y0, side, z0, z1);
        Mat4 bias = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scaling({0.5f, 0.5f, 0.5f});
        c.toMap = bias * c.lightViewProj;
        c.farDepth = sliceFar;
        c.texelSize = texel;
        sliceNear = sliceFar;
    }
    out.count = count;
    return out;
}

}  // namespace eng::render
