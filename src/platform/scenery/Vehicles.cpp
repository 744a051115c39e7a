/*
 * Builds vehicles out of boxes and cylinders, and answers where their riders stand or sit.
 * buildVehicleModel creates a ModelBuilder and hands it to the function for the style's type,
 * which registers its surfaces and then adds parts to them; one build call on the root ends the
 * work. Coordinates are local, with y up and +z forward. The feet positions in seatOf are fixed
 * numbers that match the heights of these parts, so moving a floor or a deck means changing the
 * seats as well.
 */
#include "platform/scenery/Vehicles.h"

#include <algorithm>

#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

namespace {

using render::Color;
using render::ShaderKind;

const Quat kAxle = Quat::euler(0, 0, 90);  // a wheel's axis along x

// Scales the colour channels and leaves alpha alone. Nothing is clamped, so k is expected in 0 to
// 1: with 0.85 a red of 0.3 becomes 0.255.
Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Adds one pair of wheels for each z. The centre sits at a height equal to the radius, so the tyre
// just touches y = 0. x is the middle of the tyre, not its outer face: the truck's 1.05 with width
// 0.4 covers 0.85 to 1.25.
void wheels(ModelBuilder& m, ModelBuilder::Surface s, float radius, float width, float x,
            std::initializer_list<float> zs) {
    for (float z : zs)
        for (float side : {-1.f, 1.f})
            m.cylinder(s, radius, width, {side * x, radius, z}, kAxle, Solid::Yes, 14);
}

void tank(ModelBuilder& m, const VehicleStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Metal);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    m.box(trim, {0.8f, 1.1f, 7.2f}, {-1.55f, 0.55f, 0});  // tracks
    m.box(trim, {0.8f, 1.1f, 7.2f}, {1.55f, 0.55f, 0});
    // The bound of 3.01 leaves room for rounding, so the seventh wheel at z = 3 is not lost. At
    // 0.82 the wheels are slightly wider than the 0.8 track box and show 0.01 beyond each face;
    // they need no collider, since the box around them is solid.
    for (float z = -3.f; z <= 3.01f; z += 1.f)
        for (float sx : {-1.f, 1.f})
            m.cylinder(trim, 0.38f, 0.82f, {sx * 1.55f, 0.42f, z}, kAxle, Solid::No, 10);
    m.box(body, {3.0f, 0.9f, 6.8f}, {0, 1.25f, 0});
    m.box(body, {2.6f, 0.5f, 1.2f}, {0, 0.95f, 3.6f}, Solid::Yes, Quat::euler(-25, 0, 0));  // glacis
    m.box(body, {3.4f, 0.12f, 7.0f}, {0, 1.12f, 0}, Solid::No);                             // track guards
    // The turret turns on its own.
    auto& turretObj = m.root().engine().createObject("Turret", &m.root().transform());
    turretObj.layer = m.root().layer;
    // The hull's top is at 1.25 + 0.45 = 1.7, so the turret rests on it. The parts below are
    // measured from this point: the hatch at (0.5, 1.15, -0.6) is at (0.5, 2.85, -0.9) on the
    // tank, right above the commander's feet in seatOf.
    turretObj.transform().setLocalPosition({0, 1.7f, -0.3f});
    // A second builder puts these parts under the turret object instead of the root, which lets
    // them turn together. It has its own surfaces and needs its own build call at the end.
    ModelBuilder t(turretObj);
    const auto tb = t.surface("TurretBody", st.body, SurfaceKind::Metal);
    const auto tt = t.surface("TurretTrim", st.trim, SurfaceKind::Metal);
    t.box(tb, {2.4f, 0.8f, 3.0f}, {0, 0.4f, 0});
    t.box(tb, {1.8f, 0.3f, 1.6f}, {0, 0.95f, -0.3f}, Solid::No);
    t.cylinder(tt, 0.1f, 4.6f, {0, 0.45f, 3.6f}, Quat::euler(90, 0, 0), Solid::No, 10);
    t.cylinder(tt, 0.16f, 0.5f, {0, 0.45f, 5.8f}, Quat::euler(90, 0, 0), Solid::No, 10);
    t.cylinder(tt, 0.35f, 0.25f, {0.5f, 1.15f, -0.6f}, {}, Solid::No, 12);  // the hatch
    t.build();
}

