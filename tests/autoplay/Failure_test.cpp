// Why a mission failed, in the bot's words: the reporter's reason, and for an enemy that got away,
// the one last seen nearest a goal.
#include "autoplay/Failure.h"

#include "RangeFixture.h"

namespace autoplaytest {
namespace {

using game::FailReason;

struct Failure {
    const char* name;
    FailReason reason;
    const char* says;
};

class FailureTest : public Range, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureTest, SaysWhatTheReporterSaid) {
    const Failure f = GetParam();
    person("Enemy1", {0, 0, 40});
    person("Enemy2", {30, 0, 60});
    person("public", {-5, 0, 40});
    auto& goal = e.createObject("EscapePoint");
    goal.tag = "gameover";
    goal.transform().setPosition({32, 1.5f, 60});
    goal.AddComponent<eng::physics::BoxCollider>([](eng::physics::BoxCollider& b) {
        b.size = {4, 3, 4};
        b.isTrigger = true;
    });
    frame();
    game::autoplay::FailureWatch watch;
    watch.observe(e, e.findObjectsOfType<game::EnemyHealth>());
    // The failure sweeps the enemies away; the watch remembers where they were.
    for (auto* h : e.findObjectsOfType<game::EnemyHealth>()) e.destroy(h->gameObject());
    frame();
    EXPECT_EQ(watch.describe(f.reason), f.says);
}

INSTANTIATE_TEST_SUITE_P(
    Autoplay, FailureTest,
    ::testing::Values(
        Failure{"TheClockRanOut", FailReason::TimeRanOut, "the time ran out (mission timer)"},
        Failure{"ThePlayerWasShotDown", FailReason::ShotDown,
                "the enemies' fire killed the player (player health)"},
        Failure{"ACivilianWasShot", FailReason::CivilianHit, "a civilian was shot (the civilian's death)"},
        // Of the two enemies, the one nearer the goal; the civilian is no enemy.
        Failure{"AnEnemyEscaped", FailReason::TargetEscaped, "Enemy2 escaped (its escape point)"},
        Failure{"AChaserReachedTheTower", FailReason::EnemyReachedTower,
                "Enemy2 reached the tower (the chase goal)"},
        Failure{"NoReasonGiven", FailReason::Unknown, "failed without a reason given"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace autoplaytest
