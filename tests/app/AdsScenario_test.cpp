// Scenarios that follow the ads through the trace: requests, shows, hides, loads, failures,
// rewards and analytics events, with the device and network steps.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AllAdsSettings.h"
#include "frontend/MenuController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "support/ScenarioFixture.h"

using nlohmann::json;

namespace {

// Each primary format has two units, so the trace shows by the suffix -0 or -1 which one was used
// and when the manager moved on to the other. Steps load one of the two scenes defined here, and
// the tests then read the trace lines.
class AdsScenario : public testsupport::ScenarioTest {
  protected:
    void configure(eng::RuntimeOptions& o) override {
        // The manager keeps its state in static members, which would otherwise survive from one
        // start to the next, including the restart inside the repeatability test.
        game::AllAdsSettings::resetClassState();  // each start is a new run of the app
        o.configure = [](eng::os::Config& c) {
            c.primary.banner = {"banner-0", "banner-1"};
            c.primary.rect = {"rect-0", "rect-1"};
            c.primary.interstitial = {"int-0", "int-1"};
            c.primary.rewarded = {"rew-0", "rew-1"};
            c.primary.adaptive = {"adaptive-0", "adaptive-1"};
            c.primary.appOpen = {"appopen-0", "appopen-1"};
            c.secondary.interstitialPlacement = "video";
            c.secondary.rewardedPlacement = "rewardedVideo";
            // These values differ from the runner's own, which are online, 4096 MB and a release
            // build, so the first test can tell which set took effect.
            c.device = {
                .internet = false, .memoryMB = 512, .development = true};  // the runner's defaults win
        };
    }
    // Scenes of this test only, so that what the game's own scenes call does not mix in.
    void prepare(eng::Runtime& game) override {
        // The main menu's reward side alone, as the ad manager reaches it: by type and operation
        // name. Disabled, so that its start (banners, the menu's other ads) stays out of the trace.
        game.engine().sceneList().define("Shop", 8, [](eng::Engine& e) {
            e.createObject("_MenuController").AddComponent<game::MenuController>().setEnabled(false);
        });
        game.engine().sceneList().define("Empty", 9, [](eng::Engine& e) { e.createObject("nothing"); });
    }
    void TearDown() override {
        ScenarioTest::TearDown();
        // The log switch is process-wide, so leaving it off would carry over into the tests that
        // run next.
        eng::Log::setEnabled(true);
    }
    // Ad lines as "kind network format unit".
    std::vector<std::string> ads(const std::string& kindPrefix = "") {
        std::vector<std::string> v;
        for (auto& l : lines()) {
            if (!l.contains("ad")) continue;
            std::string s = l["ad"].get<std::string>() + " " + l["network"].get<std::string>() + " " +
                            l["format"].get<std::string>() + " " + l["unit"].get<std::string>();
            // Searching backwards from position 0 can match only at the start, so "load" selects
            // by kind and "request primary rewarded" by kind, network and format. The empty
            // default keeps every ad line.
            if (s.rfind(kindPrefix, 0) == 0) v.push_back(s);
        }
        return v;
    }
};

TEST_F(AdsScenario, TheFirstSceneStartsTheAdManagerWithTheRunnersDevice) {
    EXPECT_EQ(run(R"([{"load": "Empty"}, {"wait": 2.0}])"), 0);
    // The list is in trace order. `appopen-0` appears twice because two separate components ask
    // for it, the second one 2 s in.
    EXPECT_EQ(ads("request primary"),
              (std::vector<std::string>{
                  "request primary app_open appopen-0", "request primary banner banner-0",
                  "request primary rect rect-0", "request primary interstitial int-0",
                  "request primary adaptive adaptive-0", "request primary app_open appopen-0"}))
        << "internet, 4096 MB and a release build (configured ids, not test ids); the self-contained "
           "app-open ad 2 s in";
    // Six requests but five loads: the last request is made as the 2 s wait ends, and its fill
    // would need another 0.5 s.
    EXPECT_EQ(ads("load").size(), 5u) << "every request fills after 0.5 s";
    for (auto& l : lines()) {
        if (l.contains("ad") && l["ad"] == "load" && l["format"] == "banner") {
            // 0.35 s plus the 0.5 s fill gives 0.85 s, and the tolerance allows for time that
            // moves in frames.
            EXPECT_NEAR(l["t"].get<double>(), 0.85, 0.02) << "requested at 0.35 s";
        }
    }
}

TEST_F(AdsScenario, ARewardedVideoFromTheMenuIsFollowedFromShowToPayment) {
    // The second wait gives the rewarded ad time to load. `MainmenuScene` is set to 1 before the
    // show because it marks the menu as the one to be paid, and the reward arrives only after the
    // ad is closed.
    EXPECT_EQ(run(R"([
        {"load": "Shop"}, {"wait": 1.0},
        {"call": {"type": "AllAdsSettings", "op": "initMainMenuADs"}}, {"wait": 1.0},
        {"pref": {"key": "MainmenuScene", "int": 1}},
        {"call": {"type": "AllAdsSettings", "op": "ShowSecondaryRewardedVideo"}}, {"frames": 1},
        {"close_ad": true}, {"frames": 2},
        {"get": {"pref": "TotalCash"}}, {"get": {"pref": "MainmenuScene"}}
    ])"),
              0);
    // Despite the operation's name, the ad shown is the primary network's, which was loaded and
    // ready.
    EXPECT_EQ(ads("show"), (std::vector<std::string>{"show primary rewarded rew-0"}));
    // The second request is for the replacement, and it takes the other unit.
    EXPECT_EQ(ads("request primary rewarded"),
              (std::vector<std::string>{"request primary rewarded rew-0", "request primary rewarded rew-1"}));
    std::vector<json> gets;
    for (auto& l : lines())
        if (l.contains("get")) gets.push_back(l);
    ASSERT_EQ(gets.size(), 2u);
    // A second payment would make this 400.
    EXPECT_EQ(gets[0]["value"], 200) << "paid once";
    EXPECT_EQ(gets[1]["value"], 0) << "the menu cleared its flag";
}

