/*
 * Checks how an enemy unit sees, approaches, attacks, hunts, wanders, patrols and keeps its
 * height, by stepping a small physics world and reading back the unit's state and position. A test
 * usually places the target, spawns the unit with its settings, runs frames and compares. The
 * distance to the target selects much of the behaviour: up to about 100 units it is seen and
 * engaged, at 150 the unit wanders or patrols, and at 250 it stays put. The helpers share the
 * pointers player, unit and ai; the last two are set by spawn, so pos() and ai need a spawn first.
 */
#include "enemies/SimpleEnemyAIBehavior.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "support/EngineFixture.h"

using namespace eng;
using game::SimpleEnemyAIBehavior;

namespace {

// Must equal the time one frame() advances, since runUntil turns seconds into frames with it and
// the tolerances are multiples of it.
constexpr float kDt = 1.f / 60.f;

// A wide floor, a target (the player) with a sphere collider, and one enemy on a character
// controller whose position is the middle of its capsule, one unit above the floor.
class EnemyAITest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        // A fixed seed makes the draws from Random repeat from run to run.
        Random::seed(11);
        auto& floor = e.createObject("Floor");
        // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0. A
        // capsule of height 2 spawned at 1.05 starts 0.05 above it.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {1000, 1, 1000}; });
        player = &e.createObject("Player");
        player->AddComponent<physics::SphereCollider>();
        placeTarget({0, 1, 30});
    }
    // The log switch is shared beyond this fixture, so it has to be turned on again for the tests
    // that follow.
    void TearDown() override { Log::setEnabled(true); }

    SimpleEnemyAIBehavior& spawn(Vec3 at, const std::function<void(SimpleEnemyAIBehavior&)>& setup = {}) {
        auto batch = e.batch();
        unit = &e.createObject("Enemy");
        unit->transform().setPosition(at);
        unit->AddComponent<physics::CharacterController>(
            [](physics::CharacterController& c) { c.height = 2; });
        ai = &unit->AddComponent<SimpleEnemyAIBehavior>([&](SimpleEnemyAIBehavior& a) {
            // The target is set before the caller's setup runs, so a test can still replace it.
            // The check matters because setup is empty by default, and calling an empty
            // std::function throws.
            a.target = player;
            if (setup) setup(a);
        });
        return *ai;
    }
    void placeTarget(Vec3 p) { player->transform().setPosition(p); }
    GameObject& wall(Vec3 centre, Vec3 size) {
        auto& w = e.createObject("Wall");
        w.transform().setPosition(centre);
        w.AddComponent<physics::BoxCollider>([&](physics::BoxCollider& b) { b.size = size; });
        return w;
    }
    GameObject& waypoint(Vec3 p) {
        auto& w = e.createObject("Waypoint");
        w.transform().setPosition(p);
        return w;
    }
    // Runs frames until `done` or `seconds` have passed; returns whether it happened.
    bool runUntil(float seconds, const std::function<bool()>& done) {
        // A frame runs before the first check, so a condition that already holds still costs one
        // frame. The cast drops a part frame at the end.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    // Leaves out height, so settling onto the floor does not count as movement.
    Vec3 flat(Vec3 v) const { return {v.x, 0, v.z}; }
    Vec3 pos() const { return unit->transform().position(); }

    // The engine owns these objects. After a test destroys the unit, unit and ai are stale until
    // the next spawn sets them.
    GameObject* player = nullptr;
    GameObject* unit = nullptr;
    SimpleEnemyAIBehavior* ai = nullptr;
};

// ---- sight

