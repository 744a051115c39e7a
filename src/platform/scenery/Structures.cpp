/*
 * Builds each kind of structure from boxes, cylinders and small meshes. buildStructure opens a
 * ModelBuilder, passes it to the function for the chosen type, which declares its surfaces and
 * adds its parts, and then finishes the model. Parts are placed with the ground at y = 0. Each
 * function reads `size` in its own way, while the lamp post and the radar have fixed dimensions
 * and take only their colour from the look.
 */
#include "platform/scenery/Structures.h"

#include <algorithm>
#include <cmath>

#include "platform/scenery/ModelBuilder.h"
#include "platform/scenery/Spinner.h"

namespace eng::scenery {

using render::SurfaceKind;

namespace {

using render::Color;
using render::ShaderKind;

// Two tilted slabs meet at the ridge, and a triangle closes the +z end. For a size of 4, 3, 5 each
// slab is hypot(2, 3) = 3.61 long, tilted 56.3 degrees and centred at x = 1 or -1, y = 1.5,
// halfway up the slope.
void tent(ModelBuilder& m, const StructureLook& l) {
    const auto canvas = m.surface("Canvas", l.color, SurfaceKind::Cloth);
    const Vec3 s = l.size;
    const float slope = std::atan2(s.y, s.x / 2) * kRad2Deg, side = std::hypot(s.x / 2, s.y);
    for (float sx : {-1.f, 1.f})
        m.box(canvas, {side, 0.08f, s.z}, {sx * s.x / 4, s.y / 2, 0}, Solid::Yes,
              Quat::euler(0, 0, -sx * slope));
    // The back closed, the front open.
    render::Mesh back;
    back.positions = {{-s.x / 2, 0, s.z / 2}, {s.x / 2, 0, s.z / 2}, {0, s.y, s.z / 2}};
    back.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    back.uvs = {{0, 0}, {1, 0}, {0.5f, 1}};
    back.indices = {0, 1, 2};
    // The winding has to agree with the +z normals. The z of this cross product is width times
    // height, 12 for a 4 by 3 tent, so the order above stands for positive sizes.
    if (cross(back.positions[1] - back.positions[0], back.positions[2] - back.positions[0]).z < 0)
        back.indices = {0, 2, 1};
    m.mesh(canvas, back, render::Mat4::identity());
}

// Each layer has one crate fewer across x than the one below, with the full depth kept. A size of
// 4, 3, 5 gives 3 across, 2 high and 4 deep: 12 crates below and 8 above. Once a layer's count
// across reaches zero, nothing more is added, however high `size.y` is.
void crates(ModelBuilder& m, const StructureLook& l) {
    const auto wood = m.surface("Wood", l.color, SurfaceKind::Wood);
    const auto slats =
        m.surface("Slats", Color{l.color.r * 0.7f, l.color.g * 0.7f, l.color.b * 0.7f}, SurfaceKind::Wood);
    const float c = 1.2f;
    const int nx = std::max(1, static_cast<int>(l.size.x / c)),
              ny = std::max(1, static_cast<int>(l.size.y / c)),
              nz = std::max(1, static_cast<int>(l.size.z / c));
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx - y; ++x)
            for (int z = 0; z < nz; ++z) {
                // Each row is centred on x = 0 by its own count, so a layer sits half a crate off
                // the one below: x = -1.2, 0, 1.2 and then -0.6, 0.6.
                const Vec3 at{(static_cast<float>(x) - static_cast<float>(nx - 1 - y) / 2) * c,
                              c / 2 + c * static_cast<float>(y),
                              (static_cast<float>(z) - static_cast<float>(nz - 1) / 2) * c};
                // Drawn a little apart, solid without gaps.
                m.box(wood, {c * 0.96f, c * 0.96f, c * 0.96f}, at, Solid::No);
                // Full width in x and z makes neighbouring colliders touch, leaving no slit
                // between crates. The height stays at 0.96 of the crate so that the solid top is
                // level with the drawn one.
                m.collider({c, c * 0.96f, c}, at);
                m.box(slats, {c, 0.1f, c}, at + Vec3{0, c * 0.3f, 0}, Solid::No);
                m.box(slats, {c, 0.1f, c}, at - Vec3{0, c * 0.3f, 0}, Solid::No);
            }
}

void fuelTank(ModelBuilder& m, const StructureLook& l) {
    const auto shell = m.surface("Shell", l.color, SurfaceKind::Metal);
    const auto trim = m.surface("Trim", Color{0.3f, 0.3f, 0.32f}, SurfaceKind::Metal);
    const float r = l.size.x / 2, h = l.size.y;
    m.cylinder(shell, r, h, {0, h / 2, 0}, {}, Solid::Yes, 20);
    // The cap is 0.6 high and centred 0.3 above the shell, so it starts exactly at the shell's
    // top. It is drawn only, which leaves the solid part ending at `h`.
    m.cylinder(shell, r, 0.6f, {0, h + 0.3f, 0}, {}, Solid::No, 20, r * 0.3f);
    for (int i = 0; i < 8; ++i) {
        // Sine goes to x and cosine to z, so the first of the eight strips is at +z and the others
        // follow every 45 degrees.
        const float a = static_cast<float>(i) * 45.f * kDeg2Rad;
        m.box(trim, {0.06f, h, 0.06f}, {std::sin(a) * (r + 0.05f), h / 2, std::cos(a) * (r + 0.05f)},
              Solid::No);
    }
}

void gantryCrane(ModelBuilder& m, const StructureLook& l) {
    const auto steel = m.surface("Steel", l.color, SurfaceKind::Metal);
    const float span = l.size.x, h = l.size.y, legD = 10;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) m.box(steel, {0.9f, h, 0.9f}, {sx * span / 2, h / 2, sz * legD / 2});
    for (float sz : {-1.f, 1.f}) m.box(steel, {span + 1, 1.2f, 1.2f}, {0, h, sz * legD / 2});
    // With legs 10 apart the boom is 40 long and runs from z = -30 to 10, reaching 25 past the
    // front legs and 5 past the rear ones. Its underside at h + 0.6 rests on top of the cross
    // beams.
    m.box(steel, {2.2f, 1.6f, legD + 30}, {0, h + 1.4f, -10});          // the boom out over the water
    m.box(steel, {4.f, 3.f, 4.f}, {0, h - 2.5f, 0}, Solid::No);         // the cab and trolley
    // Runs from the cab's underside at h - 4 down to 2 above the ground, so the height must be
    // more than 6 for it to have any length.
    m.box(steel, {0.08f, h - 6, 0.08f}, {0, h / 2 - 1, 0}, Solid::No);  // the hoist
}

