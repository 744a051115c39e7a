// Rewarded videos through the game's own scenes and its ad manager: a menu video asked for when no
// ad could be had leaves its flag set in the save, and a video earned in a later mission still pays.
#include <gtest/gtest.h>

#include "ads/AllAdsSettings.h"
#include "support/ScenarioFixture.h"

namespace {

class RewardScenario : public testsupport::ScenarioTest {
  protected:
    void configure(eng::RuntimeOptions&) override {
        game::AllAdsSettings::resetClassState();  // each start is a new run of the app
    }
};

TEST_F(RewardScenario, AVideoEarnedInAMissionPaysAfterAMenuVideoThatNeverPlayed) {
    // The first run: no network fills, so the menu's free-cash video finds nothing to show.
    ASSERT_EQ(run(R"([
        {"ads": {"primary": {"fill": false}, "secondary": {"fill": false}}},
        {"load": "MainMenu"}, {"wait": 2.0},
        {"press": "FreeCashButton"}, {"wait": 1.0},
        {"get": {"pref": "MainmenuScene"}}, {"get": {"pref": "TotalCash"}}
    ])"),
              0);
    EXPECT_EQ(got("MainmenuScene"), 1) << "the flag stays set";
    EXPECT_TRUE(got("TotalCash").is_null()) << "nothing paid";

    // The next run: a city mission won, then its panel's video watched to the end.
    stopGame();
    startGame();
    ASSERT_EQ(run(R"([
        {"load": "MainMenu"}, {"wait": 2.0},
        {"pref": {"key": "battlemode", "int": 2}},
        {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode2"}},
        {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode2CurrentLevel"}},
        {"pref": {"key": "Mode2CurrentLevel", "int": 1}},
        {"pref": {"key": "UnlockLevelMode2", "int": 1}},
        {"load": "City GP"}, {"wait": 6.6},
        {"press": "OkButton"}, {"wait": 1.0},
        {"kill": {"enemy": "nearest", "headshot": false}},
        {"kill": {"enemy": "nearest", "headshot": false}},
        {"wait": 6.5}, {"close_ad": true}, {"wait": 1.0},
        {"get": {"pref": "TotalCash"}},
        {"press": "WatchVideoButton"}, {"frames": 2},
        {"close_ad": true}, {"frames": 2},
        {"get": {"pref": "TotalCash"}}, {"get": {"pref": "MainmenuScene"}}, {"get": {"pref": "gameplaycoins"}},
        {"get": {"type": "GameController", "field": "levelcomplete_mission_reward"}}
    ])"),
              0)
        << firstError();
    std::vector<nlohmann::json> cash;
    for (auto& l : linesWith("get"))
        if (l["get"].contains("pref") && l["get"]["pref"] == "TotalCash") cash.push_back(l["value"]);
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[0], 500) << "the mission's pay";
    EXPECT_EQ(cash[1], 1000) << "the video's 500 on top";
    EXPECT_EQ(got("gameplaycoins"), 0) << "the mission bonus cleared its flag";
    EXPECT_EQ(got("MainmenuScene"), 1) << "the menu's flag waits for the menu";
    EXPECT_EQ(got("levelcomplete_mission_reward"), "1000");
}

}  // namespace
