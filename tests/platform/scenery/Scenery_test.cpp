// The scenery kit as a player meets it through the physics world: where people stand on it (roofs,
// platforms, container tops, bridge decks, wall walks, seats), what stops a shot (walls, parapets,
// railings, bodies, water) and what does not (glass, fence wire, fabric, open doorways), and that
// the terrain's surface is where its collider is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/scenery/Aircraft.h"
#include "platform/scenery/Barriers.h"
#include "platform/scenery/Bridge.h"
#include "platform/scenery/Castle.h"
#include "platform/scenery/ModelBuilder.h"
#include "platform/scenery/RoofBuilding.h"
#include "platform/scenery/ShippingContainer.h"
#include "platform/scenery/Spinner.h"
#include "platform/scenery/Terrain.h"
#include "platform/scenery/Vehicles.h"
#include "platform/scenery/WatchTower.h"
#include "platform/scenery/Water.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
using namespace eng::scenery;

GameObject& vehicle(Engine& e, VehicleType t) {
    VehicleStyle v;
    v.type = t;
    return buildVehicleModel(e, v);
}
// With `solid` false the aircraft is drawn but has no colliders.
GameObject& aircraft(Engine& e, AircraftType t, bool solid = true) {
    AircraftStyle a;
    a.type = t;
    a.solid = solid;
    return buildAircraft(e, a);
}
GameObject& barrier(Engine& e, BarrierType t, float length = 10) {
    BarrierLook b;
    b.type = t;
    b.length = length;
    return buildBarrier(e, b);
}

class Scenery : public testsupport::EngineFixture {
  protected:
    // The height of the first surface straight down from (x, from, z); nullopt for none.
    std::optional<float> surface(float x, float z, float from = 60) {
        // The ray ends 5 below y = 0 whatever height it starts from: from 60 it is 65 long, and
        // from 2.5 it is 7.5 long.
        auto h = physics::Physics::Raycast({x, from, z}, {0, -1, 0}, from + 5);
        if (!h) return std::nullopt;
        return h->point.y;
    }
    // Whether a ray from `a` to `b` hits anything.
    bool blocked(Vec3 a, Vec3 b) { return physics::Physics::Linecast(a, b).has_value(); }
};

// Every place the kit says people stand, for each model that has one.
struct Standing {
    // Becomes the test's name suffix, so it must be unique and hold only characters that
    // GoogleTest takes in a name.
    const char* name;
    std::function<GameObject&(Engine&)> build;
    Vec3 at;          // a point on the surface, in the model's space
    float expected;   // the height people stand at there
    float from = 60;  // where to look down from (inside a cabin, under its roof)
};

class SceneryStanding : public Scenery, public ::testing::WithParamInterface<Standing> {};

TEST_P(SceneryStanding, PeopleStandWhereTheKitSays) {
    const Standing& c = GetParam();
    // The model stays at the origin, so a point in its own space is also a point in the world.
    // Only x and z of `at` are used; the height is what the test finds out.
    c.build(e);
    // A frame runs between building and asking, so that the model's colliders are in the physics
    // world when the ray is cast.
    frame();
    auto y = surface(c.at.x, c.at.z, c.from);
    // Asserted, since the next line reads the value and an empty optional has none.
    ASSERT_TRUE(y.has_value()) << c.name;
    EXPECT_NEAR(*y, c.expected, 0.05f) << c.name;
}

// One look serves both the model and roofHeight, so the expected height can't drift from the
// building that is tested.
RoofBuildingLook office() {
    RoofBuildingLook b;
    b.width = 14;
    b.depth = 12;
    b.floors = 4;
    return b;
}

