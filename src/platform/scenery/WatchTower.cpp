/*
 * Builds a tower from legs, braces, platform, railing, optional roof and ladder, all placed from
 * the look's height and width. y = 0 is the ground and the platform's top is at the height; the
 * numbers worked below use the defaults, 8 high and 4 wide.
 */
#include "platform/scenery/WatchTower.h"

#include <cmath>

#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

GameObject& buildWatchTower(Engine& e, const WatchTowerLook& look, Transform* parent) {
    ModelBuilder m(e, look.name, parent);
    const auto frame = m.surface("Frame", look.wood, SurfaceKind::Wood);
    const auto boards = m.surface("Boards", look.boards, SurfaceKind::Wood);
    const auto roof = m.surface("Roof", look.roofColor, SurfaceKind::Metal);
    const float h = look.height, w = look.width, half = w / 2;
    const float slab = 0.25f, leg = 0.28f;
    // Legs splay out a little toward the ground.
    const float foot = half + 0.5f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            const Vec3 topP{sx * (half - leg / 2), h - slab, sz * (half - leg / 2)};
            const Vec3 baseP{sx * foot, 0, sz * foot};
            const Vec3 mid = (topP + baseP) * 0.5f;
            // The leg is nearly vertical, so the rotation below takes a horizontal outward vector
            // as its up hint; a vertical one would be almost parallel to the leg.
            const Vec3 dir = topP - baseP;
            // The leg's long axis is its z, pointed along the leg.
            const Quat q = Quat::lookRotation(dir.normalized(), Vec3{sx, 0, sz});
            m.box(frame, {leg, leg, dir.magnitude()}, mid, Solid::Yes, q);
        }
    // Cross braces on each side at mid height, drawn only.
    for (int side = 0; side < 4; ++side) {
        const float y = h * 0.45f;
        const float span = (half + foot) + 0.2f;
        const Quat q = Quat::euler(0, 90.f * static_cast<float>(side), 0);
        const Vec3 out = q * Vec3{0, 0, (half + foot) / 2 - 0.05f};
        m.box(frame, {span * 1.05f, 0.14f, 0.12f}, out + Vec3{0, y, 0}, Solid::No, q * Quat::euler(0, 0, 28));
        m.box(frame, {span * 1.05f, 0.14f, 0.12f}, out + Vec3{0, y, 0}, Solid::No,
              q * Quat::euler(0, 0, -28));
    }
    // The platform and its railing of boards.
    m.box(boards, {w + 0.4f, slab, w + 0.4f}, {0, h - slab / 2, 0});
    // The boards' outer faces end flush with the platform at 2 + 0.2 = 2.2. The side boards are
    // 4.2 long, exactly the space between the inner faces of the front and back boards at 2.1.
    const float r = look.railing, t = 0.1f, edge = half + 0.2f - t / 2;
    m.box(boards, {w + 0.4f, r, t}, {0, h + r / 2, edge});
    m.box(boards, {w + 0.4f, r, t}, {0, h + r / 2, -edge});
    m.box(boards, {t, r, w + 0.2f}, {edge, h + r / 2, 0});
    m.box(boards, {t, r, w + 0.2f}, {-edge, h + r / 2, 0});
    if (look.roof) {
        const float postH = 2.4f;
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f})
                m.box(frame, {0.14f, postH, 0.14f}, {sx * edge, h + postH / 2, sz * edge});
        m.box(roof, {w + 1.2f, 0.2f, w + 1.2f}, {0, h + postH + 0.1f, 0});
        // Four sides make the cylinder square in plan, and the 45 degree turn lines it up with the
        // slab. The factor 0.72 is just over half a unit square's diagonal, 0.707, so it covers
        // the slab's corners.
        m.cylinder(roof, (w + 1.2f) * 0.72f, 1.0f, {0, h + postH + 0.7f, 0}, Quat::euler(0, 45, 0), Solid::No,
                   4, 0.f);
    }
    // A ladder up the back (+z side), drawn only.
    const float lz = half + 0.35f;
    for (float sx : {-0.3f, 0.3f}) m.box(frame, {0.07f, h, 0.07f}, {sx, h / 2, lz}, Solid::No);
    // Rungs stop below the platform: the last is at 7.6, since the next would be at 8.05.
    for (float y = 0.4f; y < h; y += 0.45f) m.box(frame, {0.6f, 0.05f, 0.05f}, {0, y, lz}, Solid::No);
    return m.build();
}

}  // namespace eng::scenery