void truck(ModelBuilder& m, const VehicleStyle& st, bool covered) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Metal);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    const auto glass = m.surface("Glass", st.glass, SurfaceKind::Glass, ShaderKind::Transparent);
    // The canvas has a fixed colour and ignores the style, while an open bed takes the body colour
    // a little darker.
    const auto cargo = m.surface("Cargo", covered ? Color{0.38f, 0.4f, 0.3f} : shade(st.body, 0.85f),
                                 covered ? SurfaceKind::Cloth : SurfaceKind::Metal);
    m.box(trim, {2.1f, 0.35f, 7.4f}, {0, 0.85f, 0});  // chassis
    // The cab: solid below the windows and as a roof, glass between.
    m.box(body, {2.4f, 1.1f, 2.0f}, {0, 1.55f, 2.6f});
    m.box(body, {2.4f, 0.25f, 2.0f}, {0, 3.0f, 2.6f});
    m.box(body, {2.4f, 1.1f, 0.2f}, {0, 2.4f, 1.7f});  // the cab's back wall
    for (float sx : {-1.f, 1.f}) m.box(body, {0.1f, 0.9f, 0.12f}, {sx * 1.15f, 2.45f, 3.55f}, Solid::No);
    m.box(glass, {2.3f, 0.85f, 0.05f}, {0, 2.45f, 3.58f}, Solid::No);
    for (float sx : {-1.f, 1.f}) m.box(glass, {0.05f, 0.8f, 1.5f}, {sx * 1.19f, 2.45f, 2.7f}, Solid::No);
    m.box(trim, {2.3f, 0.35f, 0.2f}, {0, 0.9f, 3.7f});  // bumper
    if (covered) {
        // The load is one solid block, so seatOf gives this type seats in the cab only.
        m.box(cargo, {2.5f, 2.4f, 4.8f}, {0, 2.25f, -1.2f});
    } else {
        // A flat bed with drop sides: people stand on it, the sides reach their knees.
        m.box(cargo, {2.5f, 0.15f, 4.8f}, {0, 1.1f, -1.2f});
        // The floor's top is 1.1 + 0.075 = 1.175 and the boards start at 1.17, slightly lower, so
        // no slit shows. They end at 1.72, about 0.54 above the feet of riders at 1.18.
        const float sideH = 0.55f;
        for (float sx : {-1.f, 1.f})
            m.box(cargo, {0.08f, sideH, 4.8f}, {sx * 1.21f, 1.17f + sideH / 2, -1.2f});
        m.box(cargo, {2.5f, sideH, 0.08f}, {0, 1.17f + sideH / 2, -3.56f});
    }
    wheels(m, trim, 0.52f, 0.4f, 1.05f, {2.6f, -1.6f, -2.9f});
}

void jeep(ModelBuilder& m, const VehicleStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    const auto glass = m.surface("Glass", st.glass, SurfaceKind::Glass, ShaderKind::Transparent);
    // This box reaches from 0.475 to 1.225. The two front seats have their feet at 0.6 inside it,
    // so it covers their legs, and the third rider stands on top of it at 1.22.
    m.box(body, {1.9f, 0.75f, 4.0f}, {0, 0.85f, 0});
    m.box(body, {1.7f, 0.3f, 1.3f}, {0, 1.35f, 1.3f});  // bonnet
    m.box(glass, {1.7f, 0.5f, 0.05f}, {0, 1.55f, 0.6f}, Solid::No, Quat::euler(-15, 0, 0));
    // An open top with a roll bar.
    for (float sx : {-1.f, 1.f}) m.box(trim, {0.08f, 1.0f, 0.08f}, {sx * 0.88f, 1.7f, -0.6f}, Solid::No);
    m.box(trim, {1.84f, 0.08f, 0.08f}, {0, 2.2f, -0.6f}, Solid::No);
    m.box(trim, {1.8f, 0.25f, 0.2f}, {0, 0.65f, 2.05f});
    wheels(m, trim, 0.43f, 0.32f, 0.9f, {1.3f, -1.3f});
    m.cylinder(trim, 0.43f, 0.3f, {0, 1.0f, -2.15f}, Quat::euler(90, 0, 0), Solid::No, 14);  // spare
}

