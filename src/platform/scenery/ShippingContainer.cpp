/*
 * Builds a container around one solid box, then lays ribs, corner posts, end rails and door leaves
 * over it as drawn-only detail. All measurements follow from the chosen length and the shared
 * height constant, so both sizes go through the same code.
 */
#include "platform/scenery/ShippingContainer.h"

#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

float containerLength(const ContainerLook& look) {
    return look.long40 ? 12.2f : 6.1f;
}

GameObject& buildContainer(Engine& e, const ContainerLook& look, Transform* parent) {
    ModelBuilder m(e, look.name, parent);
    const auto body = m.surface("Body", look.body, SurfaceKind::Metal);
    const auto frame = m.surface("Frame", look.frame, SurfaceKind::Metal);
    const float l = containerLength(look), w = 2.44f, h = kContainerHeight;
    m.box(body, {w, h, l}, {0, h / 2, 0});
    // Ribs along both long sides and the roof edges, drawn only.
    const int ribs = static_cast<int>(l / 0.45f);
    // Counting through `ribs` itself gives one rib more than the number of gaps: 6.1 / 0.45
    // truncates to 13, so 14 ribs stand about 0.44 apart, the outer ones 0.2 in from the ends.
    for (int i = 0; i <= ribs; ++i) {
        const float z = -l / 2 + 0.2f + (l - 0.4f) * static_cast<float>(i) / static_cast<float>(ribs);
        for (float sx : {-1.f, 1.f})
            m.box(body, {0.05f, h - 0.3f, 0.16f}, {sx * (w / 2 + 0.02f), h / 2, z}, Solid::No);
    }
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            m.box(frame, {0.18f, h + 0.02f, 0.18f}, {sx * (w / 2 - 0.05f), h / 2, sz * (l / 2 - 0.05f)},
                  Solid::No);
    for (float y : {0.08f, h - 0.08f})
        for (float sz : {-1.f, 1.f})
            m.box(frame, {w + 0.04f, 0.16f, 0.16f}, {0, y, sz * (l / 2 - 0.05f)}, Solid::No);
    // The doors: two leaves with their locking bars.
    for (float sx : {-0.6f, 0.6f}) {
        // Half the leaf's thickness is added beyond the end, so its inner face touches the body
        // and the whole leaf stands proud.
        m.box(body, {1.1f, h - 0.35f, 0.04f}, {sx, h / 2, -l / 2 - 0.02f}, Solid::No);
        for (float bx : {-0.25f, 0.25f})
            m.box(frame, {0.04f, h - 0.4f, 0.05f}, {sx + bx, h / 2, -l / 2 - 0.05f}, Solid::No);
    }
    return m.build();
}

}  // namespace eng::scenery