void towerCrane(ModelBuilder& m, const StructureLook& l) {
    const auto steel = m.surface("Steel", l.color, SurfaceKind::Metal);
    const auto counter = m.surface("Counterweight", Color{0.5f, 0.5f, 0.5f}, SurfaceKind::Concrete);
    const float h = l.size.y, jib = l.size.z;
    m.box(steel, {1.6f, h, 1.6f}, {0, h / 2, 0});
    for (float y = 2; y < h; y += 3) m.box(steel, {1.7f, 0.12f, 1.7f}, {0, y, 0}, Solid::No);
    // The jib starts 3 behind the mast and ends at jib - 3 in front: a length of 30 spans z = -3
    // to 27. Its underside lies on the mast's top.
    m.box(steel, {1.2f, 1.2f, jib}, {0, h + 0.6f, jib / 2 - 3});
    m.box(counter, {2.2f, 1.6f, 2.2f}, {0, h + 0.3f, -4});
    m.box(steel, {0.5f, 4.f, 0.5f}, {0, h + 2.6f, 0}, Solid::No);
    // Hangs from `h` down to 0.4 of it: on a crane 40 high, from 40 to 16.
    m.box(steel, {0.05f, h * 0.6f, 0.05f}, {0, h - h * 0.3f, jib * 0.7f}, Solid::No);  // the hook's cable
}

