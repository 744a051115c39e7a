/*
 * Builds a block of floors as one solid box and dresses it with a flat or pitched roof, ledges,
 * windows and a door. The front faces -z. Heights are stacked from the ground: floors times floor
 * height gives the wall top, and the slab on it gives the level on which the parapet and the roof
 * furniture stand. A pitched roof has neither of those.
 */
#include "platform/scenery/RoofBuilding.h"

#include <algorithm>
#include <cmath>

#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

namespace {
constexpr float kSlab = 0.3f;
}

float roofHeight(const RoofBuildingLook& look) {
    // Must stay the same sum as `top` in the build function, including the minimum of one floor,
    // or things placed at this height would float above or sink into the flat roof.
    return static_cast<float>(std::max(1, look.floors)) * look.floorHeight + kSlab;
}

GameObject& buildRoofBuilding(Engine& e, const RoofBuildingLook& look, Transform* parent) {
    ModelBuilder m(e, look.name, parent);
    const auto walls = m.surface("Walls", look.walls, look.wallSurface);
    const auto trim = m.surface("Trim", look.trim, SurfaceKind::Concrete);
    const auto glass = m.surface("Windows", look.windows, SurfaceKind::Glass);
    const auto roof = m.surface("Roof", look.roof, SurfaceKind::Concrete);
    const auto door = m.surface("Door", look.door, SurfaceKind::Wood);
    const int floors = std::max(1, look.floors);
    const float h = static_cast<float>(floors) * look.floorHeight;
    const float w = look.width, d = look.depth, top = h + kSlab;

    m.box(walls, {w, h, d}, {0, h / 2, 0});
    if (look.pitched) {
        // Two slopes meeting over the middle, along the building's width, with a little overhang.
        const float rise = std::min(2.5f, d * 0.35f), run = d / 2 + 0.4f;
        // For a depth of 10 m the rise is 2.5 and the run 5.4 with its overhang, so each slope is
        // 5.95 m long at about 24.8 degrees.
        const float len = std::hypot(run, rise), tilt = std::atan2(rise, run) * kRad2Deg;
        for (float sz : {-1.f, 1.f})
            m.box(roof, {w + 0.6f, 0.2f, len}, {0, h + rise / 2, sz * run / 2}, Solid::Yes,
                  Quat::euler(sz * tilt, 0, 0));
        // The slopes leave a triangle open at both ends of the building. These are filled by
        // hand-made faces on the wall surface; they are drawn without a collider.
        render::Mesh gables;
        for (float sx : {-1.f, 1.f}) {
            const Vec3 n{sx, 0, 0};
            const auto base = static_cast<uint32_t>(gables.positions.size());
            for (Vec3 p :
                 {Vec3{sx * w / 2, h, -d / 2}, Vec3{sx * w / 2, h, d / 2}, Vec3{sx * w / 2, h + rise, 0}}) {
                gables.positions.push_back(p);
                gables.normals.push_back(n);
                gables.uvs.push_back({p.z, p.y});
            }
            const Vec3 a = gables.positions[base], b = gables.positions[base + 1],
                       c = gables.positions[base + 2];
            // The corners are listed in the same order at both ends, which faces them opposite
            // ways. The cross product tells whether the triangle points outward: the -x one does
            // and is kept, the +x one has its last two corners swapped.
            if (dot(cross(b - a, c - a), n) > 0)
                gables.indices.insert(gables.indices.end(), {base, base + 1, base + 2});
            else
                gables.indices.insert(gables.indices.end(), {base, base + 2, base + 1});
        }
        m.mesh(walls, gables, render::Mat4::identity());
    } else {
        m.box(roof, {w, kSlab, d}, {0, h + kSlab / 2, 0});
    }
    // The parapet: four low walls on the roof's rim.
    const float t = 0.3f, ph = look.pitched ? 0.f : look.parapet;
    if (ph > 0) {
        m.box(trim, {w + 0.1f, ph, t}, {0, top + ph / 2, d / 2 - t / 2});
        m.box(trim, {w + 0.1f, ph, t}, {0, top + ph / 2, -d / 2 + t / 2});
        // The side walls are shorter by two thicknesses, so they fit between the front and back
        // ones without overlapping them.
        m.box(trim, {t, ph, d - 2 * t}, {w / 2 - t / 2, top + ph / 2, 0});
        m.box(trim, {t, ph, d - 2 * t}, {-w / 2 + t / 2, top + ph / 2, 0});
    }
    // A ledge between floors on every facade, drawn only.
    for (int f = 1; f < floors; ++f) {
        // Starts at the first floor line and stops below the wall top, so a single-storey building
        // gets no ledge. The slab stands out 0.08 m on each side.
        const float y = static_cast<float>(f) * look.floorHeight;
        m.box(trim, {w + 0.16f, 0.14f, d + 0.16f}, {0, y, 0}, Solid::No);
    }
    // Windows: panes just proud of the facades.
    struct Facade {
        Vec3 outward;
        float length, offset;
    };
    const Facade facades[] = {
        {{0, 0, -1}, w, d / 2}, {{0, 0, 1}, w, d / 2}, {{-1, 0, 0}, d, w / 2}, {{1, 0, 0}, d, w / 2}};
    for (const Facade& f : facades) {
        const Vec3 along = f.outward.z != 0 ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
        // Roughly one window per 3.2 m, then spaced evenly: 12 m gives 3 at -4, 0 and 4.
        const int count = std::max(1, static_cast<int>(f.length / 3.2f));
        const float spacing = f.length / static_cast<float>(count);
        const Vec3 pane = f.outward.z != 0 ? Vec3{1.3f, 1.5f, 0.06f} : Vec3{0.06f, 1.5f, 1.3f};
        for (int fl = 0; fl < floors; ++fl) {
            const float y = static_cast<float>(fl) * look.floorHeight + look.floorHeight * 0.55f;
            for (int i = 0; i < count; ++i) {
                const float s = -f.length / 2 + spacing * (static_cast<float>(i) + 0.5f);
                // Leaves room around the middle of the front ground floor. With 3 windows on 12 m
                // just the centre one falls within 2.4 m and goes; with 4 on 13 m the two at 1.625
                // either side go.
                if (fl == 0 && f.outward.z < 0 && std::abs(s) < spacing * 0.6f) continue;  // the door
                m.box(glass, pane, f.outward * (f.offset + 0.02f) + along * s + Vec3{0, y, 0}, Solid::No);
            }
        }
    }
    // The dark surface is registered here only when it is used; both variants sit at the middle of
    // the front, slightly proud of the wall.
    if (look.garageDoor)
        m.box(m.surface("Doorway", render::Color{0.06f, 0.06f, 0.07f}, SurfaceKind::Plain),
              {std::min(5.f, w * 0.6f), 3.6f, 0.08f}, {0, 1.8f, -d / 2 - 0.03f}, Solid::No);
    else
        m.box(door, {1.6f, 2.4f, 0.08f}, {0, 1.2f, -d / 2 - 0.03f}, Solid::No);
    // Roof furniture, in the back half so the front edge stays open to stand at.
    if (look.stairHouse && !look.pitched && w > 6 && d > 6) {
        const Vec3 size{std::min(3.5f, w * 0.25f), 2.6f, std::min(3.f, d * 0.25f)};
        // Half the box's height is added to the roof level so it rests on it. The door's z below
        // is this box's front face plus 0.03 m outward, so the two must move together.
        m.box(trim, size, {w / 2 - size.x / 2 - 1.2f, top + size.y / 2, d / 2 - size.z / 2 - 1.f});
        m.box(door, {0.9f, 2.f, 0.06f}, {w / 2 - size.x / 2 - 1.2f, top + 1.f, d / 2 - size.z - 1.03f},
              Solid::No);
    }
    // Needs more than 8 m each way, and measures from the back left corner, while the stair house
    // is measured from the back right.
    if (look.roofUnits && !look.pitched && w > 8 && d > 8) {
        m.box(trim, {1.6f, 1.1f, 1.2f}, {-w / 2 + 2.2f, top + 0.55f, d / 2 - 2.f});
        m.box(trim, {1.2f, 0.9f, 1.2f}, {-w / 2 + 4.3f, top + 0.45f, d / 2 - 2.f});
    }
    return m.build();
}

}  // namespace eng::scenery
