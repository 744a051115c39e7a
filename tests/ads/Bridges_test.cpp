// The front end's and the mission's ad seams reach the ad manager once it exists.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/AdaptiveBannerAD.h"

#if __has_include("frontend/AdsBridge.h")
#include "frontend/AdsBridge.h"

namespace game::testing {
namespace {

// The seam is a global pointer, so the calls go through `ads()` while the checks look at the ad
// manager's class state, the simulated SDK and the event log.
TEST(FrontEndAdSeam, ForwardsTheMenusCallsToTheAdManager) {
    AdsWorld w;
    // The next test shows that an installed implementation is kept when the manager appears, so
    // the seam has to be empty before `manager()` runs or these calls would go elsewhere.
    setAds(nullptr);
    w.manager();
    AdsBridge& seam = ads();
    seam.initMainMenuADs();
    EXPECT_TRUE(AllAdsSettings::mainMenuAdsInitOnce);
    seam.showBanner(3);
    seam.showAdaptiveBanner();
    EXPECT_EQ(w.sdk().visibleBanners().size(), 2u);
    seam.logEvent("mode_1_level_0");
    EXPECT_EQ(w.events().all(), (std::vector<std::string>{"mode_1_level_0"}));
    EXPECT_FALSE(seam.interstitialOnceShown());
    seam.setInterstitialOnceShown(true);
    EXPECT_TRUE(AllAdsSettings::isInterstitalonceShown) << "the flag is the ad manager's class state";
    // The seam outlives the test, so it is emptied before the world behind it goes away.
    setAds(nullptr);
}

TEST(FrontEndAdSeam, AnImplementationInstalledBeforeTheAdManagerStays) {
    struct Recorder : AdsBridge {
        int inits = 0;
        void initMainMenuADs() override { ++inits; }
    } recorder;
    // Installed before the world exists. The recorder is a local, which is why the seam is cleared
    // again before the test returns.
    setAds(&recorder);
    AdsWorld w;
    w.manager(0.1);
    ads().initMainMenuADs();
    EXPECT_EQ(recorder.inits, 1);
    // The flag that the previous test sees set stays false: the call went to the recorder instead
    // of the manager, not to both.
    EXPECT_FALSE(AllAdsSettings::mainMenuAdsInitOnce);
    setAds(nullptr);
}

}  // namespace
}  // namespace game::testing
#endif

#if __has_include("mission/AdsBridge.h")
#include "mission/AdsBridge.h"

namespace game::testing {
namespace {

TEST(MissionAdSeam, ForwardsTheMissionsCallsToTheAdManagerAndTheAdaptiveBanner) {
    AdsWorld w;
    adsbridge::install(nullptr);
    w.manager();
    adsbridge::HideBannerAdGameplay();
    adsbridge::HideRectBannerAdGameplay();
    // Hiding for gameplay shows up as a request for the second unit, which proves that the call
    // was forwarded.
    EXPECT_TRUE(w.ads().has("request primary banner banner-1"));
    EXPECT_TRUE(w.ads().has("request primary rect rect-1"));
    adsbridge::ShowAdaptiveBannerAd();
    EXPECT_TRUE(w.ads().has("show primary adaptive adaptive-0"));
    adsbridge::HideAdaptiveBannerAd();
    adsbridge::LogEvent("winlevel_1mode_1");
    EXPECT_EQ(w.events().all(), (std::vector<std::string>{"winlevel_1mode_1"}));
    adsbridge::install(nullptr);
}

}  // namespace
}  // namespace game::testing
#endif
