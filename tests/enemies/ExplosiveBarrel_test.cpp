/*
 * Checks how a blast spreads from a shot barrel to other barrels, a vehicle and bystanders, and
 * that a chaser reaches its target over a navigation mesh. Blasts are started by sending a Damage
 * message to a barrel; the tests then step a few frames and read what is left standing and how
 * much damage each Victim has summed up. BarrelTest lays the floor, and VehicleTest adds a car, a
 * bystander and the shot effects on top of it. Distances are chosen so that the total a victim has
 * taken tells which blast reached it.
 */
#include "enemies/ExplosiveBarrel.h"

#include <gtest/gtest.h>

#include "effects/ShotEffects.h"
#include "enemies/EnemyRigs.h"
#include "enemies/ExplodingVehicle.h"
#include "enemies/enemyMovement.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Meshes.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Adds up every Damage call rather than keeping the last, so a second blast would show as a larger
// total.
struct Victim : Component {
    static constexpr std::string_view kTypeName = "Victim";
    float taken = 0;
    void Damage(float d) { taken += d; }
    static void reflect(TypeBuilder<Victim>& b) { b.op("Damage", &Victim::Damage); }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<Victim>();

class BarrelTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        auto& floor = e.createObject("Floor");
        // The box is 1 thick and centred half a unit down, so its top is at y 0, where the barrels
        // and the car are placed.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {100, 1, 100}; });
    }
    int count(const char* name) {
        int n = 0;
        e.forEachObject([&](GameObject& go) { n += go.name == name; });
        return n;
    }
    // Blown barrels stay in the scene for a while, so counting by name would include them; this
    // counts only those whose component has not exploded.
    int standing() {
        int n = 0;
        e.forEachObject([&](GameObject& go) {
            auto* b = go.GetComponent<game::ExplosiveBarrel>();
            n += b && !b->exploded();
        });
        return n;
    }
};

TEST_F(BarrelTest, AShotBarrelBlowsUpItsNeighboursAndHurtsWhatIsNear) {
    auto& first = game::enemies::addExplosiveBarrel(e, {0, 0, 0});
    game::enemies::addExplosiveBarrel(e, {3, 0, 0});   // within 5 of the first
    game::enemies::addExplosiveBarrel(e, {30, 0, 0});  // far from both
    auto& soldier = e.createObject("Soldier");
    soldier.transform().setPosition({-3.5f, 1, 0});  // 3.5 from the first, 6.5 from the second
    soldier.AddComponent<physics::SphereCollider>();
    auto& victim = soldier.AddComponent<Victim>();
    frame(10);
    ASSERT_EQ(count("Barrel"), 3);
    first.SendMessage("Damage", 100.f);  // a bullet hit
    // Three frames are enough for the first blast to set off the neighbour, which goes up from the
    // blast and not from a message of its own.
    frame(3);
    EXPECT_EQ(standing(), 1) << "the neighbour went up too; the far one stands";
    EXPECT_EQ(count("Explosion"), 2);
    EXPECT_FLOAT_EQ(victim.taken, 150) << "in reach of the first blast only";
    // Five seconds at 60 frames a second, by which time both explosions and both blown barrels
    // have been removed and only the far barrel is left.
    frame(5 * 60);
    EXPECT_EQ(count("Explosion"), 0);
    EXPECT_EQ(count("Barrel"), 1) << "the blown barrels are gone once their pieces have settled";
}