void hangar(ModelBuilder& m, const StructureLook& l) {
    const auto shell = m.surface("Shell", l.color, SurfaceKind::Metal);
    const float w = l.size.x, h = l.size.y, d = l.size.z;
    constexpr int kSegments = 10;
    // The shell is a half ellipse, w / 2 wide and `h` high, cut into ten straight slabs from the
    // +x side over to -x. Each slab lies along the chord between two points of the arch, and the
    // extra 0.05 of length overlaps the joints.
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = kPi * static_cast<float>(i) / kSegments,
                    a1 = kPi * static_cast<float>(i + 1) / kSegments;
        const Vec3 p0{std::cos(a0) * w / 2, std::sin(a0) * h, 0},
            p1{std::cos(a1) * w / 2, std::sin(a1) * h, 0};
        const Vec3 mid = (p0 + p1) * 0.5f, dir = p1 - p0;
        // The chords run towards -x, so the angle can pass 90 degrees. For a hangar 20 wide and 8
        // high, the first chord is (-0.49, 2.47), which gives about 101 degrees.
        const float ang = std::atan2(dir.y, dir.x) * kRad2Deg;
        m.box(shell, {dir.magnitude() + 0.05f, 0.15f, d}, mid, Solid::Yes, Quat::euler(0, 0, ang));
    }
    // The back wall follows the arch, in upright strips.
    constexpr int kStrips = 12;
    for (int i = 0; i < kStrips; ++i) {
        const float x = -w / 2 + w * (static_cast<float>(i) + 0.5f) / kStrips;
        // `u` is the strip's centre as a fraction of the half width, and the ellipse gives the
        // height there. The outermost strips have u = 0.917 either way and reach 0.4 of `h`; the
        // middle two almost reach `h`.
        const float u = x / (w / 2), top = h * std::sqrt(std::max(0.f, 1 - u * u));
        m.box(shell, {w / kStrips + 0.02f, top, 0.2f}, {x, top / 2, d / 2}, Solid::Yes);
    }
}

void controlTower(ModelBuilder& m, const StructureLook& l) {
    const auto shaft = m.surface("Shaft", l.color, SurfaceKind::Concrete);
    const auto glass =
        m.surface("Glass", Color{0.2f, 0.3f, 0.36f, 0.55f}, SurfaceKind::Glass, ShaderKind::Transparent);
    const auto trim = m.surface("Trim", Color{0.3f, 0.31f, 0.33f}, SurfaceKind::Metal);
    // The shaft is never thinner than a radius of 2, and the balcony, rail, cab and roof all grow
    // outward from this radius.
    const float h = l.size.y, r = std::max(2.f, l.size.x / 2);
    m.cylinder(shaft, r, h, {0, h / 2, 0}, {}, Solid::Yes, 16);
    // The balcony round the cab, then the cab's glass and roof.
    m.cylinder(trim, r + 2.2f, 0.3f, {0, h + 0.15f, 0}, {}, Solid::Yes, 16);
    // The parts from here up are stacked by hand: posts from the balcony's top at h + 0.3 to the
    // handrail at h + 1.3, glass from h + 0.3 to h + 3.3, the roof to h + 3.7 and the mast from
    // there. Moving one means moving those above it.
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 22.5f * kDeg2Rad;
        m.box(trim, {0.06f, 1.0f, 0.06f}, {std::sin(a) * (r + 2.1f), h + 0.8f, std::cos(a) * (r + 2.1f)},
              Solid::No);
    }
    m.cylinder(trim, r + 2.15f, 0.06f, {0, h + 1.3f, 0}, {}, Solid::No, 16);
    m.cylinder(glass, r + 0.8f, 3.f, {0, h + 1.8f, 0}, {}, Solid::No, 12, r + 1.3f);
    m.cylinder(trim, r + 1.6f, 0.4f, {0, h + 3.5f, 0}, {}, Solid::Yes, 12);
    m.box(trim, {0.1f, 3.f, 0.1f}, {0, h + 5.2f, 0}, Solid::No);
}

void lampPost(ModelBuilder& m, const StructureLook& l) {
    const auto pole = m.surface("Pole", l.color, SurfaceKind::Metal);
    // Unlit, so the lamp keeps its bright colour whatever the light around it; no light source is
    // added here.
    const auto lamp = m.surface("Lamp", Color{1.f, 0.93f, 0.75f}, SurfaceKind::Plain, ShaderKind::Unlit);
    m.cylinder(pole, 0.08f, 6.f, {0, 3.f, 0}, {}, Solid::Yes, 8);
    m.box(pole, {0.1f, 0.1f, 1.4f}, {0, 6.f, 0.6f}, Solid::No);
    m.box(lamp, {0.3f, 0.1f, 0.5f}, {0, 5.92f, 1.2f}, Solid::No);
}