TEST_F(AdsScenario, BannersShowHideAndAlternateThroughTheTrace) {
    EXPECT_EQ(run(R"([
        {"load": "Empty"}, {"wait": 2.0},
        {"call": {"type": "AllAdsSettings", "op": "ShowBannerAd", "args": [3]}},
        {"call": {"type": "AllAdsSettings", "op": "HideBannerAd"}},
        {"call": {"type": "AllAdsSettings", "op": "HideBannerAdGameplay"}},
        {"call": {"type": "AdaptiveBannerAD", "op": "ShowAdaptiveBannerAd"}}
    ])"),
              0);
    // The spaces around the format keep it from matching inside a unit name: " banner " is found
    // in "primary banner banner-0" only at the format field.
    const auto banner = [&](const std::string& f) {
        std::vector<std::string> v;
        for (auto& s : ads())
            if (s.find(" " + f + " ") != std::string::npos) v.push_back(s);
        return v;
    };
    // A banner is hidden as soon as it is requested, so it loads unseen. `ShowBannerAd` and
    // `HideBannerAd` then add one line each, and `HideBannerAdGameplay` destroys the first unit
    // and requests the second. No load follows for `banner-1`, because the run ends before its 0.5
    // s are up.
    EXPECT_EQ(banner("banner"),
              (std::vector<std::string>{"request primary banner banner-0", "hide primary banner banner-0",
                                        "load primary banner banner-0", "show primary banner banner-0",
                                        "hide primary banner banner-0", "destroy primary banner banner-0",
                                        "request primary banner banner-1", "hide primary banner banner-1"}));
    EXPECT_EQ(banner("adaptive").back(), "show primary adaptive adaptive-0");
}

TEST_F(AdsScenario, DeviceAndNetworkStepsChangeWhatTheAdsDo) {
    // Fill is off before the first scene loads, so the start-up requests fail, and switching it on
    // does not repeat them. The rect banner gets a new request from `HideRectBannerAdGameplay`,
    // which fills after 0.25 s, inside the 0.3 s wait. The same show call is then made once
    // offline and once online.
    EXPECT_EQ(run(R"([
        {"ads": {"primary": {"fill": false}}},
        {"load": "Empty"}, {"wait": 2.0},
        {"call": {"type": "AllAdsSettings", "op": "ShowBannerAd", "args": [3]}},
        {"ads": {"primary": {"fill": true, "load_s": 0.25}}},
        {"call": {"type": "AllAdsSettings", "op": "HideRectBannerAdGameplay"}}, {"wait": 0.3},
        {"device": {"internet": false}},
        {"call": {"type": "AllAdsSettings", "op": "ShowRectBannerAd", "args": [3]}},
        {"call": {"type": "AllAdsSettings", "op": "LogEvent", "args": ["winlevel_5mode_1"]}},
        {"device": {"internet": true}},
        {"call": {"type": "AllAdsSettings", "op": "ShowRectBannerAd", "args": [3]}},
        {"call": {"type": "AllAdsSettings", "op": "LogEvent", "args": ["faillevel_5mode_3"]}}
    ])"),
              0);
    EXPECT_EQ(ads("fail").size(), 5u) << "no fill for every start-up request";
    EXPECT_TRUE(ads("show primary banner").empty()) << "the banner failed to load";
    EXPECT_EQ(ads("load"), (std::vector<std::string>{"load primary rect rect-1"}));
    EXPECT_EQ(ads("show"), (std::vector<std::string>{"show primary rect rect-1"})) << "only once back online";
    std::vector<std::string> events;
    for (auto& l : lines())
        if (l.contains("event")) events.push_back(l["event"]);
    // An event logged offline is lost rather than queued: returning online does not bring the
    // first one back.
    EXPECT_EQ(events, (std::vector<std::string>{"faillevel_5mode_3"})) << "dropped while offline";
}