TEST_F(EnemyAITest, SightNeedsRangeAndAClearLine) {
    struct Case {
        const char* name;
        float distance;
        bool wall;
        bool seen;
    };
    const Case cases[] = {{"in the open at 99", 99, false, true},
                          {"in the open at 101", 101, false, false},
                          {"behind a wall at 30", 30, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeTarget({0, 1, c.distance});
        // The wall stands halfway, at z = 15, and reaches from y = -1 to 5, across the sight line
        // at a height of about 1.
        GameObject* w = c.wall ? &wall({0, 2, c.distance / 2}, {20, 6, 1}) : nullptr;
        // With both speeds at 0 the unit can't walk across the range limit, which lies between the
        // 99 and 101 of the rows.
        spawn({0, 1.05f, 0}, [](SimpleEnemyAIBehavior& a) { a.walkSpeed = a.randomSpeed = 0; });
        frame(3);
        EXPECT_EQ(ai->alerted(), c.seen);
        e.destroy(*unit);
        if (w) e.destroy(*w);
        frame();
    }
}

TEST_F(EnemyAITest, UnlimitedSightRangeSeesFarTargets) {
    placeTarget({0, 1, 150});
    spawn({0, 1.05f, 0}, [](SimpleEnemyAIBehavior& a) {
        // A radius of 0 means no limit. With the default, a target at 150 stays unseen, as the
        // wander tests rely on.
        a.visualRadius = 0;
        a.walkSpeed = a.randomSpeed = 0;
    });
    frame(2);
    EXPECT_TRUE(ai->alerted());
}

// ---- engaged: approach and attack rhythm

TEST_F(EnemyAITest, WithinAttackRangeAPlainUnitStandsAndStampsEveryHalfSecond) {
    placeTarget({0, 1, 8});
    spawn({0, 1.05f, 0});
    frame(2);
    Vec3 start = pos();
    std::vector<float> stamps;
    float last = ai->lastShot();
    stamps.push_back(last);
    // 150 frames are 2.5 s, time for five attacks half a second apart. The value read before the
    // loop counts as the first stamp.
    for (int i = 0; i < 150; ++i) {
        frame();
        if (ai->lastShot() != last) stamps.push_back(last = ai->lastShot());
    }
    EXPECT_NEAR(distance(flat(pos()), flat(start)), 0, 1e-3f) << "it does not move";
    ASSERT_GE(stamps.size(), 5u);
    // An attack can only fall on a frame, so an interval may be off by about one frame.
    for (size_t i = 1; i < stamps.size(); ++i) EXPECT_NEAR(stamps[i] - stamps[i - 1], 0.5f, kDt * 1.5f);
    EXPECT_TRUE(ai->attacking());
}

TEST_F(EnemyAITest, FartherAwayItWalksTowardTheTargetAndStillPassesTheAttackCheck) {
    placeTarget({0, 1, 20});
    spawn({0, 1.05f, 0});
    frame();
    float d0 = distance(pos(), player->transform().position());
    // With the frame above this makes 29 frames, or 0.48 s, just short of the half second. The
    // next 8 bring it to 0.62 s, past the first attack.
    frame(28);
    EXPECT_EQ(ai->lastShot(), 0.f) << "the first attack waits for attackTime of game time";
    frame(8);
    EXPECT_GT(ai->lastShot(), 0.5f) << "inside runDistance 25 the attack check passes while approaching";
    float d1 = distance(pos(), player->transform().position());
    // At 10 units per second, 36 frames cover at most 6 units. The 4.5 leaves room for getting up
    // to speed.
    EXPECT_LT(d1, d0 - 4.5f) << "walking at up to 10 units per second";
    EXPECT_GT(d1, 10);
    frame(60);
    float dEnd = distance(flat(pos()), flat(player->transform().position()));
    EXPECT_LT(dEnd, 10.5f) << "it stops once within attack range";
    EXPECT_GT(dEnd, 9.5f);
}

TEST_F(EnemyAITest, RunAwayUnitFleesAtRunSpeedWhenTheTargetComesNear) {
    placeTarget({0, 1, 20});
    spawn({0, 1.05f, 0}, [](SimpleEnemyAIBehavior& a) { a.runAway = true; });
    // The gap is measured only after the turn, because during it the distance does not yet grow at
    // full speed.
    frame(40);  // turning round first
    EXPECT_TRUE(ai->running());
    float d0 = distance(pos(), player->transform().position());
    frame(30);
    float d1 = distance(pos(), player->transform().position());
    EXPECT_NEAR(d1 - d0, 15 * 0.5f, 1.f) << "runSpeed 15 for half a second";
}

// ---- losing sight: hunt, then unalerted wandering

TEST_F(EnemyAITest, LosingSightHuntsForHuntingTimerThenWandersNarrowlyAgain) {
    placeTarget({0, 1, 30});
    spawn({0, 1.05f, 0});
    frame(5);
    ASSERT_TRUE(ai->alerted());
    // The wall is 200 wide, too wide to see or walk round in the time given, and its near face is
    // at z = 19.5.
    wall({0, 3, 20}, {200, 8, 1});  // drops between them
    frame();
    ASSERT_TRUE(ai->hunting());
    float lost = Time::time();
    Vec3 before = pos();
    // The limit of 6 s is longer than the 5 s hunt, so giving up late fails on the time check
    // below instead of here.
    bool gaveUp = runUntil(6, [&] { return !ai->hunting(); });
    ASSERT_TRUE(gaveUp);
    EXPECT_NEAR(Time::time() - lost, 5, 2 * kDt) << "the initial huntingTimer";
    EXPECT_FALSE(ai->alerted());
    // Five seconds of walking could cover far more than 20 units, so it is the wall that keeps z
    // below 20.
    EXPECT_GT(pos().z, before.z + 5) << "it walked toward the last seen position (to the wall)";
    EXPECT_LT(pos().z, 20);
    // Unalerted again: wander legs in the narrow direction range.
    for (int leg = 0; leg < 5; ++leg) {
        // Waits for a leg to start, reads its direction, then waits for its end, so that the next
        // round reads a new leg.
        ASSERT_TRUE(runUntil(3, [&] { return ai->wandering(); }));
        Vec3 d = ai->wanderDirection();
        EXPECT_LE(std::fabs(d.x), 0.15f);
        EXPECT_LE(std::fabs(d.z), 0.15f);
        EXPECT_EQ(d.y, 0);
        runUntil(3, [&] { return !ai->wandering(); });
    }
}

TEST_F(EnemyAITest, AWanderLegStartsWithoutMovingAndEndsJustOverTwoSeconds) {
    placeTarget({0, 1, 150});  // out of sight range, within the moveable radius
    spawn({0, 1.05f, 0});
    frame();
    EXPECT_TRUE(ai->wandering());
    EXPECT_NEAR(distance(flat(pos()), Vec3{}), 0, 1e-4f) << "the first call only starts the leg";
    float started = Time::time();
    ASSERT_TRUE(runUntil(3, [&] { return !ai->wandering(); }));
    // A leg ends on the first frame after its 2 s are over, hence a lower bound of 2 s and an
    // upper one two frames later.
    EXPECT_GT(Time::time() - started, 2.f);
    EXPECT_LT(Time::time() - started, 2.f + 2 * kDt);
    EXPECT_GT(distance(flat(pos()), Vec3{}), 1.f) << "it moved during the leg";
}

TEST_F(EnemyAITest, BeyondTheMoveableRadiusTheUnitStaysPut) {
    // At 150 the unit still wanders, so the radius lies between that and 250.
    placeTarget({0, 1, 250});
    spawn({0, 1.05f, 0});
    frame(120);
    EXPECT_FALSE(ai->wandering());
    EXPECT_NEAR(distance(flat(pos()), Vec3{}), 0, 1e-4f);
}

// ---- patrol

TEST_F(EnemyAITest, PatrolOrderWithAndWithoutReverse) {
    struct Case {
        int waypoints;
        bool reverse;
        std::vector<int> order;
    };
    // Going back and forth, the end points are not repeated: after 0, 1, 2 comes 1, not 2 again.
    // Without reverse the last index is followed by 0.
    const Case cases[] = {{3, true, {0, 1, 2, 1, 0, 1, 2}},
                          {3, false, {0, 1, 2, 0, 1, 2}},
                          {4, true, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
                          {4, false, {0, 1, 2, 3, 0, 1}}};
    for (const Case& c : cases) {
        spawn({0, 1.05f, 0}, [&](SimpleEnemyAIBehavior& a) {
            a.reversePatrol = c.reverse;
            for (int i = 0; i < c.waypoints; ++i) a.waypoints.push_back(&waypoint({float(i), 1, 0}));
        });
        // The index is advanced by hand, with no frames between, so only the order is tested and
        // not the walking.
        std::vector<int> got{ai->waypoint()};
        for (size_t i = 1; i < c.order.size(); ++i) {
            ai->advanceWaypoint();
            got.push_back(ai->waypoint());
        }
        EXPECT_EQ(got, c.order) << c.waypoints << " waypoints, reverse " << c.reverse;
        e.destroy(*unit);
        frame();
    }
}

TEST_F(EnemyAITest, PatrollingUnitWalksTheWaypointsInOrder) {
    placeTarget({0, 1, 150});
    spawn({0, 1.05f, 0}, [&](SimpleEnemyAIBehavior& a) {
        a.useWaypoints = true;
        a.waypoints = {&waypoint({0, 1, 10}), &waypoint({10, 1, 10}), &waypoint({10, 1, 0})};
    });
    std::vector<int> visits{0};
    // Six entries take 50 units of walking, from the start to the first point and then four legs
    // of 10. Twelve seconds is a generous cap, and the loop stops earlier once they are gathered.
    for (int i = 0; i < 60 * 12 && visits.size() < 6; ++i) {
        frame();
        if (ai->waypoint() != visits.back()) visits.push_back(ai->waypoint());
    }
    // The route turns back at its last point although the test never sets reversePatrol, so
    // reversing is the default.
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 1, 0, 1}));
}