void car(ModelBuilder& m, const VehicleStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    const auto glass = m.surface("Glass", st.glass, SurfaceKind::Glass, ShaderKind::Transparent);
    m.box(body, {1.8f, 0.65f, 4.3f}, {0, 0.62f, 0});
    m.box(body, {1.62f, 0.08f, 2.1f}, {0, 1.5f, -0.25f});  // roof
    // The posts reach from 0.76 to 0.84 and the side glass only from 0.79 to 0.83, so they stand
    // out on both sides of it instead of sharing a face.
    for (float sx : {-1.f, 1.f})
        for (float z : {0.75f, -0.3f, -1.25f})
            m.box(body, {0.08f, 0.52f, 0.1f}, {sx * 0.8f, 1.21f, z}, Solid::No);
    m.box(glass, {1.56f, 0.6f, 0.05f}, {0, 1.2f, 0.9f}, Solid::No, Quat::euler(-40, 0, 0));
    m.box(glass, {1.56f, 0.55f, 0.05f}, {0, 1.2f, -1.4f}, Solid::No, Quat::euler(40, 0, 0));
    for (float sx : {-1.f, 1.f}) m.box(glass, {0.04f, 0.5f, 2.0f}, {sx * 0.81f, 1.2f, -0.25f}, Solid::No);
    m.box(trim, {1.84f, 0.18f, 0.15f}, {0, 0.45f, 2.18f}, Solid::No);
    m.box(trim, {1.84f, 0.18f, 0.15f}, {0, 0.45f, -2.18f}, Solid::No);
    wheels(m, trim, 0.34f, 0.24f, 0.82f, {1.4f, -1.35f});
}

void bus(ModelBuilder& m, const VehicleStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    const auto glass = m.surface("Glass", st.glass, SurfaceKind::Glass, ShaderKind::Transparent);
    m.box(body, {2.5f, 1.2f, 11.f}, {0, 1.0f, 0});
    m.box(body, {2.5f, 0.35f, 11.f}, {0, 3.0f, 0});
    // Seven posts a side, 1.8 apart: z runs from -5.4 to -5.4 + 1.8 * 6 = 5.4, the same stretch
    // the side glass covers. The integer counter keeps rounding errors from adding up.
    for (int i = 0; i <= 6; ++i)
        for (float sx : {-1.f, 1.f})
            m.box(body, {0.08f, 1.4f, 0.14f}, {sx * 1.22f, 2.1f, -5.4f + 1.8f * static_cast<float>(i)},
                  Solid::No);
    for (float sx : {-1.f, 1.f}) m.box(glass, {0.04f, 1.3f, 10.8f}, {sx * 1.24f, 2.1f, 0}, Solid::No);
    m.box(glass, {2.4f, 1.4f, 0.05f}, {0, 2.1f, 5.5f}, Solid::No);
    m.box(trim, {2.5f, 0.3f, 0.2f}, {0, 0.5f, 5.55f}, Solid::No);
    wheels(m, trim, 0.5f, 0.35f, 1.05f, {3.6f, -3.4f});
}

void bike(ModelBuilder& m, const VehicleStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    for (float z : {0.7f, -0.7f}) m.cylinder(trim, 0.33f, 0.12f, {0, 0.33f, z}, kAxle, Solid::No, 16);
    m.box(body, {0.3f, 0.35f, 1.0f}, {0, 0.62f, 0.05f});             // tank and engine
    m.box(trim, {0.26f, 0.1f, 0.7f}, {0, 0.82f, -0.3f}, Solid::No);  // seat
    m.box(trim, {0.06f, 0.6f, 0.06f}, {0, 0.75f, 0.62f}, Solid::No, Quat::euler(-25, 0, 0));  // fork
    m.box(trim, {0.75f, 0.05f, 0.05f}, {0, 1.05f, 0.5f}, Solid::No);                          // bars
    // An undrawn box, 0.2 to 0.8 high and 1.5 long, stands in for the wheels, which have no
    // colliders of their own.
    m.collider({0.3f, 0.6f, 1.5f}, {0, 0.5f, 0});
}

