// How long an enemy has before it reaches a goal, from its motion.
#include "autoplay/Targets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Vec3;

struct Approach {
    const char* name;
    Vec3 at, velocity;
    bool hasGoal;
    float seconds;  // < 0: none
};

// Each row of the table below becomes a test of its own, so one wrong time does not hide the
// others.
class SecondsToGoal : public ::testing::TestWithParam<Approach> {};

TEST_P(SecondsToGoal, ComesFromTheSpeedTowardTheNearestGoal) {
    const Approach a = GetParam();
    std::vector<eng::physics::Bounds> goals;
    // The boxes lie on both sides of the origin with their near faces at x = 10 and x = -36. A
    // walker leaving the origin at -1 along x turns its back on the nearer box and needs 36 s to
    // the other.
    if (a.hasGoal) goals = {{{10, 0, -2}, {14, 3, 2}}, {{-40, 0, -2}, {-36, 3, 2}}};
    auto s = game::autoplay::secondsToGoal(a.at, a.velocity, goals);
    if (a.seconds < 0) {
        EXPECT_FALSE(s);
    } else {
        // Stops here when there is no time, since the next line dereferences it.
        ASSERT_TRUE(s);
        EXPECT_NEAR(*s, a.seconds, 1e-3f);
    }
}

// Sideways speed does not count: {2, 0, 2} closes the 10 units at 2 a second, giving 5 s, although
// z is 10 by then and the box ends at 2.
INSTANTIATE_TEST_SUITE_P(Targets, SecondsToGoal,
                         ::testing::Values(Approach{"HeadingStraightForIt", {0, 0, 0}, {2, 0, 0}, true, 5},
                                           Approach{"SlantingTowardIt", {0, 0, 0}, {2, 0, 2}, true, 5},
                                           Approach{"WalkingAway", {0, 0, 0}, {0, 0, 2}, true, -1},
                                           Approach{
                                               "BackingOffFromTheNearerOne", {0, 0, 0}, {-1, 0, 0}, true, 36},
                                           Approach{"StandingStill", {0, 0, 0}, {0, 0, 0}, true, -1},
                                           Approach{"AlreadyInside", {12, 0, 0}, {1, 0, 0}, true, 0},
                                           Approach{"NoGoalInTheLevel", {0, 0, 0}, {2, 0, 0}, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
