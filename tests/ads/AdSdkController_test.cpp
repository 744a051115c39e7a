/*
 * Checks when an app-open ad is shown on return to the foreground, and which unit id each new
 * request uses. Each test builds an AdsWorld and creates the ad manager, whose object also carries
 * AdSdkController. Pause and resume are then sent to the runtime, and the result is read from the
 * recorded ad reports and log lines. Two clocks matter: the calendar clock decides whether a
 * loaded ad has expired, while loads and closes need frames to pass.
 */
#include "ads/AdSdkController.h"

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "support/ParamNames.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Sends the pause and the resume that make up one return to the foreground. The two frames after
// them let work left for the main thread finish before the caller checks the reports.
void backgroundAndBack(AdsWorld& w) {
    w.rt().applicationPause(true);
    w.rt().applicationPause(false);
    w.frames(2);
}

struct Expiry {
    std::chrono::seconds age;
    bool shows;
};

class AppOpenExpiry : public ::testing::TestWithParam<Expiry> {};

TEST_P(AppOpenExpiry, AnAppOpenAdIsShownOnForegroundForFourHoursAfterItLoaded) {
    AdsWorld w;
    w.manager();
    AdSdkController& c = *AdSdkController::instance.get();
    ASSERT_TRUE(c.holdsAppOpenAd());
    // Moves only the calendar clock. No frame runs in between, so the ad loaded at start-up is
    // still the one held and only its age has changed.
    w.passCalendarTime(GetParam().age);
    EXPECT_EQ(c.IsAppOpenAdAvailable(), GetParam().shows);
    backgroundAndBack(w);
    EXPECT_EQ(w.ads().has("show primary app_open appopen-0"), GetParam().shows);
}

// The limit is exclusive: at one second under four hours the ad still shows, at exactly four hours
// it no longer does.
INSTANTIATE_TEST_SUITE_P(Ads, AppOpenExpiry,
                         ::testing::Values(Expiry{0s, true}, Expiry{3h + 59min, true}, Expiry{4h - 1s, true},
                                           Expiry{4h, false}, Expiry{5h, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // age is turned into a name by a helper.
                             return "After" + testsupport::durationName(info.param.age);
                         });

TEST(AdSdkController, NoAppOpenAdWhileAnInterstitialOfTheManagerIsOpen) {
    // A development build, because the log lines checked below are written only with debug logging
    // on.
    AdsWorld w({.development = true});
    AllAdsSettings& ads = w.manager();
    ads.ShowInterstitialAd2();
    // The suppression flag is set on the main thread in the frame after the show, so without this
    // frame the ad would not yet count as open.
    w.frames(1);
    ASSERT_TRUE(AllAdsSettings::_AdShownCheckForAppOpen);
    backgroundAndBack(w);
    EXPECT_TRUE(w.ads().starting("show primary app_open").empty());
    EXPECT_TRUE(w.logs().has("App State is Background"));
    EXPECT_TRUE(w.logs().has("App State is Foreground"));
    EXPECT_TRUE(w.logs().has("ad shown")) << "written whether or not an ad is shown";

    w.sdk().closeFullScreenAd();
    // Lets the main thread handle the close, which clears the flag. Only then may the next return
    // to the foreground show the app-open ad.
    w.frames(1);
    backgroundAndBack(w);
    EXPECT_EQ(w.ads().starting("show primary app_open").size(), 1u) << "once the interstitial has closed";
}

TEST(AdSdkController, NoAppOpenAdWhileARewardedAdOfTheManagerIsOpen) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    // The rewarded ad is not part of the start-up requests. It is requested here and needs the
    // following wait to load before it can be shown.
    ads.initMainMenuADs();
    w.wait(0.7);
    ads.ShowSecondaryRewardedVideo();
    w.frames(1);
    backgroundAndBack(w);
    EXPECT_TRUE(w.ads().starting("show primary app_open").empty());
}