TEST_F(EnemyAITest, WaypointPausesHoldTheUnitForTheirLength) {
    placeTarget({0, 1, 150});
    spawn({0, 1.05f, 0}, [&](SimpleEnemyAIBehavior& a) {
        a.useWaypoints = true;
        a.pauseAtWaypoints = true;
        // Equal bounds leave no room for chance, so the pause is exactly 2 s.
        a.pauseMin = a.pauseMax = 2;
        a.waypoints = {&waypoint({0, 1, 8}), &waypoint({8, 1, 8})};
    });
    ASSERT_TRUE(runUntil(5, [&] { return ai->waypointPause(); }));
    float arrived = Time::time();
    Vec3 at = pos();
    // The index stays at the reached waypoint during the pause and moves on only when it ends.
    EXPECT_EQ(ai->waypoint(), 0);
    ASSERT_TRUE(runUntil(3, [&] { return !ai->waypointPause(); }));
    EXPECT_NEAR(Time::time() - arrived, 2, 2 * kDt);
    EXPECT_NEAR(distance(flat(pos()), flat(at)), 0, 1e-3f) << "it stood still";
    EXPECT_EQ(ai->waypoint(), 1) << "then heads for the next";
    frame(30);
    EXPECT_GT(distance(flat(pos()), flat(at)), 1);
}

