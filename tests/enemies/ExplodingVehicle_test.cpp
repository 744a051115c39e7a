// A vehicle goes up when a blast reaches it (the barrel beside it is shot), with a blast of its own
// that reaches farther than the barrel's; it is left charred and burning. Bullets alone do nothing.
#include "enemies/ExplodingVehicle.h"

#include <gtest/gtest.h>

#include "effects/ShotEffects.h"
#include "enemies/EnemyRigs.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Meshes.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

struct Bystander : Component {
    static constexpr std::string_view kTypeName = "Bystander";
    float taken = 0;
    void Damage(float d) { taken += d; }
    static void reflect(TypeBuilder<Bystander>& b) { b.op("Damage", &Bystander::Damage); }
};

class VehicleTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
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
        auto& man = e.createObject("Bystander");
        man.transform().setPosition({5, 1, 0});
        man.AddComponent<physics::SphereCollider>([](physics::SphereCollider& c) { c.radius = 0.3f; });
        bystander = &man.AddComponent<Bystander>();
        frame();
    }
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
    Bystander* bystander = nullptr;
};

TEST_F(VehicleTest, ABarrelGoingUpBesideItSetsItOffAndItsOwnBlastReachesFarther) {
    auto& barrel = game::enemies::addExplosiveBarrel(e, {-2.5f, 0, 0});
    frame();
    barrel.SendMessage("Damage", 100.f);  // the player's bullet
    frame(3);
    EXPECT_TRUE(vehicle->exploded());
    EXPECT_FLOAT_EQ(bystander->taken, 150) << "the car's blast, not the barrel's (7.5 m away)";
    EXPECT_LT(bodyColour().r, 0.15f) << "the paint is burnt black";
    EXPECT_TRUE(fx->fire(1)->isEmitting()) << "the wreck burns (the barrel's fire is the first)";
    EXPECT_NEAR(distance(fx->fire(1)->transform().position(), car->transform().position()), 0, 1e-3f);
    frame(60);
    EXPECT_FLOAT_EQ(bystander->taken, 150) << "it goes up once, whatever reaches it after";
}

TEST_F(VehicleTest, BulletsAloneLeaveItStanding) {
    auto& world = ballistics::BallisticsWorld::of(e);
    world.deliver(world.directHit(*car, ballistics::BodyPart::Body, {0, 1, -30}, 1e6f));
    frame(3);
    EXPECT_FALSE(vehicle->exploded());
    EXPECT_FLOAT_EQ(bystander->taken, 0);
    EXPECT_GT(bodyColour().r, 0.5f);
}

}  // namespace
