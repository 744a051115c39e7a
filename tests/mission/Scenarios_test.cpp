// The mission scenario files, run through the game's scenario runner: a whole mission per mode, and
// a failure by time-out and by the player's death.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "MissionFixture.h"
#include "cli/Game.h"
#include "cli/Scenario.h"
#include "cli/Steps.h"

namespace missiontest {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Each test gets a runtime of its own with its own data directory, ad recorder and trace file.
// run() plays a scenario through the runner, the trace collects JSON lines in `out`, and got() and
// logged() then search those lines through lines(). A test therefore calls run() first and asks
// about the results afterwards.
class MissionScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setConsole(false);
        // The process id and the test's name keep the directories of tests running side by side
        // apart, so one test's saves can't show up in another. Clearing the directory first covers
        // a leftover from an earlier process that had the same id.
        dir = fs::temp_directory_path() / ("sniper-mission-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        eng::RuntimeOptions o;
        o.dataDir = dir;
        rt = sniper::makeGame(o);
        game::adsbridge::install(&ads);
        out = std::tmpfile();
        trace = std::make_unique<sniper::Trace>(out);
        runner = std::make_unique<sniper::ScenarioRunner>(*rt, *trace);
        sniper::registerGameSteps(*runner);
    }
    void TearDown() override {
        // The runner was built on references to the runtime and the trace, so it goes before them.
        // The ad recorder stays installed until the runtime is gone and is unhooked before the
        // fixture's member dies.
        runner.reset();
        rt.reset();
        game::adsbridge::install(nullptr);
        std::fclose(out);
        fs::remove_all(dir);
        Log::setConsole(true);
    }
    // Returns the runner's own result, which the tests expect to be 0. A missing or malformed file
    // makes json::parse throw, and that fails the test.
    int run(const std::string& file) {
        std::ifstream in(fs::path(SNIPER_SOURCE_DIR) / "tests/scenarios" / file);
        return runner->run(json::parse(in));
    }
    // Flushing pushes buffered writes into the file, and rewinding makes every call read the trace
    // from its start. Reading runs to the end of the file. The buffer holds 65535 characters of a
    // line, and a longer one would arrive in pieces that don't parse.
    std::vector<json> lines() {
        std::fflush(out);
        std::rewind(out);
        std::vector<json> v;
        static char buf[1 << 16];
        while (std::fgets(buf, sizeof buf, out)) v.push_back(json::parse(buf));
        return v;
    }
    // The value of the last get step that asked for `what` (an object, a pref or a type's field).
    json got(const std::string& what) {
        // Stays null when no get step matches. Asking null for ["active"] yields null again, so a
        // comparison with true fails as an ordinary expectation instead of throwing.
        json v;
        for (auto& l : lines()) {
            if (!l.contains("get")) continue;
            const json& g = l["get"];
            if ((g.contains("object") && g["object"] == what) || (g.contains("pref") && g["pref"] == what) ||
                (g.contains("field") && g["field"] == what))
                v = l["value"];
        }
        return v;
    }
    // The whole logged text has to match, not a part of it.
    bool logged(const std::string& line) {
        for (auto& l : lines())
            if (l.contains("log") && l["log"] == line) return true;
        return false;
    }

    fs::path dir;
    std::unique_ptr<eng::Runtime> rt;
    RecordingAds ads;
    std::FILE* out = nullptr;
    std::unique_ptr<sniper::Trace> trace;
    std::unique_ptr<sniper::ScenarioRunner> runner;
};

TEST_F(MissionScenario, ASnowMissionFromCutsceneToPay) {
    // An assertion rather than an expectation: after a failed run the values below would tell
    // nothing.
    ASSERT_EQ(run("mission_snow_complete.json"), 0);
    EXPECT_EQ(got("MissionDiag")["active"], true);
    EXPECT_EQ(got("totalEnemiesTxt"), "ENEMIES 2/2");
    EXPECT_EQ(got("LevelComplete")["active"], true);
    EXPECT_EQ(got("TotalCash"), 1700) << "500 and one headshot";
    EXPECT_EQ(got("UnlockLevelMode1"), 1);
    EXPECT_EQ(got("levelcomplete_totalCash"), "1700");
    EXPECT_EQ(got("lvlComplete_nextbtn")["active"], true);
    // Comparing the whole list checks the order too, and that no further event was sent.
    EXPECT_EQ(ads.events, (std::vector<std::string>{"cutscene_mode_1_level_1", "weapon_1_mode_1_level_1",
                                                    "winlevel_1mode_1"}));
}

TEST_F(MissionScenario, ACityMissionThenTheNextLevel) {
    ASSERT_EQ(run("mission_city_complete.json"), 0);
    EXPECT_EQ(got("TotalCash"), 700);
    EXPECT_EQ(got("UnlockLevelMode2"), 2);
    EXPECT_EQ(got("CanvasWinEffect")["active"], true);
    // Saved levels count from 0 and event names from 1: current level 2 here is the "level_3" of
    // the weapon event below.
    EXPECT_EQ(got("Mode2CurrentLevel"), 2);
    // Counted instead of comparing the list, because the next mission adds events of its own.
    EXPECT_EQ(std::count(ads.events.begin(), ads.events.end(), "winlevel_2mode_2"), 1);
    EXPECT_EQ(ads.events.back(), "weapon_1_mode_2_level_3") << "the next mission started";
}

TEST_F(MissionScenario, ANewCityMissionAfterTheSoldierScene) {
    ASSERT_EQ(run("mission_newcity_complete.json"), 0);
    EXPECT_EQ(got("soilderSideCam")["active"], true);
    EXPECT_EQ(got("timeText"), "02:30");
    EXPECT_EQ(got("TotalCash"), 900);
    EXPECT_EQ(got("UnlockLevelMode3"), 6);
    // The same level under both countings: index 5 in the pref, number 6 in the win event, with
    // index 6 now unlocked.
    EXPECT_EQ(got("CompletedMode3level5"), 1);
    EXPECT_EQ(std::count(ads.events.begin(), ads.events.end(), "winlevel_6mode_3"), 1);
}

TEST_F(MissionScenario, TheNewCityClockRunsOut) {
    ASSERT_EQ(run("mission_newcity_timeout.json"), 0);
    EXPECT_EQ(got("levelFailPanel")["active"], true);
    EXPECT_TRUE(logged("Time has run out!"));
    // Null, not 0: a lost mission must leave no value in these prefs.
    EXPECT_TRUE(got("UnlockLevelMode3").is_null()) << "nothing unlocked";
    EXPECT_TRUE(got("TotalCash").is_null()) << "nothing paid";
    EXPECT_EQ(std::count(ads.events.begin(), ads.events.end(), "faillevel_1mode_3"), 1);
}

TEST_F(MissionScenario, TheCityEnemiesKillThePlayer) {
    ASSERT_EQ(run("mission_city_player_killed.json"), 0);
    EXPECT_LE(got("curHealth").get<float>(), 0.2f);
    EXPECT_EQ(got("levelFailPanel")["active"], true);
    EXPECT_TRUE(logged("Killed"));
    // The mission lost is index 24, number 25 in the event. Winning would have moved the unlocked
    // level on to 25.
    EXPECT_EQ(got("UnlockLevelMode2"), 24);
    EXPECT_EQ(std::count(ads.events.begin(), ads.events.end(), "faillevel_25mode_2"), 1);
}

}  // namespace
}  // namespace missiontest
