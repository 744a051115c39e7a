/*
 * Checks when a chaser plans a new path to its target and which way it walks, on a small floor
 * split by a wall. The fixture puts target and chaser on opposite sides, and the tests then step
 * frames and read the agent's search count, destination and position. The agent's own repath
 * threshold is zero, so a count that stays put shows the chaser gave no new order.
 */
#include "enemies/enemyMovement.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// A 40 × 40 floor with a wall across the middle (x from -15 to 20 at z 0): a chaser south of it
// must go round its west end.
nav::NavGeometry yard() {
    nav::NavGeometry g;
    g.addQuad({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20});
    g.addBox({2.5f, 1, 0}, {35, 2, 1}, nav::kNotWalkable);
    return g;
}

class EnemyMovementTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(nav::NavMesh::Load("enemy-movement-yard", yard()));
        target = &e.createObject("Player");
        target->transform().setPosition({5, 0, 10});
        auto b = e.batch();
        auto& go = e.createObject("Soldier");
        go.transform().setPosition({5, 0, -10});
        agent = &go.AddComponent<nav::NavMeshAgent>([](nav::NavMeshAgent& a) {
            a.repathThreshold = 0;  // every order the chaser gives is planned afresh
            a.speed = 5;
        });
        chase = &go.AddComponent<game::enemyMovement>([&](game::enemyMovement& m) { m.target = target; });
    }
    GameObject* target = nullptr;
    nav::NavMeshAgent* agent = nullptr;
    game::enemyMovement* chase = nullptr;
};

TEST_F(EnemyMovementTest, ReplansOnlyWhenTheTargetMovedMoreThanOneUnit) {
    frame();
    ASSERT_EQ(agent->pathSearches(), 1);
    EXPECT_EQ(agent->destination(), (Vec3{5, 0, 10}));
    struct Case {
        Vec3 to;
        int searches;
    };
    // Each distance is from the last order, not from the last position.
    const Case cases[] = {{{5.5f, 0, 10}, 1},
                          {{5.9f, 0, 10}, 1},
                          {{6.5f, 0, 10}, 2},
                          {{6.5f, 0, 11}, 2},
                          {{6.5f, 0, 11.6f}, 3}};
    for (const Case& c : cases) {
        target->transform().setPosition(c.to);
        frame();
        EXPECT_EQ(agent->pathSearches(), c.searches) << c.to.x << ", " << c.to.z;
    }
    EXPECT_EQ(chase->lastOrder(), (Vec3{6.5f, 0, 11.6f}));
}

TEST_F(EnemyMovementTest, ChasesAroundTheWallOnTheMesh) {
    bool wentRound = false;
    // The way round the west end is about 45 units, some 9 s at speed 5, so the cap of 1200 frames
    // leaves ample room.
    for (int i = 0; i < 60 * 20; ++i) {
        frame();
        Vec3 p = agent->transform().position();
        if (p.x < -14) wentRound = true;
        ASSERT_FALSE(std::fabs(p.z) < 0.5f && p.x > -15) << "through the wall at " << p.x;
        if (distance(p, target->transform().position()) < 0.3f) break;
    }
    EXPECT_TRUE(wentRound);
    EXPECT_LT(distance(agent->transform().position(), target->transform().position()), 0.3f);
}

}  // namespace
