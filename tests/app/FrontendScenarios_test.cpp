// The front end's scenario files, run through the game's scenario runner: from the start-up scene
// through the agreement, mode, level and weapon choice to the mission scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingAds.h"
#include "support/ScenarioFixture.h"

namespace {

using nlohmann::json;

// Plays two scenario files from start-up to a mission and compares what the game reported with
// what a player should have seen. The helpers filter the runner's recorded lines into the scenes
// loaded, the values read by get steps and the saved prefs, while a recording ad manager collects
// calls and events. The recorder is put in by prepare, and its results are read after the scenario
// has run.
class FrontendScenario : public testsupport::ScenarioTest {
  protected:
    // The recorder is installed through the engine, and the fixture keeps only a plain pointer to
    // it, which it never deletes.
    void prepare(eng::Runtime& rt) override {
        ads = &game::installAds<testsupport::RecordingAds>(rt.engine());
    }
    std::vector<std::string> scenes() {
        std::vector<std::string> v;
        for (auto& l : linesWith("scene")) v.push_back(l["scene"]);
        return v;
    }
    // The value of the get step that asked for this pref (the last one).
    json pref(const std::string& key) {
        // Later matches overwrite earlier ones. If no get step asked for the key the result is
        // null, which fails a comparison with a number.
        json v;
        for (auto& l : linesWith("get"))
            if (l["get"].contains("pref") && l["get"]["pref"] == key) v = l["value"];
        return v;
    }
    // Values come in the order the get steps ran, and the tests index them by position. Adding a
    // get step in the middle of a scenario file shifts every index after it.
    std::vector<json> gets() {
        std::vector<json> v;
        for (auto& l : linesWith("get")) v.push_back(l["value"]);
        return v;
    }

    // Every call the menus make into the ad manager, in the running game.
    testsupport::RecordingAds* ads = nullptr;
};

TEST_F(FrontendScenario, FirstLaunchFromAgreementToTheCityMission) {
    ASSERT_EQ(runFile("frontend_first_launch.json"), 0) << firstError();
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Startup", "MainMenu", "City GP"}));
    auto g = gets();
    EXPECT_EQ(g[0]["active"], true) << "the agreement after the splash";
    EXPECT_EQ(g[1]["active"], false);
    EXPECT_EQ(g[2], 1) << "privacy";
    EXPECT_EQ(g[3], (json{{"name", "MainMenu"}, {"index", 1}}));
    EXPECT_EQ(g[4], "0") << "fresh balance on the main panel";
    EXPECT_EQ(g[5], "THE HACKER IS ATTACHING A BOMB CHIP NEAR BUILDING,STOP HIM");
    EXPECT_EQ(g[6], (json{{"name", "City GP"}, {"index", 3}}));
    EXPECT_EQ(pref("battlemode"), 2);
    EXPECT_EQ(pref("UnlockLevelModeString"), "UnlockLevelMode2");
    EXPECT_EQ(pref("UnlockCurrentLevelString"), "Mode2CurrentLevel");
    EXPECT_EQ(pref("Mode2CurrentLevel"), 0);
    EXPECT_EQ(pref("SelectedCar"), 0);
    EXPECT_EQ(pref("PurchasedCar0"), 1);
    // The level list counts levels from 0 and the mission counts from 1, so mode_2_level_0 and the
    // two events with level_1 concern the same mission. Rifle 0 is likewise reported as weapon_1.
    EXPECT_EQ(ads->events, (std::vector<std::string>{"mode_2_level_0", "cutscene_mode_2_level_1",
                                                     "weapon_1_mode_2_level_1"}))
        << "the level list's event, then the mission's as it starts";
    const std::vector<std::string> menuStart = {"initMainMenuADs", "ShowBannerAd(3)", "ShowAdaptiveBannerAd"};
    // Four calls are needed before the first three are copied and the fourth is read. Calls after
    // those are not restricted.
    ASSERT_GE(ads->calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(ads->calls.begin(), ads->calls.begin() + 3), menuStart);
    EXPECT_EQ(ads->calls[3], "ShowInterstitialSplashAd") << "the start interstitial when play is pressed";
    // The mission scene loads half a second after the weapon is chosen.
    auto sceneLines = linesWith("scene");
    // Takes the time of the first write of SelectedCar. Without one it gives -1, which puts the
    // difference below at 1 or more and fails the check instead of passing by chance.
    auto selectedAt = [&] {
        for (auto& l : linesWith("pref"))
            if (l["key"] == "SelectedCar") return l["t"].get<double>();
        return -1.0;
    }();
    EXPECT_NEAR(sceneLines.back()["t"].get<double>() - selectedAt, 0.5, 0.02);
}

TEST_F(FrontendScenario, ReturningPlayerSkipsTheAgreementBuysARifleAndStartsASnowMission) {
    ASSERT_EQ(runFile("frontend_returning_player.json"), 0) << firstError();
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Startup", "MainMenu", "Snow GP"}));
    auto g = gets();
    EXPECT_EQ(g[0]["active"], true) << "straight to loading";
    EXPECT_EQ(g[1]["active"], false);
    EXPECT_EQ(g[2], 0.5) << "the bar's animation at half speed";
    EXPECT_EQ(g[3], (json{{"name", "MainMenu"}, {"index", 1}}));
    EXPECT_EQ(g[4], "80%");
    EXPECT_EQ(g[5], "Ready") << "bought";
    EXPECT_EQ(pref("TotalCash"), 4500);
    EXPECT_EQ(pref("PurchasedCar1"), 1);
    EXPECT_EQ(pref("SelectedCar"), 1);
    EXPECT_EQ(pref("Mode1CurrentLevel"), 3);
    // Compared with a tolerance because 0.8 has no exact binary form; in single precision it reads
    // back as about 0.800000012.
    EXPECT_NEAR(pref("Volume").get<double>(), 0.8, 1e-5);
    // Saved level 3 is the mission's level 4, and rifle 1 is weapon_2. Here the weapon event comes
    // before the cutscene event, the reverse of the city mission above, and the comparison is
    // sensitive to that order.
    EXPECT_EQ(ads->events, (std::vector<std::string>{"mode_1_level_3", "weapon_2_mode_1_level_4",
                                                     "cutscene_mode_1_level_4"}))
        << "the level list's event, then the mission's as it starts";
    // The menu loaded about 14 s after the start-up scene opened.
    auto sl = linesWith("scene");
    EXPECT_NEAR(sl[1]["t"].get<double>() - sl[0]["t"].get<double>(), 14.0, 0.05);
}

}  // namespace
