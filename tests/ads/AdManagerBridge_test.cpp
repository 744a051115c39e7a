// The ad bridge of the menus and the mission reaches the ad manager once it exists, in the engine
// that made it.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/AdaptiveBannerAD.h"
#include "frontend/AdsBridge.h"
#include "support/RecordingAds.h"

namespace game::testing {
namespace {

TEST(AdManagerBridge, ForwardsTheMenusCallsToTheAdManager) {
    AdsWorld w;
    // Checked before manager() runs, because creating the ad manager is what gives this engine its
    // bridge.
    EXPECT_FALSE(hasAds(w.engine())) << "nothing until the ad manager exists";
    w.manager();
    AdsBridge& bridge = ads(w.engine());
    bridge.initMainMenuADs();
    EXPECT_TRUE(AllAdsSettings::mainMenuAdsInitOnce);
    bridge.ShowBannerAd(kAdTopRight);
    bridge.ShowAdaptiveBannerAd();
    // Two visible banners: the top-right one and the adaptive one. The rectangle was loaded too
    // but stays hidden, as nothing asked for it.
    EXPECT_EQ(w.sdk().visibleBanners().size(), 2u);
    bridge.LogEvent("mode_1_level_0");
    EXPECT_EQ(w.events().all(), (std::vector<std::string>{"mode_1_level_0"}));
    EXPECT_FALSE(bridge.interstitialOnceShown());
    bridge.setInterstitialOnceShown(true);
    EXPECT_TRUE(AllAdsSettings::isInterstitalonceShown) << "the flag is the ad manager's class state";
}

TEST(AdManagerBridge, ForwardsTheMissionsCallsToTheAdManagerAndTheAdaptiveBanner) {
    AdsWorld w;
    w.manager();
    AdsBridge& bridge = ads(w.engine());
    // A gameplay hide replaces the banner instead of only hiding it. The start-up used banner-0
    // and rect-0, so the replacements ask for the ids ending in 1.
    bridge.HideBannerAdGameplay();
    bridge.HideRectBannerAdGameplay();
    EXPECT_TRUE(w.ads().has("request primary banner banner-1"));
    EXPECT_TRUE(w.ads().has("request primary rect rect-1"));
    bridge.ShowAdaptiveBannerAd();
    EXPECT_TRUE(w.ads().has("show primary adaptive adaptive-0"));
    bridge.HideAdaptiveBannerAd();
    bridge.LogEvent("winlevel_1mode_1");
    EXPECT_EQ(w.events().all(), (std::vector<std::string>{"winlevel_1mode_1"}));
}

TEST(AdManagerBridge, ABridgeInstalledBeforeTheAdManagerStays) {
    AdsWorld w;
    // Installed before the manager on purpose: the manager must find a bridge in place and keep
    // it. The call then lands in the recorder, and the manager's latch stays false.
    auto& recorder = installAds<testsupport::RecordingAds>(w.engine());
    w.manager(0.1);
    ads(w.engine()).initMainMenuADs();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"initMainMenuADs"}));
    EXPECT_FALSE(AllAdsSettings::mainMenuAdsInitOnce);
}

TEST(AdManagerBridge, EachEngineHasItsOwn) {
    AdsWorld w;
    w.manager();
    eng::Engine other;
    EXPECT_FALSE(hasAds(other)) << "the ad manager of one engine serves no other";
    // No ad manager lives in this engine, so the call must be accepted and reach nothing, least of
    // all the events recorded for the first engine.
    ads(other).LogEvent("elsewhere");
    EXPECT_TRUE(w.events().all().empty());
    EXPECT_FALSE(ads(other).interstitialOnceShown());
}

}  // namespace
}  // namespace game::testing
