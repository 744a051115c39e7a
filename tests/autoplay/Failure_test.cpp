// Which reporter failed a mission, read from the scene after the failure.
#include "autoplay/Failure.h"

#include "RangeFixture.h"
#include "enemies/Health.h"
#include "mission/Timer.h"

namespace autoplaytest {
namespace {

enum class Cause { Timer, PlayerKilled, Civilian, Bomb, Escape };

struct Failure {
    const char* name;
    Cause cause;
    const char* says;
};

class FailureTest : public Range, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureTest, NamesTheReporter) {
    const Failure f = GetParam();
    // Mode 2, level index 24: the player can be hurt (0.1 a hit, from 1 to 0.2).
    setLevel(2, 24);
    auto& guard = person("Enemy1", {0, 0, 40});
    auto& runner = person("Enemy2", {30, 0, 60});
    auto& civilian = person("public", {-5, 0, 40});
    auto& bomb = person("Bomb", {-8, 0, 40});
    auto& goal = e.createObject("EscapePoint");
    goal.tag = "gameover";
    goal.transform().setPosition({32, 1.5f, 60});
    goal.AddComponent<eng::physics::BoxCollider>([](eng::physics::BoxCollider& b) {
        b.size = {4, 3, 4};
        b.isTrigger = true;
    });
    auto& timer = e.createObject("Timer").AddComponent<game::Timer>(
        [&](game::Timer& t) { t.timeRemaining.assign(25, f.cause == Cause::Timer ? 2.f : 0.f); });
    auto& health = player->AddComponent<game::Health>();
    frame();
    game::autoplay::FailureWatch watch;
    watch.observe(e, e.findObjectsOfType<game::EnemyHealth>());
    switch (f.cause) {
        case Cause::Timer:
            frame(150);
            EXPECT_LE(timer.remaining(), 0.f);
            break;
        case Cause::PlayerKilled:
            health.changeValueofBlood();
            for (int i = 0; i < 8; ++i) health.DamagePlayer(1);
            ASSERT_TRUE(health.isGameOver());
            break;
        case Cause::Civilian:
            civilian.Kill(false);
            break;
        case Cause::Bomb:
            bomb.Kill(false);
            break;
        case Cause::Escape:
            // The failure sweeps the living enemies away.
            e.destroy(guard.gameObject());
            e.destroy(runner.gameObject());
            break;
    }
    frame();
    EXPECT_EQ(watch.why(e), f.says);
}

INSTANTIATE_TEST_SUITE_P(
    Autoplay, FailureTest,
    ::testing::Values(Failure{"TheClockRanOut", Cause::Timer, "the time ran out (mission timer)"},
                      Failure{"TheEnemiesKilledThePlayer", Cause::PlayerKilled,
                              "the enemies' fire killed the player (player health)"},
                      Failure{"ACivilianWasShot", Cause::Civilian,
                              "a civilian was shot (the civilian's death)"},
                      Failure{"ABombWasShot", Cause::Bomb, "a bomb was shot (the bomb's death)"},
                      // Of the two last seen, the one nearer the goal.
                      Failure{"AnEnemyReachedItsGoal", Cause::Escape,
                              "Enemy2 reached its goal (a trigger tagged \"gameover\")"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace autoplaytest