// The dish is a child object of its own so that the spinner turns it while the base stays still.
// None of its parts are solid.
void radar(ModelBuilder& m, const StructureLook& l) {
    const auto base = m.surface("Base", l.color, SurfaceKind::Metal);
    m.box(base, {2.f, 3.f, 2.f}, {0, 1.5f, 0});
    auto& dish = m.root().engine().createObject("Dish", &m.root().transform());
    // The dish is created apart from the outer builder's parts, so the root's layer is passed on
    // by hand.
    dish.layer = m.root().layer;
    dish.transform().setLocalPosition({0, 3.4f, 0});
    ModelBuilder d(dish);
    const auto face = d.surface("DishFace", Color{0.85f, 0.86f, 0.88f}, SurfaceKind::Metal);
    d.cylinder(face, 2.2f, 0.3f, {0, 1.2f, 0.3f}, Quat::euler(70, 0, 0), Solid::No, 18, 0.6f);
    d.box(face, {0.2f, 1.4f, 0.2f}, {0, 0.6f, 0}, Solid::No);
    // The dish has its own builder, so it is finished here; the build call in buildStructure is
    // for the outer one.
    d.build();
    // Overrides the default speed: 30 degrees a second is one turn in 12 seconds, about the
    // default upright axis.
    dish.AddComponent<Spinner>([](Spinner& s) { s.degreesPerSecond = 30; });
}

void scaffold(ModelBuilder& m, const StructureLook& l) {
    const auto pipe = m.surface("Pipes", l.color, SurfaceKind::Metal);
    const auto boards = m.surface("Boards", Color{0.55f, 0.45f, 0.3f}, SurfaceKind::Wood);
    const float w = l.size.x, h = l.size.y, d = l.size.z;
    // Counts are truncated and the spacing is then stretched to fill the size: 10 wide and 7 high
    // gives 4 bays of 2.5 and 3 lifts of 2.33.
    const int bays = std::max(1, static_cast<int>(w / 2.5f)), lifts = std::max(1, static_cast<int>(h / 2.f));
    for (int i = 0; i <= bays; ++i)
        for (float sz : {-1.f, 1.f})
            m.box(pipe, {0.06f, h, 0.06f},
                  {-w / 2 + w * static_cast<float>(i) / static_cast<float>(bays), h / 2, sz * d / 2},
                  Solid::No);
    // Starting at 1 leaves the ground level without boards and puts the last ones at the full
    // height. Only the boards are solid, so posts and rails don't stop anyone.
    for (int j = 1; j <= lifts; ++j) {
        const float y = h * static_cast<float>(j) / static_cast<float>(lifts);
        m.box(boards, {w, 0.08f, d}, {0, y, 0});
        m.box(pipe, {w, 0.05f, 0.05f}, {0, y + 1.f, -d / 2}, Solid::No);
    }
}

}  // namespace

const char* structureTypeName(StructureType type) {
    switch (type) {
        case StructureType::Tent:
            return "Tent";
        case StructureType::Crates:
            return "Crates";
        case StructureType::FuelTank:
            return "FuelTank";
        case StructureType::GantryCrane:
            return "GantryCrane";
        case StructureType::TowerCrane:
            return "TowerCrane";
        case StructureType::Hangar:
            return "Hangar";
        case StructureType::ControlTower:
            return "ControlTower";
        case StructureType::LampPost:
            return "LampPost";
        case StructureType::RadarDish:
            return "RadarDish";
        case StructureType::Scaffold:
            return "Scaffold";
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets compilers
    // warn when a new type isn't handled.
    return "Structure";
}

GameObject& buildStructure(Engine& e, const StructureLook& look, Transform* parent) {
    ModelBuilder m(e, look.name.empty() ? structureTypeName(look.type) : look.name, parent);
    // A new type needs a case here as well as in structureTypeName; without one, no parts are
    // added before the model is built.
    switch (look.type) {
        case StructureType::Tent:
            tent(m, look);
            break;
        case StructureType::Crates:
            crates(m, look);
            break;
        case StructureType::FuelTank:
            fuelTank(m, look);
            break;
        case StructureType::GantryCrane:
            gantryCrane(m, look);
            break;
        case StructureType::TowerCrane:
            towerCrane(m, look);
            break;
        case StructureType::Hangar:
            hangar(m, look);
            break;
        case StructureType::ControlTower:
            controlTower(m, look);
            break;
        case StructureType::LampPost:
            lampPost(m, look);
            break;
        case StructureType::RadarDish:
            radar(m, look);
            break;
        case StructureType::Scaffold:
            scaffold(m, look);
            break;
    }
    return m.build();
}

}  // namespace eng::scenery
