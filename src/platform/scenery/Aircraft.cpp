/*
 * Assembles aircraft from boxes, cylinders, spheres and small meshes, and tells where their
 * occupants go. buildAircraft opens a ModelBuilder, hands it to the function for the chosen type
 * and finishes it with build. Parts that move or trail smoke become child objects of the root, and
 * the rotors get a builder of their own. Shapes are placed in the root's space with y up and the
 * nose towards +z. The seat table uses that same space, so moving a cabin floor or a harness means
 * checking the seats too.
 */
#include "platform/scenery/Aircraft.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TrailRenderer.h"
#include "platform/scenery/ModelBuilder.h"
#include "platform/scenery/Spinner.h"

namespace eng::scenery {

using render::SurfaceKind;

namespace {

using render::Color;
using render::ShaderKind;

// Makes a child of the model's root at a local position. It copies the root's layer, so the layer
// has to be set on the root before parts are made.
GameObject& part(ModelBuilder& m, const char* name, Vec3 at) {
    auto& go = m.root().engine().createObject(name, &m.root().transform());
    go.layer = m.root().layer;
    go.transform().setLocalPosition(at);
    return go;
}

// With `on` false no Spinner is added at all, so the part stays as built. The sign of `rate` gives
// the direction of the turn.
void spin(GameObject& go, bool on, Vec3 axis, float rate) {
    if (!on) return;
    go.AddComponent<Spinner>([&](Spinner& s) {
        s.axis = axis;
        s.degreesPerSecond = rate;
    });
}

void helicopter(ModelBuilder& m, const AircraftStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    const auto glass =
        m.surface("Glass", Color{0.2f, 0.28f, 0.34f, 0.5f}, SurfaceKind::Glass, ShaderKind::Transparent);
    // Skids and struts.
    for (float sx : {-1.f, 1.f}) {
        // A skid is 0.1 high and centred at 0.05, so its underside lies at y 0 and the
        // helicopter's origin is at ground level.
        m.box(trim, {0.1f, 0.1f, 4.2f}, {sx * 1.2f, 0.05f, 0.3f}, Solid::No);
        // The 12 degree tilt mirrors with the side: a strut's foot lies near x 1.18, over the skid
        // at 1.2, and its top near 1.02, under the floor.
        for (float z : {-0.7f, 1.3f})
            m.box(trim, {0.08f, 0.8f, 0.08f}, {sx * 1.1f, 0.45f, z}, Solid::No, Quat::euler(0, 0, sx * 12));
    }
    // The cabin: floor, roof, back wall and the engine above; both side doors stand open.
    m.box(body, {2.3f, 0.15f, 3.2f}, {0, 0.88f, 0.3f});
    m.box(body, {2.3f, 0.15f, 3.2f}, {0, 3.02f, 0.3f});
    // The walls are 2.0 high around y 1.95, so they run from 0.95 to 2.95 and just overlap the
    // floor's top at 0.955 and the roof's underside at 2.945. Change one height and the others
    // must follow.
    m.box(body, {2.3f, 2.0f, 0.15f}, {0, 1.95f, -1.25f});
    m.box(body, {1.4f, 0.6f, 2.4f}, {0, 3.4f, -0.2f});
    for (float sx : {-1.f, 1.f}) {
        m.box(body, {0.12f, 2.0f, 0.15f}, {sx * 1.1f, 1.95f, 1.85f}, Solid::No);  // door pillars
        // Ends at z -0.35, and the door pillar begins at 1.775. The doorway between them is where
        // the two standing seats, at z 0.4 and 0.1, look out.
        m.box(body, {0.12f, 2.0f, 0.9f}, {sx * 1.1f, 1.95f, -0.8f});              // the rear of the sides
    }
    // The nose: a glass bubble over a solid chin.
    m.box(body, {2.1f, 0.6f, 1.2f}, {0, 1.2f, 2.45f});
    // The negative pitch leans the top of the glass back towards the cabin.
    m.box(glass, {2.0f, 1.3f, 1.1f}, {0, 2.15f, 2.4f}, Solid::No, Quat::euler(-20, 0, 0));
    // The tail boom, fin and tail rotor.
    m.box(body, {0.5f, 0.5f, 6.0f}, {0, 2.6f, -4.2f});
    m.box(body, {0.15f, 1.4f, 1.0f}, {0, 3.2f, -7.0f});
    // The rotor is its own object because the spinner turns a whole transform; its origin is the
    // axis, and the blades cross there. The blades' underside at 3.775 clears the engine housing,
    // whose top is at 3.7.
    auto& rotor = part(m, "Rotor", {0, 3.8f, -0.2f});
    ModelBuilder r(rotor);
    const auto blade = r.surface("Blades", st.trim, SurfaceKind::Metal);
    r.box(blade, {11.f, 0.05f, 0.35f}, {}, Solid::No);
    r.box(blade, {0.35f, 0.05f, 11.f}, {}, Solid::No);
    r.cylinder(blade, 0.25f, 0.35f, {0, -0.15f, 0});
    r.build();
    spin(rotor, st.spinning, {0, 1, 0}, 900);
    // Set 0.2 to the side so that the blade, whose inner face is at x 0.18, turns clear of the
    // fin's face at 0.075.
    auto& tail = part(m, "TailRotor", {0.2f, 3.2f, -7.2f});
    ModelBuilder tr(tail);
    const auto tb = tr.surface("TailBlades", st.trim, SurfaceKind::Metal);
    tr.box(tb, {0.04f, 1.8f, 0.2f}, {}, Solid::No);
    tr.build();
    // The tail rotor turns about x, across the boom, where the main rotor turns about y.
    spin(tail, st.spinning, {1, 0, 0}, 1400);
}

void drone(ModelBuilder& m, const AircraftStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    m.box(body, {0.45f, 0.16f, 0.45f}, {});
    m.box(trim, {0.14f, 0.14f, 0.14f}, {0, -0.14f, 0.12f}, Solid::No);  // the camera
    int i = 0;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            const Vec3 tip{sx * 0.45f, 0.06f, sz * 0.45f};
            // The arm is centred halfway to the tip and turned onto its diagonal. A box looks the
            // same end for end, so 45 and -45 degrees serve all four corners: sx * sz is 1 for one
            // diagonal and -1 for the other.
            m.box(trim, {0.06f, 0.05f, 0.62f}, tip * 0.5f, Solid::No, Quat::euler(0, sx * sz * 45, 0));
            static const char* kNames[] = {"Rotor0", "Rotor1", "Rotor2", "Rotor3"};
            // The loops visit (-x, -z), (-x, +z), (+x, -z), (+x, +z), so Rotor0 is at the rear on
            // the -x side and Rotor3 at the front on the +x side.
            auto& rotor = part(m, kNames[i++], tip + Vec3{0, 0.05f, 0});
            ModelBuilder r(rotor);
            r.box(r.surface("Blades", Color{0.2f, 0.2f, 0.22f}, SurfaceKind::Metal), {0.42f, 0.01f, 0.05f},
                  {}, Solid::No);
            r.build();
            // The sign product makes rotors on one diagonal turn one way and those on the other
            // diagonal the opposite way, so neighbours counter-rotate.
            spin(rotor, st.spinning, {0, 1, 0}, 1800.f * sx * sz);
        }
}

// A wing of fabric above the pilot: `span` across, in two halves swept back from the nose.
void deltaWing(ModelBuilder& m, ModelBuilder::Surface s, float y) {
    for (float sx : {-1.f, 1.f}) {
        render::Mesh half;
        const Vec3 nose{0, 0, 1.6f}, tip{sx * 5.f, -0.3f, -1.2f}, root{0, 0.1f, -1.4f};
        const Vec3 n = Vec3{0, 1, 0};
        for (Vec3 p : {nose, tip, root}) {
            // The height goes into the vertices themselves, because the mesh is added with an
            // identity matrix.
            half.positions.push_back(p + Vec3{0, y, 0});
            half.normals.push_back(n);
            half.uvs.push_back({p.x, p.z});
        }
        half.indices = {0, 1, 2};
        // Both faces, so it shows from below and above.
        half.positions.insert(half.positions.end(), half.positions.begin(), half.positions.begin() + 3);
        // The underside needs vertices of its own: a vertex carries one normal, and these point
        // down.
        for (int k = 0; k < 3; ++k) {
            half.normals.push_back(n * -1.f);
            half.uvs.push_back(half.uvs[static_cast<size_t>(k)]);
        }
        const Vec3 a = half.positions[0], b = half.positions[1], c = half.positions[2];
        // Mirroring by sx reverses the winding, so it is measured. For sx = 1 the cross product's
        // y is 15, and 0, 1, 2 already faces up; for sx = -1 it is -15, and the order is swapped.
        // The second triangle runs the other way round to face down.
        if (cross(b - a, c - a).y > 0)
            half.indices = {0, 1, 2, 3, 5, 4};
        else
            half.indices = {0, 2, 1, 3, 4, 5};
        m.mesh(s, half, render::Mat4::identity());
    }
}

void glider(ModelBuilder& m, const AircraftStyle& st) {
    const auto wing = m.surface("Wing", st.wing, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    deltaWing(m, wing, 2.9f);
    // Runs from z 1.6 to -1.4, exactly the nose and root of the wing, so both must change
    // together.
    m.box(trim, {0.06f, 0.06f, 3.0f}, {0, 2.95f, 0.1f}, Solid::No);  // keel
    // The control frame the pilot holds.
    for (float sx : {-1.f, 1.f})
        m.box(trim, {0.04f, 1.6f, 0.04f}, {sx * 0.5f, 2.1f, 0.3f}, Solid::No, Quat::euler(0, 0, sx * 18));
    // The uprights' lower ends come down to 2.1 - 0.8 * cos(18), about y 1.34, which is where this
    // bar lies.
    m.box(trim, {1.2f, 0.04f, 0.04f}, {0, 1.35f, 0.3f}, Solid::No);
}

void paraglider(ModelBuilder& m, const AircraftStyle& st) {
    const auto wing = m.surface("Canopy", st.wing, SurfaceKind::Cloth);
    const auto trim = m.surface("Lines", Color{0.85f, 0.85f, 0.85f}, SurfaceKind::Plain);
    constexpr int kCells = 9;
    constexpr float kRadius = 5.5f, kArc = 110.f, kHeight = 7.5f;
    for (int i = 0; i < kCells; ++i) {
        // The middle of cell i on the arc, measured from straight up: i = 0 gives -48.9 degrees, i
        // = 4 gives 0 and i = 8 gives 48.9.
        const float a = (-kArc / 2 + kArc * (static_cast<float>(i) + 0.5f) / kCells) * kDeg2Rad;
        // The arc's centre is at y 2, kRadius below the crown at 7.5. The outermost cells land
        // near x 4.14 and y 5.62. Neighbours are about 1.17 apart, so boxes 1.25 wide overlap and
        // leave no gap.
        const Vec3 at{std::sin(a) * kRadius, kHeight - kRadius + std::cos(a) * kRadius, 0};
        m.box(wing, {1.25f, 0.25f, 2.4f}, at, Solid::No, Quat::euler(0, 0, -a * kRad2Deg));
    }
    // Takes cells 0, 2, 4, 6 and 8. An odd kCells is what puts a line on both outer cells and on
    // the middle one. The angle must match the loop above, or the lines miss the canopy.
    for (int i = 0; i < kCells; i += 2) {
        const float a = (-kArc / 2 + kArc * (static_cast<float>(i) + 0.5f) / kCells) * kDeg2Rad;
        const Vec3 top{std::sin(a) * kRadius, kHeight - kRadius + std::cos(a) * kRadius - 0.1f, 0};
        const Vec3 harness{0, 1.5f, 0};
        const Vec3 d = top - harness;
        // The box's length lies along z, so it is turned to look along the line. The lines have no
        // z part, which makes z a valid up direction for them; y would be parallel to the middle
        // line, which runs straight up for 5.9.
        m.box(trim, {0.02f, 0.02f, d.magnitude()}, (top + harness) * 0.5f, Solid::No,
              Quat::lookRotation(d.normalized(), {0, 0, 1}));
    }
}

void missile(ModelBuilder& m, const AircraftStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    const auto glow = m.surface("Exhaust", Color{1.f, 0.7f, 0.3f}, SurfaceKind::Plain, ShaderKind::Additive);
    const Quat along = Quat::euler(90, 0, 0);  // a cylinder's axis along z
    m.cylinder(body, 0.3f, 4.0f, {}, along, Solid::No, 14);
    // The body ends at z 2, so a nose 1.0 long centred at 2.5 continues it to 3.
    m.cylinder(trim, 0.3f, 1.0f, {0, 0, 2.5f}, along, Solid::No, 14, 0.f);
    // Fins at 45, 135, 225 and 315 degrees. Offset and box get the same rotation, so a fin points
    // straight out; it spans 0.1 to 1.0 from the axis, its inner end buried in the 0.3 hull.
    for (int i = 0; i < 4; ++i)
        m.box(trim, {0.05f, 0.9f, 0.8f},
              Quat::euler(0, 0, 45.f + 90.f * static_cast<float>(i)) * Vec3{0, 0.55f, -1.6f}, Solid::No,
              Quat::euler(0, 0, 45.f + 90.f * static_cast<float>(i)));
    m.sphere(glow, 0.35f, {0, 0, -2.15f}, {1, 1, 1.6f});
    // One box from z -2 to 3 stands for body and nose. The fins reach well beyond its half-width
    // of 0.35.
    m.collider({0.7f, 0.7f, 5.0f}, {0, 0, 0.5f});
    // The trail sits on a child behind the tail at z -2, so the smoke starts at the exhaust
    // instead of the missile's centre.
    auto& smoke = part(m, "Smoke", {0, 0, -2.3f});
    smoke.AddComponent<render::TrailRenderer>([](render::TrailRenderer& t) {
        t.time = 2.5f;
        t.minVertexDistance = 0.8f;
        t.startWidth = 0.7f;
        t.endWidth = 2.4f;
        t.startColor = Color{0.9f, 0.9f, 0.88f, 0.8f};
        t.endColor = Color{0.8f, 0.8f, 0.8f, 0.f};
    });
}

void jet(ModelBuilder& m, const AircraftStyle& st) {
    const auto body = m.surface("Body", st.body, SurfaceKind::Paint);
    const auto trim = m.surface("Trim", st.trim, SurfaceKind::Metal);
    const auto glass =
        m.surface("Glass", Color{0.15f, 0.2f, 0.28f, 0.6f}, SurfaceKind::Glass, ShaderKind::Transparent);
    const Quat along = Quat::euler(90, 0, 0);
    m.cylinder(body, 0.9f, 12.f, {0, 1.9f, 0}, along, Solid::Yes, 14);
    // Starts at z 6, where the fuselage ends, and runs to 8.5; lengthening one means moving the
    // other.
    m.cylinder(body, 0.9f, 2.5f, {0, 1.9f, 7.25f}, along, Solid::No, 14, 0.f);
    m.box(glass, {0.9f, 0.6f, 2.2f}, {0, 2.8f, 4.2f}, Solid::No);
    // A single box through the fuselage forms both wings.
    m.box(body, {11.f, 0.2f, 3.2f}, {0, 1.8f, -0.5f});  // wings
    m.box(body, {4.6f, 0.15f, 1.6f}, {0, 2.0f, -5.2f}, Solid::No);
    m.box(body, {0.15f, 2.2f, 1.8f}, {0, 3.1f, -5.3f});  // fin
    // The middle leg goes forward under the nose and the outer two stand behind it. The exact
    // comparison with 0 holds because x takes the literals listed. Legs 1.0 high put the wheels'
    // level at y 0, and the front one meets the fuselage's underside at y 1.
    for (float x : {-1.4f, 0.f, 1.4f})
        m.box(trim, {0.12f, 1.0f, 0.12f}, {x, 0.5f, x == 0 ? 4.5f : -0.5f}, Solid::No);
}

}  // namespace

// There is no default case, so a compiler that warns about switches can point out a newly added
// type. The last return serves values outside the enum.
const char* aircraftTypeName(AircraftType type) {
    switch (type) {
        case AircraftType::Helicopter:
            return "Helicopter";
        case AircraftType::Drone:
            return "Drone";
        case AircraftType::Glider:
            return "Glider";
        case AircraftType::Paraglider:
            return "Paraglider";
        case AircraftType::Missile:
            return "Missile";
        case AircraftType::Jet:
            return "Jet";
    }
    return "Aircraft";
}

// buildAircraft takes the colours in the style as they stand and does not consult this table.
render::Color defaultAircraftColor(AircraftType type) {
    switch (type) {
        case AircraftType::Helicopter:
            return {0.22f, 0.26f, 0.22f};
        case AircraftType::Drone:
            return {0.2f, 0.2f, 0.22f};
        case AircraftType::Glider:
        case AircraftType::Paraglider:
            return {0.15f, 0.15f, 0.15f};
        case AircraftType::Missile:
            return {0.85f, 0.85f, 0.82f};
        case AircraftType::Jet:
            return {0.55f, 0.58f, 0.6f};
    }
    return {0.5f, 0.5f, 0.5f};
}

// Has to agree with aircraftSeat, which does not reject an index beyond this count.
int aircraftSeatCount(AircraftType type) {
    switch (type) {
        case AircraftType::Helicopter:
            return 3;
        case AircraftType::Glider:
        case AircraftType::Paraglider:
            return 1;
        default:
            return 0;
    }
}

// Positions are in the model's local space. The helicopter's seats are at y 0.96, just above the
// cabin floor's top at 0.955.
Seat aircraftSeat(AircraftType type, int index) {
    switch (type) {
        case AircraftType::Helicopter: {
            // The pilot up front, then two standing in the open doorway.
            const Seat seats[] = {
                {{-0.45f, 0.96f, 1.3f}, true}, {{0.5f, 0.96f, 0.4f}, false}, {{-0.5f, 0.96f, 0.1f}, false}};
            // An index out of range is clamped: -1 gives the pilot and 7 the last seat.
            return seats[std::clamp(index, 0, 2)];
        }
        case AircraftType::Glider:
        case AircraftType::Paraglider:
            // The index is ignored. The pilot is at the origin, and the control bar at y 1.35 and
            // the harness point at 1.5 are placed above it.
            return {{0, 0, 0}, false};
        default:
            return {};
    }
}

GameObject& buildAircraft(Engine& e, const AircraftStyle& style, Transform* parent) {
    ModelBuilder m(e, style.name.empty() ? aircraftTypeName(style.type) : style.name, parent);
    // Comes before the type's function so that it is in force when the first shape is added.
    if (!style.solid) m.drawOnly();
    switch (style.type) {
        case AircraftType::Helicopter:
            helicopter(m, style);
            break;
        case AircraftType::Drone:
            drone(m, style);
            break;
        case AircraftType::Glider:
            glider(m, style);
            break;
        case AircraftType::Paraglider:
            paraglider(m, style);
            break;
        case AircraftType::Missile:
            missile(m, style);
            break;
        case AircraftType::Jet:
            jet(m, style);
            break;
    }
    // Rotor builders have finished inside the type's function by now; this completes the root's
    // own shapes.
    return m.build();
}

}  // namespace eng::scenery
