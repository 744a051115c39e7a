// The analytics and consent pieces as the game's scenes place them: every screen reports its view
// as it opens, and the consent flow runs at start-up and on its own scene, reached from the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AllAdsSettings.h"
#include "support/ScenarioFixture.h"

namespace {

// Loads the game's own scenes and checks that their analytics and consent pieces work where they
// are placed. Consent is configured as required with a form available, so the flow has something
// to ask. One test follows the screen views through a mission, and the other runs the consent flow
// twice, in two separate games.
class PlacedAdPieces : public testsupport::ScenarioTest {
  protected:
    void configure(eng::RuntimeOptions& o) override {
        // Class state outlives a single game in this process, so it is cleared before the game is
        // set up; otherwise an earlier test could affect this one.
        game::AllAdsSettings::resetClassState();
        o.configure = [](eng::os::Config& c) {
            c.consent.status = 2;  // required, until the form has been answered
            c.consent.formAvailable = true;
        };
    }
    // Keeps order and repeats, so a screen that opens twice is listed twice.
    std::vector<std::string> screenViews() {
        std::vector<std::string> v;
        for (auto& l : linesWith("event"))
            if (l["event"] == "screen_view") v.push_back(l["screen_name"]);
        return v;
    }
};

TEST_F(PlacedAdPieces, EachScreenReportsItsViewAsItOpens) {
    ASSERT_EQ(run(R"([
        {"load": "MainMenu"}, {"wait": 1.0},
        {"press": "PlayButton"}, {"wait": 1.0},
        {"pref": {"key": "battlemode", "int": 2}},
        {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode2"}},
        {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode2CurrentLevel"}},
        {"pref": {"key": "Mode2CurrentLevel", "int": 1}},
        {"load": "City GP"}, {"wait": 6.6}, {"press": "OkButton"}, {"wait": 0.5},
        {"press": "SceneEventButton"}, {"press": "ResumeButton"},
        {"send": {"object": "_GameController", "op": "levelFailedFuntion", "args": []}}, {"wait": 0.5}
    ])"),
              0)
        << firstError();
    // Each entry answers one step: the two scene loads, the play and OK buttons, pause, resume and
    // the forced failure. The second mission entry is the return from the pause screen.
    EXPECT_EQ(screenViews(), (std::vector<std::string>{"main_menu", "mode_select", "mission_briefing",
                                                       "mission", "pause", "mission", "level_failed"}));
}

TEST_F(PlacedAdPieces, TheConsentFlowRunsAtStartAndOnItsSceneFromTheSettings) {
    ASSERT_EQ(run(R"([{"load": "Startup"}, {"wait": 1.0}])"), 0);
    // The parameters are optional and hold a value only once a request has been made, so this
    // proves the question was asked, apart from how it was answered.
    EXPECT_TRUE(rt->sdk().consent().lastParameters().has_value()) << "asked at start-up";
    EXPECT_EQ(rt->sdk().consent().consentStatus(), eng::sdk::ConsentStatus::Obtained)
        << "the form was shown and answered";

    // The second game opens the main menu directly and skips the start-up scene. Its status is
    // therefore still Unknown, and the Obtained checked at the end can only come from the consent
    // scene.
    stopGame();
    startGame();
    ASSERT_EQ(run(R"([{"load": "MainMenu"}, {"wait": 1.0}])"), 0);
    EXPECT_EQ(rt->sdk().consent().consentStatus(), eng::sdk::ConsentStatus::Unknown) << "a new run";
    // The two frames after a press let the scene change before its name is read. The one-second
    // wait gives the form time to be answered before the continue button is pressed.
    ASSERT_EQ(run(R"([
        {"press": "SettingsButton"}, {"wait": 0.5},
        {"press": "PrivacyChoicesButton"}, {"frames": 2},
        {"get": {"scene": true}}, {"wait": 1.0},
        {"press": "ConsentContinueButton"}, {"frames": 2},
        {"get": {"scene": true}}
    ])"),
              0)
        << firstError();
    const auto scenes = linesWith("get");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["value"]["name"], "ConsentScene");
    EXPECT_EQ(scenes[1]["value"]["name"], "MainMenu");
    EXPECT_EQ(rt->sdk().consent().consentStatus(), eng::sdk::ConsentStatus::Obtained);
    // The last view shows that the main menu reports itself again when the player comes back to
    // it.
    EXPECT_EQ(screenViews().back(), "main_menu");
}

}  // namespace