void boat(ModelBuilder& m, const VehicleStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    const auto glass = m.surface("Glass", st.glass, SurfaceKind::Glass, ShaderKind::Transparent);
    const auto deck = m.surface("Deck", Color{0.55f, 0.45f, 0.32f}, SurfaceKind::Wood);
    // A hull that narrows to the bow, its rim at knee height for people on the deck.
    m.box(body, {2.3f, 0.9f, 4.6f}, {0, 0.25f, -0.6f});
    m.box(body, {1.6f, 0.9f, 1.4f}, {0, 0.25f, 2.3f}, Solid::Yes, Quat::euler(0, 0, 0));
    // Turned by 45 degrees, the square box points a corner forward, about 0.71 beyond its centre,
    // which puts the tip of the bow at z 3.9.
    m.box(body, {1.0f, 0.8f, 1.0f}, {0, 0.3f, 3.2f}, Solid::Yes, Quat::euler(0, 45, 0));
    // The planks are drawn only; the hull below carries the riders, with its top at 0.7. The
    // planks end at 0.71, the height seatOf uses for feet.
    m.box(deck, {2.1f, 0.06f, 5.6f}, {0, 0.68f, 0}, Solid::No);
    m.box(trim, {2.32f, 0.12f, 4.6f}, {0, 0.72f, -0.6f}, Solid::No);
    m.box(trim, {0.8f, 0.9f, 0.6f}, {0.3f, 1.15f, 0.6f});  // the console
    m.box(glass, {1.0f, 0.4f, 0.04f}, {0.3f, 1.7f, 0.85f}, Solid::No, Quat::euler(-20, 0, 0));
    m.box(trim, {0.5f, 0.8f, 0.5f}, {0, 0.3f, -3.1f}, Solid::No);  // outboard motor
}

}  // namespace

// Also names the object when a style has no name. With no default case, a compiler that checks
// enum switches can point out a type added without a name here.
const char* vehicleTypeName(VehicleType type) {
    switch (type) {
        case VehicleType::Tank:
            return "Tank";
        case VehicleType::Truck:
            return "Truck";
        case VehicleType::CoveredTruck:
            return "CoveredTruck";
        case VehicleType::Jeep:
            return "Jeep";
        case VehicleType::Car:
            return "Car";
        case VehicleType::Bus:
            return "Bus";
        case VehicleType::Bike:
            return "Bike";
        case VehicleType::Boat:
            return "Boat";
    }
    return "Vehicle";
}

// buildVehicleModel does not call this: a caller that wants these colours must copy them into
// style.body, or the style keeps its own default red whatever the type.
render::Color defaultBodyColor(VehicleType type) {
    switch (type) {
        case VehicleType::Tank:
            return {0.33f, 0.37f, 0.24f};
        case VehicleType::Truck:
        case VehicleType::CoveredTruck:
            return {0.3f, 0.35f, 0.25f};
        case VehicleType::Jeep:
            return {0.36f, 0.38f, 0.27f};
        case VehicleType::Car:
            return {0.6f, 0.1f, 0.1f};
        case VehicleType::Bus:
            return {0.85f, 0.65f, 0.15f};
        case VehicleType::Bike:
            return {0.12f, 0.12f, 0.14f};
        case VehicleType::Boat:
            return {0.92f, 0.92f, 0.9f};
    }
    return {0.5f, 0.5f, 0.5f};
}