// Where the kit has a function or constant for a height, the expected value comes from it, so the
// case checks that the colliders agree with what callers are told. The others follow from the
// numbers in the look, such as 9 for a tower of height 9.
INSTANTIATE_TEST_SUITE_P(
    Kit, SceneryStanding,
    ::testing::Values(Standing{"RoofNearTheFront",
                               [](Engine& e) -> GameObject& { return buildRoofBuilding(e, office()); },
                               {2, 0, -4.6f},
                               roofHeight(office())},
                      Standing{"WatchTowerPlatform",
                               [](Engine& e) -> GameObject& {
                                   WatchTowerLook w;
                                   w.height = 9;
                                   // The ray starts at 60, so a roof would be the first thing it
                                   // met, not the platform.
                                   w.roof = false;
                                   return buildWatchTower(e, w);
                               },
                               {0.5f, 0, -1},
                               9},
                      Standing{"ContainerTop",
                               [](Engine& e) -> GameObject& { return buildContainer(e, {}); },
                               {0, 0, 2},
                               kContainerHeight},
                      Standing{"BridgeDeck",
                               [](Engine& e) -> GameObject& {
                                   BridgeLook b;
                                   b.deckHeight = 4;
                                   return buildBridge(e, b);
                               },
                               {0, 0, 5},
                               4},
                      Standing{"HalfWayUpABridgeRamp",
                               [](Engine& e) -> GameObject& {
                                   // The span of 40 ends 20 from the middle and the ramp runs 12
                                   // further, from z = 20 to 32. Its midpoint is z = 26, where the
                                   // surface is at half of the deck's 4, so 2.
                                   BridgeLook b;
                                   b.deckHeight = 4;
                                   b.span = 40;
                                   b.rampLength = 12;
                                   return buildBridge(e, b);
                               },
                               {0, 0, 26},
                               2},
                      Standing{"CastleWallWalk",
                               [](Engine& e) -> GameObject& { return buildCastle(e, {}); },
                               {0, 0, 15},
                               castleWalkHeight({})},
                      Standing{"TruckBed",
                               [](Engine& e) -> GameObject& { return vehicle(e, VehicleType::Truck); },
                               {0.6f, 0, -1.4f},
                               seatOf(VehicleType::Truck, 2).feet.y},
                      Standing{"TankRearDeck",
                               [](Engine& e) -> GameObject& { return vehicle(e, VehicleType::Tank); },
                               {0.8f, 0, -2.6f},
                               seatOf(VehicleType::Tank, 1).feet.y},
                      Standing{"BoatDeck",
                               [](Engine& e) -> GameObject& { return vehicle(e, VehicleType::Boat); },
                               {-0.5f, 0, -1.6f},
                               0.7f},
                      Standing{"HelicopterCabinFloor",
                               [](Engine& e) -> GameObject& { return aircraft(e, AircraftType::Helicopter); },
                               {0.5f, 0, 0.4f},
                               aircraftSeat(AircraftType::Helicopter, 1).feet.y,
                               2.5f}),
    [](const ::testing::TestParamInfo<Standing>& info) { return std::string(info.param.name); });

// Shots: what is solid at the height a bullet meets it, and what lets it through.
TEST_F(Scenery, ParapetsAndRailingsCoverTheLegsAndLeaveTheChestOpen) {
    const RoofBuildingLook b = office();
    buildRoofBuilding(e, b);
    WatchTowerLook w;
    w.height = 8;
    w.roof = false;
    auto& tower = buildWatchTower(e, w);
    // Moved 40 along x, so the rays at x = 2 meet only the building and those at x = 40 only the
    // tower.
    tower.transform().setPosition({40, 0, 0});
    frame();
    // The heights below are measured from where people stand: 0.5 above the roof is the knee and
    // 1.3 the chest.
    const float roof = roofHeight(b);
    // Through the front parapet (its -z side) toward someone a metre behind it.
    EXPECT_TRUE(blocked({2, roof + 0.5f, -20}, {2, roof + 0.5f, -4.8f})) << "the parapet at knee height";
    EXPECT_FALSE(blocked({2, roof + 1.3f, -20}, {2, roof + 1.3f, -4.8f})) << "the chest shows above it";
    // The platform is at 8, so this ray passes 0.5 above it and the next one 1.4 above it.
    EXPECT_TRUE(blocked({40, 8.5f, -20}, {40, 8.5f, -1})) << "the railing's boards";
    EXPECT_FALSE(blocked({40, 9.4f, -20}, {40, 9.4f, -1})) << "open above the railing";
}

