// The scenario's aim step: it turns the view through the touch pads until the reticle rests on the
// target's head or body, and says so when it cannot within its frames.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/Aim.h"
#include "autoplay/Shot.h"
#include "autoplay/Targets.h"
#include "mission/EnemyHealth.h"
#include "support/ScenarioFixture.h"

namespace {

using nlohmann::json;

// The first city mission, played up to its first moment of control (the OK shows once the
// briefing has typed itself out).
class AimStep : public testsupport::ScenarioTest {
  protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        ASSERT_EQ(run(R"([
            {"pref": {"key": "battlemode", "int": 2}},
            {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode2"}},
            {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode2CurrentLevel"}},
            {"pref": {"key": "Mode2CurrentLevel", "int": 0}},
            {"load": "City GP"},
            {"wait": 4.1},
            {"wait": 2.5},
            {"press": "OkButton"},
            {"wait": 0.5}
        ])"),
                  0);
    }
    // A living target of the scene: an enemy, or a civilian.
    game::EnemyHealth* anyTarget(bool civilian) {
        for (auto* h : rt->engine().findObjectsOfType<game::EnemyHealth>())
            if (!h->isDead() && (h->gameObject().name == "public") == civilian) return h;
        return nullptr;
    }
    std::vector<json> errors() { return linesWith("error"); }
};

struct Aiming {
    const char* name;
    const char* enemy;  // "nearest", or which kind of target to name: "enemy", "civilian"
    const char* part;
};

class AimAt : public AimStep, public ::testing::WithParamInterface<Aiming> {};

TEST_P(AimAt, TheReticleEndsOnThePart) {
    const Aiming a = GetParam();
    auto& e = rt->engine();
    game::autoplay::AimControl aim(e);
    game::EnemyHealth* target = nullptr;
    std::string who = a.enemy;
    if (who == "nearest") {
        target = game::autoplay::findTarget(e, "nearest", aim.eye());
    } else {
        target = anyTarget(who == "civilian");
        if (!target) GTEST_SKIP() << "this level has no " << who;
        who = target->gameObject().name;
    }
    ASSERT_TRUE(target);
    const float yawBefore = aim.view().yaw;
    EXPECT_EQ(runner->run(json::array({{{"aim", {{"enemy", who}, {"part", a.part}}}}})), 0)
        << errors().back();
    const auto part =
        std::string(a.part) == "head" ? eng::ballistics::BodyPart::Head : eng::ballistics::BodyPart::Body;
    EXPECT_TRUE(game::autoplay::reticleOn(aim, *target, part));
    EXPECT_NE(aim.view().yaw, yawBefore) << "the view turned";
}

INSTANTIATE_TEST_SUITE_P(Scenario, AimAt,
                         ::testing::Values(Aiming{"TheHeadOfANamedEnemy", "enemy", "head"},
                                           Aiming{"TheBodyOfTheNearestEnemy", "nearest", "body"},
                                           Aiming{"ACivilianByItsName", "civilian", "body"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    const char* step;
    const char* says;
};

class AimRefuses : public AimStep, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AimRefuses, WithAnErrorLine) {
    const Refusal r = GetParam();
    std::string step = r.step;
    if (auto* t = anyTarget(false); t && step.find("ENEMY") != std::string::npos)
        step.replace(step.find("ENEMY"), 5, t->gameObject().name);
    EXPECT_EQ(run(("[" + step + "]").c_str()), 2);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0]["error"].get<std::string>().find(r.says), std::string::npos)
        << errors()[0]["error"];
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, AimRefuses,
    // The view starts far from every target: one frame cannot turn it there.
    ::testing::Values(Refusal{"TooFewFrames", R"({"aim": {"enemy": "ENEMY", "part": "head", "frames": 1}})",
                              "did not reach"},
                      Refusal{"NoSuchTarget", R"({"aim": {"enemy": "Nobody", "part": "head"}})",
                              "no living target named Nobody"},
                      Refusal{"NoSuchPart", R"({"aim": {"enemy": "nearest", "part": "legs"}})",
                              "\"head\" or \"body\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
