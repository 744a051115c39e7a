/*
 * Checks generated geometry, from single primitives up to whole people, vehicles, buildings and
 * trees. The Primitive suite puts each generator through one shared check of bounds, normals,
 * winding and, for closed shapes, watertight edges. The Builders tests make a hierarchy in an
 * engine, look up its parts by name path and measure positions or the joined world bounds of its
 * meshes. Those names and paths are therefore part of what the builders must keep: renaming a part
 * breaks the lookups.
 */
#include "platform/render/Meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

using namespace eng;
using namespace eng::render;

namespace {

void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Directed edges between welded positions: in a closed mesh wound consistently every edge a->b
// is matched by exactly one b->a.
using Key = std::tuple<long, long, long>;
// Rounds to a grid of 1/10000, so vertices doubled at one spot for separate normals or uvs share a
// key: 0.50001 and 0.5 both give 5000.
Key weld(Vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// One row of the suite. closed switches on the outward and edge checks, which hold for a convex
// solid; a flat sheet has a rim with nothing on the other side.
struct PrimitiveCase {
    const char* name;
    // A function rather than a finished mesh, so the mesh is built inside the running test and not
    // while the cases are being registered.
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 boundsMin, boundsMax;
    bool closed;
};

class Primitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitive, BoundsNormalsAndWinding) {
    const PrimitiveCase& c = GetParam();
    auto m = c.make();
    ASSERT_GT(m->triangleCount(), 0u);
    // Positions, normals and uvs run in parallel, one entry per vertex; the loops below use one
    // index for positions and normals alike.
    ASSERT_EQ(m->normals.size(), m->positions.size());
    ASSERT_EQ(m->uvs.size(), m->positions.size());
    Bounds b = m->bounds();
    expectNear(b.min, c.boundsMin, 1e-4f, "min");
    expectNear(b.max, c.boundsMax, 1e-4f, "max");
    for (Vec3 n : m->normals) EXPECT_NEAR(n.magnitude(), 1.f, 1e-4f);

    std::map<std::pair<Key, Key>, int> edges;
    Vec3 centre = b.center();
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        uint32_t i[3] = {m->indices[t], m->indices[t + 1], m->indices[t + 2]};
        Vec3 p[3] = {m->positions[i[0]], m->positions[i[1]], m->positions[i[2]]};
        // The cross product's length is twice the triangle's area, so zero means a collapsed
        // triangle, which has no direction to test.
        Vec3 face = cross(p[1] - p[0], p[2] - p[0]);
        ASSERT_GT(face.magnitude(), 0.f) << "degenerate triangle " << t / 3;
        // Front faces (clockwise as seen) have the cross product along their normals...
        for (int k = 0; k < 3; ++k) EXPECT_GT(dot(face, m->normals[i[k]]), 0.f) << "triangle " << t / 3;
        // ...and on a closed convex shape those point away from the middle.
        if (c.closed) {
            // From the middle of the bounds to the triangle's centroid is an outward direction on
            // a convex solid, so a negative product means the face looks inwards.
            EXPECT_GT(dot(face, (p[0] + p[1] + p[2]) / 3.f - centre), 0.f) << "triangle " << t / 3;
        }
        // The modulo closes the loop, giving edges 0-1, 1-2 and 2-0 in winding order.
        for (int k = 0; k < 3; ++k) ++edges[{weld(p[k]), weld(p[(k + 1) % 3])}];
    }
    if (c.closed) {
        // Neighbouring triangles run along their common edge in opposite directions. One flipped
        // triangle would show up as the same directed edge counted twice and its reverse missing;
        // a hole shows as a missing reverse alone.
        for (const auto& [e, n] : edges) {
            auto back = edges.find({e.second, e.first});
            ASSERT_NE(back, edges.end()) << "open edge";
            EXPECT_EQ(n, 1) << "edge used twice the same way";
            EXPECT_EQ(back->second, 1);
        }
    }
}

