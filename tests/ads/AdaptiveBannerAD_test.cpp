/*
 * Checks the life of the adaptive banner: one delayed request, hidden until shown, and replaced
 * after its page closes. Except in the last test, addBanner creates the component without the ad
 * manager, so the recorded reports hold its requests alone. Time is moved in small steps because
 * the outcome depends on whether a call comes before the request, during the load or after it.
 */
#include "ads/AdaptiveBannerAD.h"

#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace game::testing {
namespace {

// Sets two unit ids, so that a change of id shows up in the reports as adaptive-0 or adaptive-1.
AdaptiveBannerAD& addBanner(AdsWorld& w) {
    return w.engine().createObject("adaptive banner").AddComponent<AdaptiveBannerAD>([](AdaptiveBannerAD& b) {
        b._AdaptiveAdUnit = {"adaptive-0", "adaptive-1"};
    });
}

TEST(AdaptiveBannerAD, RequestsOneHiddenFullWidthBannerASecondAfterItStarts) {
    AdsWorld w;
    AdaptiveBannerAD& b = addBanner(w);
    // The waits bracket the one-second delay: nothing at 0.9 s, the request at 1.1 s. The new
    // banner is hidden at once, before it has loaded.
    w.wait(0.9);
    EXPECT_TRUE(w.ads().all().empty());
    w.wait(0.2);
    EXPECT_EQ(w.ads().all(), (std::vector<std::string>{"request primary adaptive adaptive-0",
                                                       "hide primary adaptive adaptive-0"}));
    EXPECT_EQ(AdaptiveBannerAD::instance.get(), &b);
    w.wait(0.6);
    ASSERT_TRUE(b.isBannerAdLoaded);
    EXPECT_TRUE(w.sdk().visibleBanners().empty());

    b.ShowAdaptiveBannerAd();
    ASSERT_EQ(w.sdk().visibleBanners().size(), 1u);
    const auto banner = w.sdk().visibleBanners()[0];
    EXPECT_EQ(banner.size.kind, eng::sdk::AdSize::Kind::AnchoredAdaptive);
    EXPECT_EQ(banner.size.width, 640) << "the full screen width in dp (1920 px at 3 px per dp)";
    EXPECT_EQ(banner.position, eng::sdk::AdPosition::Bottom);
    b.HideAdaptiveBannerAd();
    EXPECT_TRUE(w.sdk().visibleBanners().empty());
}

TEST(AdaptiveBannerAD, AShowBeforeTheBannerLoadedDoesNothingAndIsNotRemembered) {
    AdsWorld w;
    AdaptiveBannerAD& b = addBanner(w);
    // At 1.2 s the banner has been requested but has not loaded, so the show below is dropped. The
    // further second lets the load finish, when a remembered show would appear.
    w.wait(1.2);
    b.ShowAdaptiveBannerAd();
    w.wait(1.0);
    EXPECT_TRUE(b.isBannerAdLoaded);
    EXPECT_TRUE(w.ads().starting("show").empty());
    EXPECT_TRUE(w.sdk().visibleBanners().empty());
}

TEST(AdaptiveBannerAD, WithoutInternetAtTheStartItStaysWithoutABannerForGood) {
    AdsWorld w({.internet = false});
    AdaptiveBannerAD& b = addBanner(w);
    w.wait(1.5);
    // The connection returns only after the start-up check has been made. That check is not
    // repeated, so even five more seconds bring no request.
    w.device().setInternet(true);
    w.wait(5.0);
    b.ShowAdaptiveBannerAd();
    b.HideAdaptiveBannerAd();
    w.wait(1.0);
    EXPECT_TRUE(w.ads().all().empty());
    EXPECT_FALSE(b.bannerView);
}

TEST(AdaptiveBannerAD, SmallDevicesNeverRequestOne) {
    AdsWorld w({.memoryMB = 1000});
    addBanner(w);
    w.wait(2.0);
    EXPECT_TRUE(w.ads().all().empty());
}

TEST(AdaptiveBannerAD, AfterItsPageClosesTheNextBannerUsesTheOtherUnitId) {
    AdsWorld w;
    AdaptiveBannerAD& b = addBanner(w);
    w.wait(2.0);
    for (int i = 0; i < 2; ++i) {
        b.ShowAdaptiveBannerAd();
        ASSERT_EQ(w.sdk().visibleBanners().size(), 1u) << "round " << i;
        // A click opens the banner's page as a full-screen ad, and closing that page is what
        // requests the next banner. The frame in between lets the page open.
        ASSERT_TRUE(w.sdk().primary().clickBanner(w.sdk().visibleBanners()[0].id));
        w.frames(1);
        ASSERT_TRUE(w.sdk().closeFullScreenAd());
        w.wait(0.7);
    }
    EXPECT_EQ(w.ads().starting("request"), (std::vector<std::string>{"request primary adaptive adaptive-0",
                                                                     "request primary adaptive adaptive-1",
                                                                     "request primary adaptive adaptive-0"}));
    // The count goes from 0 to 1 at the first close and wraps back to 0 at the second, matching
    // the third request for adaptive-0.
    EXPECT_EQ(b._AdaptiveAdCount, 0);
}

TEST(AdaptiveBannerAD, AFailedLoadClearsTheFlagWithoutRetry) {
    AdsWorld w;
    AdaptiveBannerAD& b = addBanner(w);
    w.wait(2.0);
    ASSERT_TRUE(b.isBannerAdLoaded);
    // Changed only after the first banner has loaded, so that its replacement, adaptive-1, is the
    // one that fails. Two requests in all means that the failure led to no third.
    w.sdk().primary().setBehaviour({.fill = false});
    b.ShowAdaptiveBannerAd();
    w.sdk().primary().clickBanner(w.sdk().visibleBanners()[0].id);
    w.frames(1);
    w.sdk().closeFullScreenAd();
    w.wait(2.0);
    EXPECT_TRUE(w.ads().has("fail primary adaptive adaptive-1"));
    EXPECT_FALSE(b.isBannerAdLoaded);
    EXPECT_EQ(w.ads().starting("request").size(), 2u);
}

TEST(AdaptiveBannerAD, DestroyingTheViewRequestsNoOther) {
    AdsWorld w;
    AdaptiveBannerAD& b = addBanner(w);
    w.wait(2.0);
    // Destroys the view instead of hiding it. The show and hide that follow must cope with having
    // no view, and must not create one.
    b.HideAdaptiveBannerAdnew();
    b.ShowAdaptiveBannerAd();
    b.HideAdaptiveBannerAd();
    w.wait(2.0);
    EXPECT_TRUE(w.ads().has("destroy primary adaptive adaptive-0"));
    EXPECT_EQ(w.ads().starting("request").size(), 1u);
    EXPECT_TRUE(w.ads().starting("show").empty());
}

TEST(AdaptiveBannerAD, DevelopmentBuildsLogTheEventsAndUseTheTestId) {
    AdsWorld w({.development = true});
    w.manager();  // the debug-log switch is the ad manager's
    // The ad manager brings its own adaptive banner, so this test takes that instance and does not
    // call addBanner.
    AdaptiveBannerAD& b = *AdaptiveBannerAD::instance.get();
    EXPECT_TRUE(w.ads().has("request primary adaptive pnet-test-0000000000/1000000001"));
    EXPECT_TRUE(w.logs().has("HandleAdLoaded event received"));
    // The logged width is in pixels: 640 dp at 3 px per dp gives 1920.
    EXPECT_TRUE(w.logs().has("Ad Height: 162, width: 1920"));
    b.ShowAdaptiveBannerAd();
    w.sdk().primary().clickBanner(w.sdk().visibleBanners().at(0).id);
    w.frames(1);
    w.sdk().closeFullScreenAd();
    w.frames(1);
    EXPECT_TRUE(w.logs().has("HandleAdOpening event received"));
    EXPECT_TRUE(w.logs().has("HandleAdClosed event received"));
}

}  // namespace
}  // namespace game::testing