// A vehicle goes up when a blast reaches it (the barrel beside it is shot), with a blast of its own
// that reaches farther than the barrel's; it is left charred and burning. Bullets alone do nothing.
class VehicleTest : public BarrelTest {
  protected:
    void SetUp() override {
        BarrelTest::SetUp();
        fx = &e.createObject("ShotEffects").AddComponent<game::effects::ShotEffects>();
        render::VehicleLook look;
        look.body = {0.7f, 0.1f, 0.1f};
        car = &render::buildVehicle(e, look);
        car->transform().setPosition({0, 0, 0});
        car->AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) {
            b.size = {2, 1.8f, 4.5f};
            b.center = {0, 0.9f, 0};
        });
        vehicle = &car->AddComponent<game::ExplodingVehicle>();
        // 4 m beside the car's far side: beyond a barrel's 5 m from the barrel, within the car's 6 m.
        auto& man = e.createObject("Victim");
        man.transform().setPosition({5, 1, 0});
        man.AddComponent<physics::SphereCollider>([](physics::SphereCollider& c) { c.radius = 0.3f; });
        victim = &man.AddComponent<Victim>();
        // Steps once so that the car and the bystander are in the running world before a test sets
        // anything off.
        frame();
    }
    // Reads the material the renderer uses at the time of the call. Red starts at 0.7, so under
    // 0.15 means charred and over 0.5 means untouched.
    render::Color bodyColour() const {
        return car->transform()
            .find("Body")
            ->gameObject()
            .GetComponent<render::MeshRenderer>()
            ->sharedMaterial()
            ->color();
    }
    game::effects::ShotEffects* fx = nullptr;
    GameObject* car = nullptr;
    game::ExplodingVehicle* vehicle = nullptr;
    Victim* victim = nullptr;
};

TEST_F(VehicleTest, ABarrelGoingUpBesideItSetsItOffAndItsOwnBlastReachesFarther) {
    // The car is 2 wide, so its near side is at x -1, 1.5 from the barrel and well inside the
    // barrel's reach.
    auto& barrel = game::enemies::addExplosiveBarrel(e, {-2.5f, 0, 0});
    frame();
    barrel.SendMessage("Damage", 100.f);  // the player's bullet
    frame(3);
    EXPECT_TRUE(vehicle->exploded());
    EXPECT_FLOAT_EQ(victim->taken, 150) << "the car's blast, not the barrel's (7.5 m away)";
    EXPECT_LT(bodyColour().r, 0.15f) << "the paint is burnt black";
    EXPECT_TRUE(fx->fire(1)->isEmitting()) << "the wreck burns (the barrel's fire is the first)";
    EXPECT_NEAR(distance(fx->fire(1)->transform().position(), car->transform().position()), 0, 1e-3f);
    frame(60);
    EXPECT_FLOAT_EQ(victim->taken, 150) << "it goes up once, whatever reaches it after";
}

TEST_F(VehicleTest, BulletsAloneLeaveItStanding) {
    auto& world = ballistics::BallisticsWorld::of(e);
    // The hit is made and delivered directly, so the result does not depend on aim or flight.
    world.deliver(world.directHit(*car, ballistics::BodyPart::Body, {0, 1, -30}, 1e6f));
    frame(3);
    EXPECT_FALSE(vehicle->exploded());
    EXPECT_FLOAT_EQ(victim->taken, 0);
    EXPECT_GT(bodyColour().r, 0.5f);
}

TEST_F(BarrelTest, ChaserRunsToItsTargetOverTheNavigationMesh) {
    nav::NavGeometry g;
    g.addQuad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20});
    ASSERT_TRUE(nav::NavMesh::Load("barrel-test-floor", g));
    auto& target = e.createObject("Player");
    target.transform().setPosition({10, 0, 10});
    auto& chaser = game::enemies::addNavChaser(e, {-10, 0, -10}, target);
    ASSERT_NE(chaser.GetComponent<game::enemyMovement>(), nullptr);
    // The straight way is about 28.3 units, so the chaser must average roughly 2.6 units a second
    // to be within 2.2 after ten seconds.
    frame(60 * 10);
    float d = distance(chaser.transform().position(), target.transform().position());
    EXPECT_LT(d, 2.2f) << "stops short of the target";
    // The lower bound catches a chaser that runs right up to its target instead of stopping.
    EXPECT_GT(d, 1.5f);
}

}  // namespace