TEST_F(Scenery, GlassWireFabricAndOpenDoorsLetShotsThroughWhereBodiesAndWallsDoNot) {
    // The ends are world positions, with each model left at the origin. Where a ray ends matters
    // as much as where it starts: those at the car stop at x = 0, inside it, and so cross one side
    // only, while the one through the helicopter's doors goes from x = -5 to 5 and must find both
    // sides open.
    struct Case {
        const char* what;
        std::function<GameObject&(Engine&)> build;
        Vec3 from, to;
        bool stops;
    } cases[] = {
        {"a car's side window",
         [](Engine& en) -> GameObject& { return vehicle(en, VehicleType::Car); },
         {-5, 1.2f, -0.2f},
         {0, 1.2f, -0.2f},
         false},
        {"a car's door",
         [](Engine& en) -> GameObject& { return vehicle(en, VehicleType::Car); },
         {-5, 0.7f, -0.2f},
         {0, 0.7f, -0.2f},
         true},
        {"a truck's windscreen",
         [](Engine& en) -> GameObject& { return vehicle(en, VehicleType::Truck); },
         {-0.55f, 2.4f, 10},
         {-0.55f, 2.4f, 2.6f},
         false},
        {"the helicopter's open doors",
         [](Engine& en) -> GameObject& { return aircraft(en, AircraftType::Helicopter); },
         {-5, 2, 0.4f},
         {5, 2, 0.4f},
         false},
        {"the helicopter's floor",
         [](Engine& en) -> GameObject& { return aircraft(en, AircraftType::Helicopter); },
         {0, 5, 0.4f},
         {0, 0.3f, 0.4f},
         true},
        {"a paraglider's canopy",
         [](Engine& en) -> GameObject& { return aircraft(en, AircraftType::Paraglider); },
         {0, 20, 0},
         {0, 1, 0},
         false},
        {"a fence's wire between posts",
         [](Engine& en) -> GameObject& { return barrier(en, BarrierType::Fence, 9); },
         {0, 1.2f, -5},
         {0, 1.2f, 5},
         false},
        {"a wall",
         [](Engine& en) -> GameObject& { return barrier(en, BarrierType::Wall); },
         {1, 1.2f, -5},
         {1, 1.2f, 5},
         true},
        {"sandbags at the knee",
         [](Engine& en) -> GameObject& { return barrier(en, BarrierType::Sandbags, 3); },
         {0, 0.5f, -5},
         {0, 0.5f, 5},
         true},
        {"water's surface",
         [](Engine& en) -> GameObject& { return buildWater(en, {}); },
         {0, 5, 0},
         {0, kWaterLevel / 2, 0},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& model = c.build(e);
        frame();
        EXPECT_EQ(blocked(c.from, c.to), c.stops);
        // All models are built at the same place, so one left standing could stop the next case's
        // ray. The frame after it lets the removal take effect before the next model is built.
        e.destroy(model);
        frame();
    }
}

TEST_F(Scenery, EverySeatIsOnOrInItsVehicle) {
    using VT = VehicleType;
    // One vehicle stands at the origin at a time, so a seat can't pass by touching another
    // vehicle.
    for (VT t : {VT::Tank, VT::Truck, VT::CoveredTruck, VT::Jeep, VT::Car, VT::Bus, VT::Bike, VT::Boat}) {
        auto& v = vehicle(e, t);
        frame();
        for (int i = 0; i < seatCount(t); ++i) {
            SCOPED_TRACE(::testing::Message() << vehicleTypeName(t) << " seat " << i);
            // The vehicle isn't moved, so the seat's position in its own space can be used in the
            // world as it is.
            const Vec3 feet = seatOf(t, i).feet;
            // Standing on a floor or deck, or sitting inside the body's box: either way something of the
            // vehicle is within a hand's breadth under the feet.
            bool near = !physics::Physics::OverlapSphere(feet + Vec3{0, 0.05f, 0}, 0.12f).empty();
            // The sphere above reaches from 0.07 under the feet to 0.17 over them; this ray
            // catches a floor a little further down. With feet at 1.0 it runs from 1.3 to 0.8, and
            // a hit counts only above 0.85. Either test is enough.
            if (auto h = physics::Physics::Raycast(feet + Vec3{0, 0.3f, 0}, {0, -1, 0}, 0.5f))
                near |= h->point.y > feet.y - 0.15f;
            EXPECT_TRUE(near);
        }
        e.destroy(v);
        frame();
    }
}

TEST_F(Scenery, RotorsTurnAndADrawnOnlyAircraftHasNoColliders) {
    auto& heli = aircraft(e, AircraftType::Helicopter);
    auto& ghost = aircraft(e, AircraftType::Missile, false);
    // Set well apart, so the search round the missile can't find the helicopter's colliders.
    ghost.transform().setPosition({50, 0, 0});
    frame();
    Transform* rotor = heli.transform().find("Rotor");
    ASSERT_NE(rotor, nullptr);
    // Taken as a copy, because the rotor's own rotation changes during the ten frames.
    const Quat before = rotor->localRotation();
    frame(10);
    // An angle between two rotations hides whole turns, so this shows that the rotor moved, not
    // how fast.
    EXPECT_GT(Quat::angle(before, rotor->localRotation()), 1.f);
    EXPECT_TRUE(physics::Physics::OverlapSphere({50, 0, 0}, 3).empty());
    // The solid helicopter is the counter-check: the same kind of search does find colliders, so
    // the empty result above means something.
    EXPECT_FALSE(physics::Physics::OverlapSphere({0, 1, 0}, 1).empty());
}

TEST_F(Scenery, TheTerrainIsWhereItsColliderIsAndItsHillsAreAsTall) {
    TerrainLook look;
    look.size = 200;
    look.cells = 40;
    look.hills = {{{0, 0}, 60, 20, 0.5f}, {{50, 40}, 30, 8, 0.f}};
    buildTerrain(e, look);
    frame();
    // (10, -10) lies about 14.1 from the first hill's centre, near enough for the full height of
    // 20.
    EXPECT_FLOAT_EQ(hillHeight(look.hills, 10, -10), 20) << "the first hill's plateau";
    // (0, 90) is 90 from the first centre and about 70.7 from the second, further than the 60 and
    // 30 given for them.
    EXPECT_FLOAT_EQ(hillHeight(look.hills, 0, 90), 0) << "beyond both";
    // Cells are 200 / 40 = 5 wide, and steps of 13.7 and 11.3 land at changing places inside them,
    // so the slopes between the grid's corners are compared too. Stopping at 95 keeps the samples
    // off the patch's edge at 100.
    for (float x = -95; x < 95; x += 13.7f)
        for (float z = -95; z < 95; z += 11.3f) {
            const float expected = surfaceHeight(look, x, z);
            auto y = surface(x, z);
            if (expected <= 0) {
                // The flat ground round the hills is the world's own; the patch lies under it.
                EXPECT_TRUE(!y || *y < 0.01f) << x << ", " << z;
                continue;
            }
            // On a hill a miss is a hole in the collider, and there would be no height to compare.
            ASSERT_TRUE(y.has_value()) << x << ", " << z;
            EXPECT_NEAR(*y, expected, 0.02f) << x << ", " << z;
        }
}

TEST_F(Scenery, PartsOfASurfaceDrawAsOneAndTurnedBoxesCollideWhereTheyAreDrawn) {
    ModelBuilder m(e, "Model");
    // Names a material and returns the handle that boxes are added under; parts with the same
    // handle end up in one mesh. No shader is given here, and the check below expects Standard.
    const auto stone = m.surface("Stone", render::Color{0.5f, 0.5f, 0.5f}, render::SurfaceKind::Rock);
    const auto glass = m.surface("Glass", render::Color{0.2f, 0.3f, 0.4f, 0.5f}, render::SurfaceKind::Glass,
                                 render::ShaderKind::Transparent);
    // Gets no parts, so it must not show up among the drawn meshes.
    m.surface("Unused", render::Color{1, 0, 0}, render::SurfaceKind::Plain);
    // Centres at x = 0, 2, 4, 6 and 8 leave gaps of 1 between the cubes, so they share a mesh
    // without touching.
    for (int i = 0; i < 5; ++i) m.box(stone, {1, 1, 1}, {static_cast<float>(2 * i), 0.5f, 0});
    m.box(glass, {1, 1, 0.1f}, {0, 2, 0}, Solid::No);
    // Turned, its length of 4 covers z from 8 to 12 and its width x from -0.5 to 0.5.
    m.box(stone, {4, 1, 1}, {0, 0.5f, 10}, Solid::Yes, Quat::euler(0, 90, 0));  // a quarter turn: along z
    m.box(stone, {4, 1, 1}, {10, 0.5f, 10}, Solid::Yes, Quat::euler(0, 45, 0));
    GameObject& root = m.build();
    frame();
    int drawn = 0;
    // Looks at the root's direct children and counts those with a renderer, so a child that only
    // collides would not count.
    for (int i = 0; i < root.transform().childCount(); ++i)
        drawn += root.transform().child(i)->gameObject().GetComponent<render::MeshRenderer>() != nullptr;
    EXPECT_EQ(drawn, 2) << "one mesh per surface that has parts";
    for (const char* name : {"Stone", "Glass"}) {
        SCOPED_TRACE(name);
        eng::Transform* part = root.transform().find(name);
        ASSERT_NE(part, nullptr);
        const auto* r = part->gameObject().GetComponent<render::MeshRenderer>();
        EXPECT_EQ(r->sharedMaterial()->surface(),
                  std::string(name) == "Stone" ? render::SurfaceKind::Rock : render::SurfaceKind::Glass)
            << "the surface keeps what it is made of";
        EXPECT_EQ(r->sharedMaterial()->shader(), std::string(name) == "Stone"
                                                     ? render::ShaderKind::Standard
                                                     : render::ShaderKind::Transparent);
    }
    // Without the turn the box would end at z = 10.5, and this ray at 11.8 would miss it.
    EXPECT_TRUE(blocked({-1, 0.5f, 11.8f}, {1, 0.5f, 11.8f})) << "the quarter-turned box reaches along z";
    // Without the turn the box would reach x = -2 and stop this ray; turned, it ends at -0.5.
    EXPECT_FALSE(blocked({-3, 0.5f, 10}, {-1, 0.5f, 10})) << "and not along x";
    // At x = 11 the box's centre line is 1 away from z = 10 and about 1.41 from the box's centre,
    // within its half length of 2. The ray spans z from 8 to 12, so it crosses that point
    // whichever way the box leans.
    EXPECT_TRUE(blocked({11, 0.5f, 8}, {11, 0.5f, 12})) << "the box turned 45 degrees is where it is drawn";
    // The ray at y = 2 goes through the middle of the pane; the stone under it ends at y = 1, so
    // only the glass could stop it.
    EXPECT_FALSE(blocked({0, 2, -2}, {0, 2, 2})) << "glass left out of the colliders";
}

}  // namespace
