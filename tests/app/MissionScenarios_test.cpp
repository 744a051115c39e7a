// The mission scenario files, run through the game's scenario runner: a whole mission per mode, and
// a failure by time-out and by the player's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MissionScenarioFixture.h"

namespace missiontest {
namespace {

// Plays whole missions from scenario files and checks how each one ends: the panels shown, the
// cash paid, the level unlocked and the events sent. The wins must pay and unlock, while the two
// losses must show the fail panel and send a fail event. One test changes a winning scenario in
// memory to reach the top of the cash range. Saved levels count from 0 and events from 1, which
// explains the paired numbers throughout.
TEST_F(MissionScenario, ASnowMissionFromCutsceneToPay) {
    ASSERT_EQ(runFile("mission_snow_complete.json"), 0);
    EXPECT_EQ(got("MissionDiag")["active"], true);
    EXPECT_EQ(got("totalEnemiesTxt"), "ENEMIES 2/2");
    EXPECT_EQ(got("LevelComplete")["active"], true);
    EXPECT_EQ(got("TotalCash"), 1700) << "500 and one headshot";
    EXPECT_EQ(got("UnlockLevelMode1"), 1);
    EXPECT_EQ(got("levelcomplete_totalCash"), "1700");
    EXPECT_EQ(got("lvlComplete_nextbtn")["active"], true);
    EXPECT_EQ(ads->events, (std::vector<std::string>{"cutscene_mode_1_level_1", "weapon_1_mode_1_level_1",
                                                     "winlevel_1mode_1"}));
}

// A win and a rewarded bonus on a balance near the largest one: the cash stops there, and the
// level-complete count ends on it.
TEST_F(MissionScenario, AWinAtTheTopOfTheBalanceStopsAtTheLargestCash) {
    std::ifstream in(std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/scenarios/mission_snow_complete.json");
    nlohmann::json steps = nlohmann::json::parse(in);
    // The step is changed through a reference, so the edited list is what runs and the file stays
    // as it is. The new balance is 647 short of the largest 32-bit integer, so any larger sum has
    // to be capped.
    for (auto& step : steps)
        if (step.contains("pref") && step["pref"]["key"] == "TotalCash") step["pref"]["int"] = 2147483000;
    // Steps run in order, so the bonus is called after the win and the balance is read after the
    // bonus.
    steps.push_back({{"call", {{"type", "GameController"}, {"op", "callbackcoins"}}}});
    steps.push_back({{"get", {{"pref", "TotalCash"}}}});
    ASSERT_EQ(run(steps), 0);
    EXPECT_EQ(got("levelcomplete_totalCash"), "2147483647");
    EXPECT_EQ(got("TotalCash"), 2147483647);
    for (const auto& l : linesWith("pref"))
        if (l["key"] == "TotalCash") {
            // Checks every write, not just the final value. A wrapped sum would show here as a
            // negative number: 2147483000 plus 1200 would become -2147483096. Reading 64 bits
            // keeps the test itself from narrowing the value.
            EXPECT_GE(l["value"].get<int64_t>(), 2147483000) << l.dump();
        }
}

TEST_F(MissionScenario, ACityMissionThenTheNextLevel) {
    ASSERT_EQ(runFile("mission_city_complete.json"), 0);
    EXPECT_EQ(got("TotalCash"), 700);
    EXPECT_EQ(got("UnlockLevelMode2"), 2);
    EXPECT_EQ(got("CanvasWinEffect")["active"], true);
    EXPECT_EQ(got("Mode2CurrentLevel"), 2);
    // Counted rather than compared as a whole list, because the next mission adds its own events
    // after the win.
    EXPECT_EQ(std::count(ads->events.begin(), ads->events.end(), "winlevel_2mode_2"), 1);
    EXPECT_EQ(ads->events.back(), "weapon_1_mode_2_level_3") << "the next mission started";
}

TEST_F(MissionScenario, ANewCityMissionAfterTheSoldierScene) {
    ASSERT_EQ(runFile("mission_newcity_complete.json"), 0);
    EXPECT_EQ(got("soilderSideCam")["active"], true);
    EXPECT_EQ(got("timeText"), "02:30");
    EXPECT_EQ(got("TotalCash"), 900);
    // The mission at index 5 is marked complete and the unlock value becomes 6, the same number
    // the win event carries.
    EXPECT_EQ(got("UnlockLevelMode3"), 6);
    EXPECT_EQ(got("CompletedMode3level5"), 1);
    EXPECT_EQ(std::count(ads->events.begin(), ads->events.end(), "winlevel_6mode_3"), 1);
}

TEST_F(MissionScenario, TheNewCityClockRunsOut) {
    ASSERT_EQ(runFile("mission_newcity_timeout.json"), 0);
    EXPECT_EQ(got("levelFailPanel")["active"], true);
    EXPECT_EQ(got("FailReason")["text"], "Time ran out");
    EXPECT_EQ(got("FailReason")["active"], true);
    EXPECT_TRUE(logged("Time has run out!"));
    // Null means the pref had no value to read, which is stricter than finding a zero.
    EXPECT_TRUE(got("UnlockLevelMode3").is_null()) << "nothing unlocked";
    EXPECT_TRUE(got("TotalCash").is_null()) << "nothing paid";
    EXPECT_EQ(std::count(ads->events.begin(), ads->events.end(), "faillevel_1mode_3"), 1);
}

TEST_F(MissionScenario, TheCityEnemiesKillThePlayer) {
    ASSERT_EQ(runFile("mission_city_player_killed.json"), 0);
    EXPECT_LE(got("curHealth").get<float>(), 0.2f);
    EXPECT_EQ(got("levelFailPanel")["active"], true);
    EXPECT_TRUE(logged("Killed"));
    // A win at index 24 would raise this to 25, as the wins above do for theirs, so 24 shows that
    // the loss unlocked nothing.
    EXPECT_EQ(got("UnlockLevelMode2"), 24);
    EXPECT_EQ(std::count(ads->events.begin(), ads->events.end(), "faillevel_25mode_2"), 1);
}

}  // namespace
}  // namespace missiontest
