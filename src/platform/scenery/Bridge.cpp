/*
 * Lays a flat deck on evenly spaced piers, then adds railings and, if a ramp length is given, a
 * sloping slab and sloping railings at both ends. The parts go through one ModelBuilder and are
 * placed around the root, with z along the road and y = 0 as the ground. Ramps and their railings
 * use the same slope sums, so the two must be changed together.
 */
#include "platform/scenery/Bridge.h"

#include <cmath>

#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

GameObject& buildBridge(Engine& e, const BridgeLook& look, Transform* parent) {
    ModelBuilder m(e, look.name, parent);
    const auto deck = m.surface("Deck", look.deck, SurfaceKind::Asphalt);
    const auto piers = m.surface("Piers", look.piers, SurfaceKind::Concrete);
    const auto rails = m.surface("Rails", look.rails, SurfaceKind::Metal);
    const float h = look.deckHeight, w = look.width, l = look.span, t = 0.5f;
    m.box(deck, {w, t, l}, {0, h - t / 2, 0});
    // Counts gaps between piers: a 40 m span gives 2, so piers stand at -20, 0 and 20.
    const int count = std::max(1, static_cast<int>(l / 14));
    for (int i = 0; i <= count; ++i) {
        const float z = -l / 2 + l * static_cast<float>(i) / static_cast<float>(count);
        m.box(piers, {w * 0.7f, h - t, 1.4f}, {0, (h - t) / 2, z});
    }
    const float railH = 1.0f;
    for (float sx : {-1.f, 1.f}) {
        m.box(rails, {0.2f, railH, l}, {sx * (w / 2 - 0.1f), h + railH / 2, 0});
        if (look.rampLength > 0) {
            for (float sz : {-1.f, 1.f}) {
                const float run = look.rampLength, len = std::hypot(run, h);
                // A 14 m run up to 4 m gives a slope 14.56 m long at about 15.9 degrees. A
                // positive turn about x lowers the +z end, hence the sign of `sz` on the angle.
                const float tilt = std::atan2(h, run) * kRad2Deg;
                const Vec3 mid{sx * (w / 2 - 0.1f), h / 2 + railH / 2, sz * (l / 2 + run / 2)};
                m.box(rails, {0.2f, railH, len}, mid, Solid::Yes, Quat::euler(sz * tilt, 0, 0));
            }
        }
    }
    if (look.rampLength > 0)
        for (float sz : {-1.f, 1.f}) {
            const float run = look.rampLength, len = std::hypot(run, h);
            const float tilt = std::atan2(h, run) * kRad2Deg;
            // Its top edge meets the deck, its foot the ground.
            m.box(deck, {w, t, len}, {0, h / 2 - t / 2, sz * (l / 2 + run / 2)}, Solid::Yes,
                  Quat::euler(sz * tilt, 0, 0));
        }
    return m.build();
}

}  // namespace eng::scenery