TEST_F(AdsScenario, TheForegroundShowsAnAppOpenAdThatTheScenarioCloses) {
    // The 1 s wait is long enough for the manager's app-open ad to load but ends before the
    // self-contained component makes its first request at 2 s, so only one ad can answer the
    // return to the foreground. The final wait carries the run past 2 s, which adds the third
    // request.
    EXPECT_EQ(run(R"([
        {"load": "Empty"}, {"wait": 1.0},
        {"app_state": "background"}, {"app_state": "foreground"}, {"frames": 2},
        {"close_ad": true}, {"wait": 1.0}
    ])"),
              0);
    EXPECT_EQ(ads("show"), (std::vector<std::string>{"show primary app_open appopen-0"}));
    EXPECT_EQ(
        ads("request primary app_open"),
        (std::vector<std::string>{"request primary app_open appopen-0", "request primary app_open appopen-1",
                                  "request primary app_open appopen-0"}))
        << "the next app-open ad at the close; the self-contained one's first 2 s in";
}

// Both app-open components hold an ad: a return to the app shows one, and the game is silent while
// the app is away.
TEST_F(AdsScenario, AReturnToTheAppShowsOneAppOpenAdAndTheGameIsMutedMeanwhile) {
    // By 3 s the ad requested at 2 s has loaded as well. The scenario is split into two runs on
    // the same game so that the volume can be read while the app is away.
    ASSERT_EQ(run(R"([{"load": "Empty"}, {"wait": 3.0}, {"app_state": "background"}, {"frames": 2}])"), 0);
    EXPECT_FLOAT_EQ(eng::audio::AudioListener::volume(), 0.f);
    ASSERT_EQ(run(R"([{"app_state": "foreground"}, {"frames": 2}, {"close_ad": true}, {"frames": 2}])"), 0);
    EXPECT_FLOAT_EQ(eng::audio::AudioListener::volume(), 1.f);
    EXPECT_EQ(ads("show primary app_open").size(), 2u) << "both ask";
    // Two show lines do not mean two open ads: the first close already dealt with the only one, so
    // this step fails and the run returns 2.
    EXPECT_EQ(run(R"([{"close_ad": true}])"), 2) << "one opened: nothing is left to close";
}

TEST_F(AdsScenario, EventLinesCarryTheirParameters) {
    run(R"([{"load": "Empty"}])");
    // Logged straight to the analytics service, without the ad manager, to check how the trace
    // writes a string and an integer parameter: as keys beside the event's name.
    rt->sdk().analytics().logEvent("screen_view",
                                   {{"screen_name", std::string("MainMenu")}, {"n", std::int64_t{3}}});
    json event;
    for (auto& l : lines())
        if (l.contains("event")) event = l;
    EXPECT_EQ(event["event"], "screen_view");
    EXPECT_EQ(event["screen_name"], "MainMenu");
    EXPECT_EQ(event["n"], 3);
}

TEST_F(AdsScenario, BadDeviceAdsAndCloseStepsAreErrors) {
    // Each step fails for a different reason: an unknown device key, a value that is not an
    // object, an unknown network, a fill that is not a boolean, a close with no ad open, and a
    // close value that is not true. Each must add exactly one error.
    for (const char* s :
         {R"({"device": {"wifi": true}})", R"({"device": 3})", R"({"ads": {"tertiary": {}}})",
          R"({"ads": {"primary": {"fill": "maybe"}}})", R"({"close_ad": true})", R"({"close_ad": "now"})"})
        EXPECT_FALSE(runner->runStep(json::parse(s))) << s;
    EXPECT_EQ(runner->errors(), 6);
}

TEST_F(AdsScenario, TheSameScenarioTracesTheSameLinesEveryRun) {
    const char* steps = R"([
        {"load": "Shop"}, {"wait": 1.0},
        {"call": {"type": "AllAdsSettings", "op": "initMainMenuADs"}}, {"wait": 1.0},
        {"pref": {"key": "MainmenuScene", "int": 1}},
        {"call": {"type": "AllAdsSettings", "op": "ShowSecondaryRewardedVideo"}}, {"frames": 1},
        {"close_ad": true}, {"wait": 1.0},
        {"call": {"type": "AllAdsSettings", "op": "ShowPrimaryInterstitialSecondaryAd"}}, {"frames": 1},
        {"close_ad": true}, {"wait": 1.0}
    ])";
    run(steps);
    const auto first = lines();
    stopGame();
    // Saved state from the first run, such as the cash it paid out, would give the second run a
    // different starting point.
    std::filesystem::remove_all(dir);
    startGame();
    run(steps);
    EXPECT_EQ(lines(), first);
    // Two empty traces would also be equal, so the length shows that the comparison covered a real
    // run.
    EXPECT_GT(first.size(), 15u);
}

}  // namespace
