#include "enemies/ExplosiveBarrel.h"

#include <gtest/gtest.h>

#include "enemies/EnemyRigs.h"
#include "enemies/enemyMovement.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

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
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {100, 1, 100}; });
    }
    int count(const char* name) {
        int n = 0;
        e.forEachObject([&](GameObject& go) { n += go.name == name; });
        return n;
    }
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
    frame(3);
    EXPECT_EQ(standing(), 1) << "the neighbour went up too; the far one stands";
    EXPECT_EQ(count("Explosion"), 2);
    EXPECT_FLOAT_EQ(victim.taken, 150) << "in reach of the first blast only";
    frame(5 * 60);
    EXPECT_EQ(count("Explosion"), 0);
    EXPECT_EQ(count("Barrel"), 1) << "the blown barrels are gone once their pieces have settled";
}

TEST_F(BarrelTest, ChaserRunsToItsTargetOverTheNavigationMesh) {
    nav::NavGeometry g;
    g.addQuad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20});
    ASSERT_TRUE(nav::NavMesh::Load("barrel-test-floor", g));
    auto& target = e.createObject("Player");
    target.transform().setPosition({10, 0, 10});
    auto& chaser = game::enemies::addNavChaser(e, {-10, 0, -10}, target);
    ASSERT_NE(chaser.GetComponent<game::enemyMovement>(), nullptr);
    frame(60 * 10);
    float d = distance(chaser.transform().position(), target.transform().position());
    EXPECT_LT(d, 2.2f) << "stops short of the target";
    EXPECT_GT(d, 1.5f);
}

}  // namespace