TEST_F(EnemyAITest, WithoutRequireTargetItOnlyPatrols) {
    placeTarget({0, 1, 5});  // in plain sight, in attack range
    spawn({0, 1.05f, 0}, [&](SimpleEnemyAIBehavior& a) {
        // This alone makes the unit patrol: useWaypoints is not set here, and a target at 5 units
        // is neither noticed nor attacked.
        a.requireTarget = false;
        a.waypoints = {&waypoint({-10, 1, 0}), &waypoint({-10, 1, -10})};
    });
    frame(120);
    EXPECT_FALSE(ai->alerted());
    EXPECT_EQ(ai->lastShot(), 0);
    EXPECT_LT(pos().x, -5) << "patrolling toward its waypoints";
}

TEST_F(EnemyAITest, SwitchedOffItDecidesNothing) {
    // At this distance an active unit would notice the target and walk toward it, so standing
    // still is due to the switch.
    placeTarget({0, 1, 20});
    spawn({0, 1.05f, 0}, [](SimpleEnemyAIBehavior& a) { a.on = false; });
    frame(30);
    EXPECT_FALSE(ai->alerted());
    EXPECT_NEAR(distance(flat(pos()), Vec3{}), 0, 1e-4f);
}

// ---- height

class HoverTest : public EnemyAITest {
  protected:
    // Replaces the base setup without calling it, so there is no floor. A test that needs ground
    // adds its own, and the others hang over a gap.
    void SetUp() override {
        Log::setEnabled(false);
        player = &e.createObject("Player");
        player->AddComponent<physics::SphereCollider>();
        placeTarget({0, 1, 150});  // far: the unit only wanders
    }
};