TEST(AdSdkController, SuccessiveAppOpenAdsAlternateUnitIdsAtEachClose) {
    AdsWorld w;
    w.manager();
    for (int i = 0; i < 3; ++i) {
        backgroundAndBack(w);
        ASSERT_TRUE(w.sdk().closeFullScreenAd()) << "round " << i;
        // Gives the replacement time to load; without it the next round would have no ad to show
        // and the close would fail.
        w.wait(0.7);
    }
    // Three rounds give four requests: the start-up asks for appopen-0, then the closes ask for 1,
    // 0 and 1.
    EXPECT_EQ(w.ads().starting("request primary app_open"),
              (std::vector<std::string>{
                  "request primary app_open appopen-0", "request primary app_open appopen-1",
                  "request primary app_open appopen-0", "request primary app_open appopen-1"}));
    EXPECT_EQ(w.ads().starting("destroy primary app_open").size(), 3u) << "each shown ad is replaced";
}

TEST(AdSdkController, StartsTheNetworkWithItsRequestConfiguration) {
    AdsWorld w({.development = true});
    w.manager();
    const auto config = w.sdk().primary().requestConfiguration();
    EXPECT_EQ(config.testDeviceIds, (std::vector<std::string>{"SIMULATOR", "TEST-DEVICE"}));
    EXPECT_EQ(config.tagForChildDirectedTreatment, -1);
    EXPECT_TRUE(w.sdk().primary().iosAppPauseOnBackground());
    EXPECT_TRUE(w.sdk().primary().isInitialized());
    EXPECT_TRUE(w.logs().has("Initialization complete."));
    EXPECT_TRUE(w.ads().has("request primary app_open pnet-test-0000000000/1000000004"))
        << "test ads in development";
}

TEST(AdSdkController, AFailedLoadIsNotRetriedAndNothingIsShown) {
    AdsWorld w;
    // Set before the manager exists, so that the very first app-open request is the one that
    // fails.
    w.sdk().primary().setBehaviour({.fill = false});
    w.manager();
    AdSdkController& c = *AdSdkController::instance.get();
    EXPECT_FALSE(c.holdsAppOpenAd());
    // From here a request would succeed, so the single request counted below shows that neither
    // the resume nor the passing second asked again.
    w.sdk().primary().setBehaviour({.fill = true});
    backgroundAndBack(w);
    w.wait(1.0);
    EXPECT_EQ(w.ads().starting("request primary app_open").size(), 1u);
    EXPECT_TRUE(w.ads().starting("show primary app_open").empty());
}

TEST(AdSdkController, TheSceneListenersHearTheOpeningAndTheClose) {
    AdsWorld w;
    w.manager();
    AdSdkController& c = *AdSdkController::instance.get();
    // Atomic, so that the counts hold whichever thread calls the listeners.
    std::atomic<int> opened{0}, closed{0};
    c.OnAdOpeningEvent.AddListener([&] { ++opened; });
    c.OnAdClosedEvent.AddListener([&] { ++closed; });
    backgroundAndBack(w);
    EXPECT_EQ(opened.load(), 1);
    w.sdk().closeFullScreenAd();
    w.frames(1);
    EXPECT_EQ(closed.load(), 1);
}

TEST(AdSdkController, LoadConsentSceneReplacesTheSceneWithTheConsentScene) {
    AdsWorld w;
    w.engine().sceneList().define("ConsentScene", -1, [](eng::Engine& e) { e.createObject("consent"); });
    w.manager(0.1);
    // Called by its name through the engine, the way a scene's button would reach it, and the
    // scene is replaced in the next frame.
    ASSERT_TRUE(w.engine().call(*AdSdkController::instance.get(), "LoadConsentScene"));
    w.frames(1);
    EXPECT_EQ(w.engine().activeScene().name, "ConsentScene");
    EXPECT_TRUE(AdSdkController::instance) << "it lives on the surviving ad manager object";
}

}  // namespace
}  // namespace game::testing