// Each number must equal the length of the matching array in seatOf, which takes its index bound
// from here. A count that is too high would read past the array.
int seatCount(VehicleType type) {
    switch (type) {
        case VehicleType::Tank:
            return 3;
        case VehicleType::Truck:
            return 5;
        case VehicleType::CoveredTruck:
            return 2;
        case VehicleType::Jeep:
            return 3;
        case VehicleType::Car:
            return 2;
        case VehicleType::Bus:
            return 2;
        case VehicleType::Bike:
            return 2;
        case VehicleType::Boat:
            return 3;
    }
    // A count of at least 1 keeps the range in seatOf valid, because std::clamp needs a low bound
    // that is not above the high one.
    return 1;
}

Seat seatOf(VehicleType type, int index) {
    // For a truck with its five seats, index 7 becomes 4 and -1 becomes 0, so the arrays below are
    // read within their bounds.
    index = std::clamp(index, 0, seatCount(type) - 1);
    switch (type) {
        // The back deck is the hull's top at 1.7, and z -2.6 lies between the turret's back at
        // -1.8 and the hull's end at -3.4. These are positions on the tank itself and do not
        // follow a turned turret.
        case VehicleType::Tank: {
            // The commander at the hatch on the turret, then two riding on the back deck.
            const Seat seats[] = {
                {{0.5f, 2.2f, -0.9f}, true}, {{-0.8f, 1.7f, -2.6f}, false}, {{0.8f, 1.7f, -2.6f}, false}};
            return seats[index];
        }
        case VehicleType::Truck: {
            const Seat seats[] = {{{-0.55f, 1.15f, 2.6f}, true},
                                  {{-0.6f, 1.18f, -0.4f}, false},
                                  {{0.6f, 1.18f, -1.4f}, false},
                                  {{-0.5f, 1.18f, -2.4f}, false},
                                  {{0.5f, 1.18f, -3.0f}, false}};
            return seats[index];
        }
        case VehicleType::CoveredTruck: {
            const Seat seats[] = {{{-0.55f, 1.15f, 2.6f}, true}, {{0.55f, 1.15f, 2.6f}, true}};
            return seats[index];
        }
        case VehicleType::Jeep: {
            const Seat seats[] = {
                {{-0.45f, 0.6f, 0.1f}, true}, {{0.45f, 0.6f, 0.1f}, true}, {{0, 1.22f, -1.3f}, false}};
            return seats[index];
        }
        case VehicleType::Car: {
            const Seat seats[] = {{{-0.4f, 0.3f, 0.05f}, true}, {{0.4f, 0.3f, 0.05f}, true}};
            return seats[index];
        }
        case VehicleType::Bus: {
            // The driver's feet are inside the lower body, while the passenger stands on its top
            // at 1.0 + 0.6 = 1.6, behind the glass.
            const Seat seats[] = {{{-0.7f, 0.9f, 4.6f}, true}, {{0.6f, 1.6f, 1.0f}, false}};
            return seats[index];
        }
        case VehicleType::Bike: {
            const Seat seats[] = {{{0, 0.42f, -0.15f}, true}, {{0, 0.45f, -0.55f}, true}};
            return seats[index];
        }
        case VehicleType::Boat: {
            const Seat seats[] = {
                {{0.3f, 0.71f, -0.1f}, false}, {{-0.5f, 0.71f, -1.6f}, false}, {{0.5f, 0.71f, -2.2f}, false}};
            return seats[index];
        }
    }
    // A value outside the enum gets the default seat: feet at the origin, seated.
    return {};
}

GameObject& buildVehicleModel(Engine& e, const VehicleStyle& style, Transform* parent) {
    ModelBuilder m(e, style.name.empty() ? vehicleTypeName(style.type) : style.name, parent);
    switch (style.type) {
        case VehicleType::Tank:
            tank(m, style);
            break;
        case VehicleType::Truck:
            truck(m, style, false);
            break;
        case VehicleType::CoveredTruck:
            truck(m, style, true);
            break;
        case VehicleType::Jeep:
            jeep(m, style);
            break;
        case VehicleType::Car:
            car(m, style);
            break;
        case VehicleType::Bus:
            bus(m, style);
            break;
        case VehicleType::Bike:
            bike(m, style);
            break;
        case VehicleType::Boat:
            boat(m, style);
            break;
    }
    return m.build();
}

}  // namespace eng::scenery
