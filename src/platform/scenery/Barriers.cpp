/*
 * Turns a barrier description into one scenery object: the type picks a shape, each shape
 * registers its surfaces with a ModelBuilder, and the closing build call merges the parts into
 * drawn children. Parts are laid out along x around the root, with y = 0 as the ground. What is
 * seen and what collides are chosen part by part, so trim and razor coils are drawn without a
 * collider.
 */
#include "platform/scenery/Barriers.h"

#include <algorithm>
#include <cmath>

#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

namespace {

using render::Color;

void razor(ModelBuilder& m, float length, float y) {
    const auto wire = m.surface("Wire", Color{0.55f, 0.56f, 0.58f}, SurfaceKind::Metal);
    // The count is cut to whole coils, which are then spread evenly over the run: 10 m gives 20,
    // centred from -4.75 to 4.75, and a very short run still gets one.
    const int coils = std::max(1, static_cast<int>(length / 0.5f));
    for (int i = 0; i < coils; ++i) {
        const float x = -length / 2 + (static_cast<float>(i) + 0.5f) * length / static_cast<float>(coils);
        // Each coil is a thin square turned 45 degrees about x, so it stands on a corner; that
        // corner dips about 0.1 m below `y` and no gap shows under it.
        m.box(wire, {0.03f, 0.5f, 0.5f}, {x, y + 0.25f, 0}, Solid::No, Quat::euler(45, 0, 0));
    }
}

}  // namespace

const char* barrierTypeName(BarrierType type) {
    switch (type) {
        case BarrierType::Wall:
            return "Wall";
        case BarrierType::Sandbags:
            return "Sandbags";
        case BarrierType::Fence:
            return "Fence";
        case BarrierType::RoadBarrier:
            return "RoadBarrier";
    }
    return "Barrier";
}

GameObject& buildBarrier(Engine& e, const BarrierLook& look, Transform* parent) {
    ModelBuilder m(e, look.name.empty() ? barrierTypeName(look.type) : look.name, parent);
    const float l = look.length, h = look.height;
    switch (look.type) {
        case BarrierType::Wall: {
            const auto wall = m.surface("Wall", look.color, SurfaceKind::Concrete);
            m.box(wall, {l, h, 0.35f}, {0, h / 2, 0});
            m.box(wall, {l + 0.1f, 0.12f, 0.5f}, {0, h + 0.06f, 0}, Solid::No);
            // Counts bays, not pillars: 10 m gives 2 bays, and the inclusive loop below draws
            // pillars at -5, 0 and 5.
            const int posts = std::max(1, static_cast<int>(l / 4));
            for (int i = 0; i <= posts; ++i)
                m.box(wall, {0.45f, h, 0.5f},
                      {-l / 2 + l * static_cast<float>(i) / static_cast<float>(posts), h / 2, 0}, Solid::No);
            if (look.razorWire) razor(m, l, h + 0.12f);
            break;
        }
        case BarrierType::Sandbags: {
            // Three courses of bags, waist high: a crouching man hides behind, a standing one shows.
            const auto bags = m.surface("Bags", look.color, SurfaceKind::Cloth);
            const float bag = 0.6f, course = 0.3f;
            for (int row = 0; row < 3; ++row) {
                const float off = row % 2 ? bag / 2 : 0;
                const int n = std::max(1, static_cast<int>(l / bag));
                for (int i = 0; i < n; ++i) {
                    const float x = -l / 2 + bag / 2 + off + bag * static_cast<float>(i);
                    // Odd rows are shifted by half a bag, so their last one can stick out past the
                    // end: at 3.1 m the fifth would sit at 1.45, beyond the limit of 1.4, and is
                    // left out.
                    if (x > l / 2 - bag / 4) continue;
                    m.sphere(bags, 0.5f, {x, course / 2 + course * static_cast<float>(row), 0},
                             {bag * 1.05f, course * 1.1f, 0.75f}, 8);
                }
            }
            // Spheres add no collider, so this one box, 0.9 m high, stands in for the whole stack.
            m.collider({l, 3 * course, 0.7f}, {0, 1.5f * course, 0});
            break;
        }
        case BarrierType::Fence: {
            const auto posts = m.surface("Posts", Color{0.4f, 0.41f, 0.43f}, SurfaceKind::Metal);
            const auto mesh = m.surface("Mesh", Color{0.62f, 0.64f, 0.66f, 0.35f}, SurfaceKind::Metal,
                                        render::ShaderKind::Transparent);
            const int n = std::max(1, static_cast<int>(l / 3));
            for (int i = 0; i <= n; ++i)
                m.box(posts, {0.08f, h, 0.08f},
                      {-l / 2 + l * static_cast<float>(i) / static_cast<float>(n), h / 2, 0});
            m.box(posts, {l, 0.05f, 0.05f}, {0, h - 0.03f, 0}, Solid::No);
            m.box(mesh, {l, h - 0.1f, 0.02f}, {0, h / 2, 0}, Solid::No);
            if (look.razorWire) razor(m, l, h);
            break;
        }
        case BarrierType::RoadBarrier: {
            const auto block = m.surface("Block", look.color, SurfaceKind::Concrete);
            const int n = std::max(1, static_cast<int>(l / 2));
            for (int i = 0; i < n; ++i) {
                // Blocks sit 2 m apart and are 1.9 m long, which leaves 0.1 m joints: 10 m gives
                // five, centred from -4 to 4.
                const float x = -l / 2 + 1.f + 2.f * static_cast<float>(i);
                m.box(block, {1.9f, 0.3f, 0.6f}, {x, 0.15f, 0});
                m.box(block, {1.9f, 0.6f, 0.25f}, {x, 0.6f, 0});
            }
            break;
        }
    }
    return m.build();
}

}  // namespace eng::scenery
