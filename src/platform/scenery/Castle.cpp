/*
 * Assembles a walled rectangle from axis-aligned boxes, with a round tower over each corner where
 * two walls meet. A local helper builds one wall at a time from its two end points and its outward
 * direction, which decides the side that carries the merlons. The gate is left as a real gap in
 * the colliders, with only a dark panel drawn across it.
 */
#include "platform/scenery/Castle.h"

#include <algorithm>
#include <cmath>

#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

namespace {
constexpr float kThick = 3.f;
constexpr float kMerlon = 1.1f;
}  // namespace

float castleWalkHeight(const CastleLook& look) {
    return look.wallHeight;
}

GameObject& buildCastle(Engine& e, const CastleLook& look, Transform* parent) {
    ModelBuilder m(e, look.name, parent);
    const auto stone = m.surface("Stone", look.stone, SurfaceKind::Rock);
    const auto roof = m.surface("Roofs", look.roof, SurfaceKind::Wood);
    const auto dark = m.surface("Openings", render::Color{0.12f, 0.1f, 0.09f}, SurfaceKind::Plain);
    const float w = look.width, d = look.depth, h = look.wallHeight;
    // A wall from a to b (axis aligned), with merlons along its outer edge.
    auto wall = [&](Vec3 a, Vec3 b, Vec3 outward, bool gate) {
        const Vec3 mid = (a + b) * 0.5f;
        const float len = (b - a).magnitude();
        // The helper knows just two directions: ends that differ in x make a wall along x, all
        // others run along z.
        const bool alongX = std::fabs(b.x - a.x) > 0.1f;
        const Vec3 size = alongX ? Vec3{len, h, kThick} : Vec3{kThick, h, len};
        if (gate) {
            // Two halves either side of a gate 5 m wide, and the lintel over it.
            const float half = (len - 5) / 2;
            // For a 40 m wall each half is 17.5 m long, centred 11.25 m from the middle. Both the
            // length and the height must exceed 5 m, or the halves or the lintel get a negative
            // size.
            for (float s : {-1.f, 1.f}) {
                const Vec3 c =
                    mid + (alongX ? Vec3{s * (2.5f + half / 2), 0, 0} : Vec3{0, 0, s * (2.5f + half / 2)});
                m.box(stone, alongX ? Vec3{half, h, kThick} : Vec3{kThick, h, half}, c + Vec3{0, h / 2, 0});
            }
            m.box(stone, alongX ? Vec3{5, h - 5, kThick} : Vec3{kThick, h - 5, 5},
                  mid + Vec3{0, 5 + (h - 5) / 2, 0});
            m.box(dark, alongX ? Vec3{5, 5, 0.2f} : Vec3{0.2f, 5, 5},
                  mid + Vec3{0, 2.5f, 0} + outward * (kThick / 2 - 0.3f), Solid::No);
        } else {
            m.box(stone, size, mid + Vec3{0, h / 2, 0});
        }
        // About one merlon per 2 m, each 1 m wide, so gap and merlon come out nearly equal: 40 m
        // gives 20, the first at -19.
        const int n = std::max(1, static_cast<int>(len / 2.f));
        for (int i = 0; i < n; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
            // The 0.6 m deep merlon ends flush with the outer face, leaving 2.4 m of the 3 m wall
            // top to walk on.
            const Vec3 p = a + (b - a) * t + outward * (kThick / 2 - 0.3f) + Vec3{0, h + kMerlon / 2, 0};
            m.box(stone, alongX ? Vec3{1.f, kMerlon, 0.6f} : Vec3{0.6f, kMerlon, 1.f}, p);
        }
    };
    wall({-w / 2, 0, -d / 2}, {w / 2, 0, -d / 2}, {0, 0, -1}, true);
    wall({-w / 2, 0, d / 2}, {w / 2, 0, d / 2}, {0, 0, 1}, false);
    wall({-w / 2, 0, -d / 2}, {-w / 2, 0, d / 2}, {-1, 0, 0}, false);
    wall({w / 2, 0, -d / 2}, {w / 2, 0, d / 2}, {1, 0, 0}, false);
    const float th = h + 5, tr = 3.5f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            const Vec3 c{sx * w / 2, 0, sz * d / 2};
            m.cylinder(stone, tr, th, c + Vec3{0, th / 2, 0}, {}, Solid::Yes, 14);
            // A top radius of 0 makes this a cone; it is 4 m tall, so a centre 2 m above the tower
            // rests its base on the top.
            m.cylinder(roof, tr + 0.6f, 4.f, c + Vec3{0, th + 2, 0}, {}, Solid::No, 14, 0.f);
            for (float y : {h * 0.45f, h * 0.8f})
                m.box(dark, {0.5f, 1.2f, 0.1f}, c + Vec3{0, y, 0} + Vec3{0, 0, sz * tr} * 1.01f, Solid::No);
        }
    return m.build();
}

}  // namespace eng::scenery