// Expected bounds are half the asked sizes: box({2, 4, 6}) reaches 1, 2 and 3 from the origin. The
// round shapes use 12, 16 or 24 segments, all multiples of four, so vertices can fall on both the
// x and z axes and the bounds reach the full radius.
INSTANTIATE_TEST_SUITE_P(
    Meshes, Primitive,
    ::testing::Values(
        PrimitiveCase{"box",
                      [] {
                          return meshes::box({2, 4, 6});
                      },
                      {-1, -2, -3},
                      {1, 2, 3},
                      true},
        PrimitiveCase{"cylinder",
                      [] { return meshes::cylinder(0.5f, 2, 16); },
                      {-0.5f, -1, -0.5f},
                      {0.5f, 1, 0.5f},
                      true},
        PrimitiveCase{
            "cone", [] { return meshes::cylinder(1, 3, 12, 0); }, {-1, -1.5f, -1}, {1, 1.5f, 1}, true},
        PrimitiveCase{"capsule",
                      [] { return meshes::capsule(0.5f, 2, 16); },
                      {-0.5f, -1, -0.5f},
                      {0.5f, 1, 0.5f},
                      true},
        PrimitiveCase{"sphere",
                      [] { return meshes::sphere(1.5f, 24, 16); },
                      {-1.5f, -1.5f, -1.5f},
                      {1.5f, 1.5f, 1.5f},
                      true},
        PrimitiveCase{"plane", [] { return meshes::plane(10, 4, 5, 2); }, {-5, 0, -2}, {5, 0, 2}, false},
        PrimitiveCase{"quad", [] { return meshes::quad(2, 1); }, {-1, -0.5f, 0}, {1, 0.5f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The quad's normal points to -z, towards a camera that looks along +z.
TEST(Meshes, PlaneFacesUpAndQuadFacesTheCamera) {
    auto plane = meshes::plane(1, 1);
    auto quad = meshes::quad(1, 1);
    for (Vec3 n : plane->normals) expectNear(n, {0, 1, 0}, 1e-6f, "plane");
    for (Vec3 n : quad->normals) expectNear(n, {0, 0, -1}, 1e-6f, "quad");
}

TEST(Meshes, AppendWithAMirrorKeepsTrianglesFacingOut) {
    Mesh m;
    // The right-hand matrix applies first: the box moves to x = 3 and the mirror then takes it to
    // x = -3. A mirror also reverses the winding, so append has to swap the vertex order or the
    // triangles would face inwards.
    m.append(*meshes::box({1, 1, 1}), Mat4::scaling({-1, 1, 1}) * Mat4::translation({3, 0, 0}));
    expectNear(m.bounds().center(), {-3, 0, 0}, 1e-5f, "moved");
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             c = m.positions[m.indices[t + 2]];
        EXPECT_GT(dot(cross(b - a, c - a), m.normals[m.indices[t]]), 0.f);
        // The first check ties the winding to the stored normal; this one ties it to the box's
        // real centre, which catches normals and winding being wrong together.
        EXPECT_GT(dot(cross(b - a, c - a), (a + b + c) / 3.f - Vec3{-3, 0, 0}), 0.f);
    }
}

class Builders : public ::testing::Test {
  protected:
    void SetUp() override { engine.makeCurrent(); }
    // Box around every mesh of a hierarchy, in world space.
    static Bounds hierarchyBounds(GameObject& root) {
        std::vector<MeshRenderer*> rs;
        root.GetComponentsInChildren(rs, true);
        // Starts out empty rather than as a point at the origin, so the first mesh alone sets the
        // box.
        Bounds b;
        for (auto* r : rs) b.encapsulate(r->bounds());
        return b;
    }
    Engine engine;
};

TEST_F(Builders, PersonStandsOnItsFeetAtItsHeightWithLimbsPivotingAtTheJoints) {
    // Two heights show that proportions scale. Tolerances are fractions of the height: at 1.8 the
    // feet may be off by 0.018 and the top by 0.036.
    for (float height : {1.8f, 1.5f}) {
        PersonLook look;
        look.height = height;
        look.headgear = Headgear::Hair;
        GameObject& p = buildPerson(engine, look);
        // Moved away from the origin so that the side test below, against x = 5, can pass only
        // with world positions.
        p.transform().setPosition({5, 0, 0});
        Bounds b = hierarchyBounds(p);
        EXPECT_NEAR(b.min.y, 0.f, 0.01f * height);
        EXPECT_NEAR(b.max.y, height, 0.02f * height);
        for (const char* part :
             {"Pelvis", "Pelvis/Spine/Torso", "Pelvis/Spine/Neck/Head", "Pelvis/Spine/Neck/Head/Hair",
              "Pelvis/Spine/LeftArm/LeftForearm/LeftHand", "Pelvis/Spine/RightArm", "Pelvis/LeftLeg/LeftShin",
              "Pelvis/RightLeg/RightShin/RightBoot", "Pelvis/Spine/Weapon"})
            EXPECT_NE(p.transform().find(part), nullptr) << part;
        // Left is -x: the left arm hangs on the -x side of the body.
        EXPECT_LT(p.transform().find("Pelvis/Spine/LeftArm")->position().x, 5.f);
        // Turning an arm half a turn about its shoulder raises the hand above the head; bending the
        // elbow moves the hand but not the elbow.
        Transform* arm = p.transform().find("Pelvis/Spine/RightArm");
        Transform* fore = arm->find("RightForearm");
        Transform* hand = fore->find("RightHand");
        EXPECT_LT(hand->position().y, 1.0f * height);
        arm->setLocalEulerAngles({180, 0, 0});
        EXPECT_GT(hand->position().y, height);
        // Both are read with the arm already raised, so the forearm's turn is the one thing that
        // changes between them and the comparison.
        const Vec3 elbow = fore->position(), before = hand->position();
        fore->setLocalEulerAngles({90, 0, 0});
        // Exact equality holds because the forearm turns about its own origin, which is the elbow.
        EXPECT_EQ(fore->position(), elbow);
        EXPECT_GT(distance(hand->position(), before), 0.2f * height);
        // The legs carry the feet: turning the pelvis joint's leg lifts its boot.
        Transform* boot = p.transform().find("Pelvis/LeftLeg/LeftShin/LeftBoot");
        const float footY = boot->position().y;
        // Turning by 80 degrees leaves cos 80, about 0.17, of the hanging length, so a foot
        // straight below the hip rises by about 0.83 of its distance to it.
        p.transform().find("Pelvis/LeftLeg")->setLocalEulerAngles({-80, 0, 0});
        EXPECT_GT(boot->position().y, footY + 0.3f * height);
    }
}

TEST_F(Builders, PeopleWearWhatTheirLookSays) {
    struct Case {
        Headgear gear;
        const char* part;
        bool vest, armed;
    } cases[] = {{Headgear::Helmet, "Helmet", true, true},
                 {Headgear::Cap, "Cap", false, false},
                 {Headgear::Beanie, "Beanie", true, false},
                 {Headgear::Hood, "Hood", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        PersonLook look;
        look.headgear = c.gear;
        look.headwear = {0.9f, 0.1f, 0.1f};
        // An alpha of zero in the look's vest colour stands for no vest at all, and no Vest part
        // is built.
        look.vest = c.vest ? Color{0.1f, 0.1f, 0.1f} : Color{0, 0, 0, 0};
        look.armed = c.armed;
        GameObject& p = buildPerson(engine, look);
        Transform* gear = p.transform().find(std::string("Pelvis/Spine/Neck/Head/") + c.part);
        ASSERT_NE(gear, nullptr);
        EXPECT_EQ(gear->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color(),
                  Color(0.9f, 0.1f, 0.1f));
        // Headgear takes the place of hair; the two are never on the head together in these cases.
        EXPECT_EQ(p.transform().find("Pelvis/Spine/Neck/Head/Hair"), nullptr);
        EXPECT_EQ(p.transform().find("Pelvis/Spine/Vest") != nullptr, c.vest);
        EXPECT_EQ(p.transform().find("Pelvis/Spine/Weapon/Rifle") != nullptr, c.armed);
        // Headgear sits on the head, not above the figure's height.
        EXPECT_LT(hierarchyBounds(p).max.y, 1.8f * 1.03f);
    }
}

TEST_F(Builders, VehiclesSitOnTheGroundAndFaceForward) {
    for (VehicleKind k : {VehicleKind::Car, VehicleKind::Truck, VehicleKind::Jeep}) {
        VehicleLook look;
        look.kind = k;
        GameObject& v = buildVehicle(engine, look);
        Bounds b = hierarchyBounds(v);
        EXPECT_NEAR(b.min.y, 0.f, 0.01f) << int(k);
        EXPECT_GT(b.size().z, b.size().x * 1.5f) << "longer along +z";
        int wheels = 0;
        // Looks at direct children alone, so wheels have to hang straight from the vehicle's root
        // to be counted.
        for (int i = 0; i < v.transform().childCount(); ++i)
            if (v.transform().child(i)->gameObject().name.starts_with("Wheel")) ++wheels;
        EXPECT_EQ(wheels, k == VehicleKind::Truck ? 6 : 4);
        ASSERT_NE(v.transform().find("Windscreen"), nullptr);
        // The windscreen is at the front.
        EXPECT_GT(v.transform().find("Windscreen")->position().z, 0.f);
    }
}

TEST_F(Builders, BuildingHasWindowsOnEveryFacadeAndTheDoorAtTheFront) {
    BuildingLook look;
    look.width = 12;
    look.depth = 8;
    look.floors = 3;
    GameObject& bld = buildBuilding(engine, look);
    // The building stays at the origin, which lets its world bounds be compared with plain half
    // sizes: walls at x = 6 and -6 for a width of 12, at z = 4 and -4 for a depth of 8.
    Bounds all = hierarchyBounds(bld);
    EXPECT_NEAR(all.max.y, 9.3f, 1e-3f);
    // All panes sit in one mesh, so a single renderer's bounds must stick out past all four walls.
    auto* windows = bld.transform().find("Windows")->gameObject().GetComponent<MeshRenderer>();
    Bounds w = windows->bounds();
    // Panes stand just off all four walls.
    EXPECT_LT(w.min.x, -6.f);
    EXPECT_GT(w.max.x, 6.f);
    EXPECT_LT(w.min.z, -4.f);
    EXPECT_GT(w.max.z, 4.f);
    EXPECT_LT(bld.transform().find("Door")->position().z, -4.f);
    // Each pane faces out of the wall it is on.
    const Mesh& m = *windows->mesh();
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 p = m.positions[i];
        // Picks the wall from the vertex itself: panes on the side walls are the ones beyond 6 in
        // x, and the rest belong to the front or back by the sign of z. A vertex at (6.02, 4, 1)
        // expects the normal (1, 0, 0).
        Vec3 out = std::fabs(p.x) > 6.f ? Vec3{p.x > 0 ? 1.f : -1.f, 0, 0} : Vec3{0, 0, p.z > 0 ? 1.f : -1.f};
        EXPECT_GT(dot(m.normals[i], out), 0.99f);
    }
}

TEST_F(Builders, PartsGetTheirOwnMaterialsInTheAskedColours) {
    PersonLook look;
    look.shirt = {1, 0, 0};
    look.trousers = {0, 0, 1};
    GameObject& p = buildPerson(engine, look);
    auto* torso = p.transform().find("Pelvis/Spine/Torso")->gameObject().GetComponent<MeshRenderer>();
    auto* leg = p.transform().find("Pelvis/LeftLeg")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(torso->sharedMaterial()->color(), Color(1, 0, 0));
    EXPECT_EQ(leg->sharedMaterial()->color(), Color(0, 0, 1));
    // Compares pointers: torso and arm may look the same, but recolouring one part must not
    // recolour the other.
    EXPECT_NE(torso->sharedMaterial(), p.transform()
                                           .find("Pelvis/Spine/LeftArm")
                                           ->gameObject()
                                           .GetComponent<MeshRenderer>()
                                           ->sharedMaterial());
}

TEST_F(Builders, SetLayerRecursivelyReachesEveryPart) {
    GameObject& t = buildTree(engine);
    setLayerRecursively(t, 9);
    std::vector<MeshRenderer*> rs;
    t.GetComponentsInChildren(rs, true);
    // Pins the number of parts as well; with an empty list the loop below would pass without
    // testing anything.
    ASSERT_EQ(rs.size(), 4u);
    for (auto* r : rs) EXPECT_EQ(r->gameObject().layer, 9);
}

}  // namespace