TEST_F(HoverTest, EstimatingHoverUnitOverAGapSinksAtGravityBetweenMeasurements) {
    spawn({0, 100, 0}, [](SimpleEnemyAIBehavior& a) {
        a.floatHeight = 3;
        a.estimateElevation = true;
        a.estRayTimer = 1;
        a.randomSpeed = 0;
    });
    frame(2);  // the first measurement is due once game time has moved on
    // The direction reads 2 for sinking and 1 for rising, as the last test shows.
    EXPECT_EQ(ai->elevationDirection(), 2) << "no ground below: sink";
    float y0 = pos().y;
    frame(60);
    EXPECT_NEAR(y0 - pos().y, 20, 0.5f) << "20 units per second";
    EXPECT_GT(ai->estimatedHeight(), 6) << "the estimate grows while sinking";
}

TEST_F(HoverTest, HoverUnitWithoutEstimationHoldsItsHeight) {
    auto& floor = e.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {500, 1, 500}; });
    spawn({0, 10, 0}, [](SimpleEnemyAIBehavior& a) {
        a.floatHeight = 3;
        a.randomSpeed = 0;
    });
    // Twelve frames at 20 units per second are 4 units, from 10 down to 6, still too high for the
    // ground to be found.
    frame(12);
    EXPECT_NEAR(pos().y, 10 - 20 * 12 * kDt, 0.05f) << "no ground within 4 units: it sinks at gravity";
    frame(120);
    // Below 3 the unit rises and with no ground within 4 it sinks, so it settles between the two
    // and not at one exact height.
    EXPECT_GT(pos().y, 2.5f) << "closer than 3 it rises at antigravity";
    EXPECT_LT(pos().y, 4.1f);
}

TEST_F(HoverTest, FlyingUnitWithEstimationRisesAndHoldsAfterTheEstimateIsUsedUp) {
    auto& floor = e.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {500, 1, 500}; });
    spawn({0, 2, 0}, [](SimpleEnemyAIBehavior& a) {
        a.canFly = true;
        a.floatHeight = 5;
        a.estimateElevation = true;
        // The whole test lasts about 3 s, so no second measurement comes in and the unit has to
        // live on its first estimate.
        a.estRayTimer = 10;
        a.randomSpeed = 0;
    });
    frame(2);
    EXPECT_EQ(ai->elevationDirection(), 1) << "2 above the ground, wanting 5: rise";
    frame(120);  // 3 units at 2 per second use the estimate up in 1.5 s
    EXPECT_NEAR(pos().y, 5, 0.1f);
    frame(60);
    EXPECT_NEAR(pos().y, 5, 0.1f) << "holding until the next measurement";
}

}  // namespace
