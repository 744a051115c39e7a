/*
 * Lays a base plane for the ground, then the paint and pavement its type calls for, every plane
 * passing through one helper that adds the layer's height.
 */
#include "platform/scenery/Streets.h"

#include <algorithm>

#include "platform/render/Meshes.h"
#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

namespace {
// Each layer a little higher than the last, so none of them fights the ground or another.
constexpr float kGround = 0.02f, kPaint = 0.035f;
}  // namespace

GameObject& buildGroundCover(Engine& e, const GroundLook& look, Transform* parent) {
    // Indexed by the enum's value, so the order here must match GroundType.
    static const char* kNames[] = {"Road", "Parking", "Patch"};
    ModelBuilder m(e, look.name.empty() ? kNames[static_cast<int>(look.type)] : look.name, parent);
    const auto base = m.surface("Surface", look.color, look.surface);
    const auto paint = m.surface("Markings", render::Color{0.9f, 0.9f, 0.85f}, SurfaceKind::Plain);
    const float w = look.width, l = look.length;
    auto flat = [&](ModelBuilder::Surface s, float sw, float sl, Vec3 at, float y) {
        m.mesh(s, *render::meshes::plane(sw, sl), render::Mat4::trs(at + Vec3{0, y, 0}, {}, {1, 1, 1}));
    };
    flat(base, w, l, {}, kGround);
    switch (look.type) {
        case GroundType::Road: {
            // `z` is where a dash starts. A road 100 long gets 12 dashes, starting at -48, -40 and
            // so on up to 40.
            for (float z = -l / 2 + 2; z < l / 2 - 2; z += 8)
                flat(paint, 0.18f, 3.5f, {0, 0, z + 1.75f}, kPaint);
            if (look.pavements) {
                const auto pave =
                    m.surface("Pavement", render::Color{0.55f, 0.54f, 0.52f}, SurfaceKind::Pavement);
                // Pavements lie outside `width`, edge to edge with the road. They don't overlap
                // it, so they can share its height.
                for (float sx : {-1.f, 1.f}) flat(pave, 3.f, l, {sx * (w / 2 + 1.5f), 0, 0}, kGround);
            }
            break;
        }
        case GroundType::Parking: {
            const float bay = 2.7f;
            // Whole bays only: a width of 10 gives 3 bays and 4 lines, from x = -5 to 3.1, and the
            // rest stays unmarked.
            const int n = std::max(1, static_cast<int>(w / bay));
            for (float sz : {-1.f, 1.f})
                for (int i = 0; i <= n; ++i)
                    flat(paint, 0.12f, 5.f, {-w / 2 + bay * static_cast<float>(i), 0, sz * (l / 2 - 2.7f)},
                         kPaint);
            break;
        }
        case GroundType::Patch:
            break;
    }
    return m.build();
}

}  // namespace eng::scenery
