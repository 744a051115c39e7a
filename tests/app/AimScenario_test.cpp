// The aim scenarios: touch drags turn the view of the aim range, and the camera angles read back
// stop at the level's limits, wide in one level and narrow in another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScenarioFixture.h"

using nlohmann::json;

namespace {

struct AimCase {
    const char* file;
    std::vector<float> expected;  // the angles the scenario's get steps read back, in order
};

class AimScenarioTest : public testsupport::ScenarioTest, public ::testing::WithParamInterface<AimCase> {
  protected:
    std::vector<json> gets() {
        std::vector<json> v;
        for (auto& l : lines()) {
            EXPECT_FALSE(l.contains("error")) << l.dump();
            if (l.contains("get")) v.push_back(l);
        }
        return v;
    }
};

TEST_P(AimScenarioTest, CameraAnglesFollowTheDragsWithinTheLevelsLimits) {
    const auto& [file, expected] = GetParam();
    EXPECT_EQ(runFile(file), 0);
    auto lines = gets();
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i]["value"].get<float>(), expected[i], 1e-3f)
            << "get " << i << ": " << lines[i]["get"].dump();
}

// 0.24 degrees of view per pixel at the mission's initial sensitivity of 1.
INSTANTIATE_TEST_SUITE_P(Levels, AimScenarioTest,
                         ::testing::Values(
                             // Mode 1, level index 23: yaw from -250 to 60.
                             AimCase{"aim_wide_limits.json",
                                     {-120, -250, 110,  // past half a turn to the left
                                      24, 30, 330,      // pitch stops 30 above level
                                      60, 60, -50, 50}},
                             // Mode 3, level index 19: yaw from -20 to 10.
                             AimCase{"aim_narrow_limits.json", {-12, -20, 340, 10, 10, 4, -6, -20, 10}}),
                         [](const auto& info) {
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

class AimStepTest : public testsupport::ScenarioTest {};

// The aim step drags the view onto a target as a player would: the fired shot is a headshot kill.
// A point the level's limits keep out of the view is an error.
TEST_F(AimStepTest, PutsTheCrossHairOnTheTargetOrSaysItCannot) {
    EXPECT_EQ(run(R"([
        {"pref": {"key": "battlemode", "int": 1}},
        {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode1"}},
        {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode1CurrentLevel"}},
        {"load": "Snow GP"}, {"wait": 6.6}, {"press": "OkButton"}, {"wait": 1.5},
        {"press": "TutorialGotIt"}, {"wait": 1.0},
        {"zoom": 3},
        {"aim": {"at": "Enemy2", "headshot": true}},
        {"fire": true},
        {"wait": 1.5},
        {"get": {"type": "GameManagerBullet", "field": "totalEnemiesTxt"}},
        {"get": {"pref": "Headshotreward"}}
    ])"),
              0);
    EXPECT_EQ(got("totalEnemiesTxt"), "ENEMIES 1/2");
    EXPECT_EQ(got("Headshotreward"), 200);
    EXPECT_EQ(run(R"([{"aim": {"at": "Player"}}])"), 2) << "straight down, past the lowest pitch";
    auto errors = linesWith("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["error"], "the view cannot turn onto Player");
}

}  // namespace
