/*
 * Checks what the ad manager asks of the two ad networks and whom it pays for a watched ad. Apart
 * from the log test on a bare engine, each test builds its own AdsWorld, creates the manager,
 * calls its operations and compares the recorded reports, flags and log lines. Requests, loads,
 * openings and closes take effect over frames, so the waits between calls decide which stage is
 * being tested. The once-only latches and the app-open flag are static, and rely on the reset that
 * AdsWorld makes.
 */
#include "ads/AllAdsSettings.h"

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "RewardProbe.h"

namespace game::testing {
namespace {

using eng::sdk::AdPosition;

// The space after the format ends the word, so only that exact format matches. The result keeps
// the order of the requests, which the rotation tests compare.
std::vector<std::string> requests(AdsWorld& w, const std::string& format) {
    return w.ads().starting("request primary " + format + " ");
}

// ---------------------------------------------------------------- gates

// A device in a case's name: "Online1001MB".
std::string deviceName(bool internet, int memoryMB) {
    // Joins both values, so that two cases with the same memory but a different connection still
    // get different names.
    return (internet ? "Online" : "Offline") + std::to_string(memoryMB) + "MB";
}

// One device and whether the manager should make its start-up requests on it.
struct StartupGate {
    bool internet;
    int memoryMB;
    bool loadsAtStartup;
};

class StartupGates : public ::testing::TestWithParam<StartupGate> {};

TEST_P(StartupGates, BannersInterstitialAndAnalyticsStartOnlyWithInternetAboveOneThousandMegabytes) {
    const StartupGate g = GetParam();
    AdsWorld w({.internet = g.internet, .memoryMB = g.memoryMB});
    AllAdsSettings& ads = w.manager();
    // Either each of the three formats is requested exactly once or none is; the gate is shared,
    // so no case expects a mixture.
    const int n = g.loadsAtStartup ? 1 : 0;
    EXPECT_EQ(requests(w, "banner").size(), n);
    EXPECT_EQ(requests(w, "rect").size(), n);
    EXPECT_EQ(requests(w, "interstitial").size(), n);
    EXPECT_EQ(requests(w, "rewarded").size(), 0u) << "the rewarded ad waits for the main menu";
    EXPECT_EQ(ads.dependencyStatus.load() == eng::sdk::DependencyStatus::Available, g.loadsAtStartup)
        << "the analytics check runs with the start-up requests";
}

// The memory limit is exclusive: 1000 MB is too little and 1001 MB is enough. The offline case has
// plenty of memory, which shows that both conditions are needed.
INSTANTIATE_TEST_SUITE_P(Ads, StartupGates,
                         ::testing::Values(StartupGate{true, 1000, false}, StartupGate{true, 1001, true},
                                           StartupGate{false, 4096, false}, StartupGate{true, 4096, true}),
                         [](const auto& info) {
                             return deviceName(info.param.internet, info.param.memoryMB);
                         });

// Requesting and latching are separate results. With internet but too little memory the
// initialisation counts as done although it requested nothing.
struct MainMenuGate {
    bool internet;
    int memoryMB;
    bool requestsRewarded;
    bool latches;
};

class MainMenuGates : public ::testing::TestWithParam<MainMenuGate> {};

TEST_P(MainMenuGates, RewardedAndSecondaryNeedMoreThanTwoThousandMegabytes) {
    const MainMenuGate g = GetParam();
    AdsWorld w({.internet = g.internet, .memoryMB = g.memoryMB});
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    // Gives the rewarded request and the secondary network's start time to complete before they
    // are checked.
    w.wait(1.0);
    EXPECT_EQ(requests(w, "rewarded").size(), g.requestsRewarded ? 1u : 0u);
    EXPECT_EQ(w.sdk().secondary().isInitialized(), g.requestsRewarded);
    EXPECT_EQ(AllAdsSettings::mainMenuAdsInitOnce, g.latches);
}

// 2000 MB latches without a request and 2001 MB does both, so the memory limit is exclusive.
// Offline, neither happens, whatever the memory.
INSTANTIATE_TEST_SUITE_P(
    Ads, MainMenuGates,
    ::testing::Values(MainMenuGate{true, 2000, false, true}, MainMenuGate{true, 2001, true, true},
                      MainMenuGate{true, 1500, false, true}, MainMenuGate{false, 4096, false, false}),
    [](const auto& info) { return deviceName(info.param.internet, info.param.memoryMB); });

TEST(AllAdsSettingsLatches, WithoutInternetTheOnceInitialisationsDoNotLatchAndTryAgainLater) {
    // Offline from the start, so the start-up makes no requests either. The single interstitial
    // counted later therefore comes from InitGamePlayStartADs alone.
    AdsWorld w({.internet = false});
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    ads.InitGamePlayStartADs();
    EXPECT_FALSE(AllAdsSettings::mainMenuAdsInitOnce);
    EXPECT_FALSE(AllAdsSettings::gamePlayAdsInitOnce);

    w.device().setInternet(true);
    ads.initMainMenuADs();
    ads.InitGamePlayStartADs();
    EXPECT_TRUE(AllAdsSettings::mainMenuAdsInitOnce);
    EXPECT_TRUE(AllAdsSettings::gamePlayAdsInitOnce);
    EXPECT_EQ(requests(w, "rewarded").size(), 1u);
    EXPECT_EQ(requests(w, "interstitial").size(), 1u);

    // Both latches are now taken, so repeating the calls must leave the counts at one.
    ads.initMainMenuADs();
    ads.InitGamePlayStartADs();
    EXPECT_EQ(requests(w, "rewarded").size(), 1u) << "latched: a second call does nothing";
    EXPECT_EQ(requests(w, "interstitial").size(), 1u);
}

TEST(AllAdsSettingsLatches, ALatchTakenOnASmallDeviceStaysTakenWhenMemoryGrows) {
    // 1500 MB lies above the start-up limit but not above the one for rewarded ads, so the first
    // call latches without requesting.
    AdsWorld w({.memoryMB = 1500});
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    EXPECT_TRUE(AllAdsSettings::mainMenuAdsInitOnce);
    // There is now enough memory for a rewarded ad, but the latch is checked before memory
    // matters, so the second call still requests nothing.
    w.device().setMemoryMB(4096);
    ads.initMainMenuADs();
    w.wait(1.0);
    EXPECT_TRUE(requests(w, "rewarded").empty());
    EXPECT_FALSE(w.sdk().secondary().isInitialized());
}

TEST(AllAdsSettingsLatches, GameplayStartReplacesTheInterstitialOnce) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    ads.InitGamePlayStartADs();
    ads.InitGamePlayStartADs();
    // Two calls, one replacement: the first destroys the start-up interstitial and requests a new
    // one, the second finds the latch taken. Both requests use int-0, because a replacement at
    // gameplay start does not move on to the next id.
    EXPECT_EQ(w.ads().starting("destroy primary interstitial").size(), 1u);
    EXPECT_EQ(requests(w, "interstitial"), (std::vector<std::string>{"request primary interstitial int-0",
                                                                     "request primary interstitial int-0"}));
}

// Everything is loaded on a large device; then the device changes and one show is asked for.
struct ShowGate {
    // The name of the operation, called through the engine, so that one table can cover all the
    // shows.
    const char* op;
    int memoryMB;
    bool internet;
    const char* format;  // the ad that would show
    bool shows;
};

class ShowGates : public ::testing::TestWithParam<ShowGate> {};

TEST_P(ShowGates, ShowsAreHonouredOnlyWithinTheirGates) {
    const ShowGate g = GetParam();
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    w.wait(1.0);
    // Changed only after everything has loaded. A show that fails is then stopped by its own gate
    // and not by a missing ad.
    w.device().setMemoryMB(g.memoryMB);
    w.device().setInternet(g.internet);
    // Drops the reports of the start-up, leaving only what the one call below causes.
    w.ads().take();
    // The banner shows take a position and the other operations take nothing, so the argument is
    // chosen by the operation's name. The value 3 is the top-right corner.
    eng::Value arg = std::string(g.op).find("Banner") != std::string::npos ? eng::Value(3) : eng::Value{};
    ASSERT_TRUE(w.engine().call(ads, g.op, arg));
    EXPECT_EQ(w.ads().starting(std::string("show primary ") + g.format).size(), g.shows ? 1u : 0u);
    EXPECT_TRUE(w.ads().starting("show secondary").empty()) << "the primary ad was ready";
}

// The shows fall into three groups. ShowInterstitialAd2 and the two banner shows still work at
// 1000 MB. The splash, secondary-then-interstitial and primary-then-secondary shows need more than
// 1000 MB. The two rewarded shows need more than 2000 MB. The offline cases keep 4096 MB, so that
// only the connection can stop them.
INSTANTIATE_TEST_SUITE_P(
    Ads, ShowGates,
    ::testing::Values(ShowGate{"ShowInterstitialAd2", 1000, true, "interstitial", true},
                      ShowGate{"ShowInterstitialAd2", 4096, false, "interstitial", false},
                      ShowGate{"ShowInterstitialSplashAd", 1000, true, "interstitial", false},
                      ShowGate{"ShowInterstitialSplashAd", 1001, true, "interstitial", true},
                      ShowGate{"ShowSecondaryThanInterstitialAd", 1000, true, "interstitial", false},
                      ShowGate{"ShowSecondaryThanInterstitialAd", 1001, true, "interstitial", true},
                      ShowGate{"ShowPrimaryInterstitialSecondaryAd", 1000, true, "interstitial", false},
                      ShowGate{"ShowPrimaryInterstitialSecondaryAd", 1001, true, "interstitial", true},
                      ShowGate{"ShowPrimaryInterstitialSecondaryAd", 4096, false, "interstitial", false},
                      ShowGate{"ShowRewardedAdPrimary", 2000, true, "rewarded", false},
                      ShowGate{"ShowRewardedAdPrimary", 2001, true, "rewarded", true},
                      ShowGate{"ShowRewardedAdPrimary", 4096, false, "rewarded", false},
                      ShowGate{"ShowSecondaryRewardedVideo", 2000, true, "rewarded", false},
                      ShowGate{"ShowSecondaryRewardedVideo", 2001, true, "rewarded", true},
                      ShowGate{"ShowSecondaryRewardedVideo", 4096, false, "rewarded", false},
                      ShowGate{"ShowBannerAd", 1000, true, "banner", true},
                      ShowGate{"ShowBannerAd", 4096, false, "banner", false},
                      ShowGate{"ShowRectBannerAd", 1000, true, "rect", true},
                      ShowGate{"ShowRectBannerAd", 4096, false, "rect", false}),
    [](const auto& info) {
        // The same operation appears with several devices, so the memory and the connection are
        // part of the name to keep it unique.
        return std::string(info.param.op) + "_" + std::to_string(info.param.memoryMB) +
               (info.param.internet ? "" : "_offline");
    });

TEST(AllAdsSettingsShows, AShowWhileTheAdIsStillLoadingDoesNothingAndIsNotRemembered) {
    AdsWorld w;
    // Created directly, not through manager(), because the default settle time would let the ads
    // finish loading.
    createAdManager(w.engine());
    w.wait(0.8);  // banner, rect and interstitial requested, none loaded yet
    AllAdsSettings& ads = *AllAdsSettings::Instance.get();
    ASSERT_EQ(requests(w, "interstitial").size(), 1u);
    ads.ShowBannerAd(3);
    ads.ShowRectBannerAd(3);
    ads.ShowInterstitialAd2();
    // Long enough for all three ads to load, so a show that had been remembered would appear by
    // now.
    w.wait(1.0);
    EXPECT_TRUE(w.ads().starting("show").empty());
    EXPECT_TRUE(w.sdk().visibleBanners().empty());
    EXPECT_FALSE(w.sdk().showingFullScreenAd());
}

TEST(AllAdsSettingsShows, NewBannersAreHiddenUntilShownAndHideHidesThem) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    // The banners are already loaded here; only the hide that follows each request keeps them off
    // the screen.
    EXPECT_TRUE(w.sdk().visibleBanners().empty());
    ads.ShowBannerAd(3);
    ads.ShowRectBannerAd(3);
    ASSERT_EQ(w.sdk().visibleBanners().size(), 2u);
    // Each hide acts on its own format, so the rectangle must still be visible after this one.
    ads.HideBannerAd();
    ASSERT_EQ(w.sdk().visibleBanners().size(), 1u);
    EXPECT_EQ(w.sdk().visibleBanners()[0].format, "rect");
    ads.HideRectBannerAd();
    EXPECT_TRUE(w.sdk().visibleBanners().empty());
}

// ---------------------------------------------------------------- unit-id rotation

TEST(AllAdsSettingsRotation, TheFirstInterstitialUsesTheFirstIdAndEveryLaterOneTheSecond) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    for (int i = 0; i < 3; ++i) {
        ads.ShowInterstitialAd2();
        // A full-screen ad opens in the frame after the show; closing it earlier would find
        // nothing on screen.
        w.frames(1);  // the network opens it
        ASSERT_TRUE(w.sdk().closeFullScreenAd()) << "round " << i;
        w.wait(0.7);
    }
    // The start-up uses int-0, the first close moves on to int-1, and the later closes stay there.
    // Unlike the rewarded ads, the sequence does not go back to the first id.
    EXPECT_EQ(requests(w, "interstitial"),
              (std::vector<std::string>{
                  "request primary interstitial int-0", "request primary interstitial int-1",
                  "request primary interstitial int-1", "request primary interstitial int-1"}));
    EXPECT_EQ(w.ads().starting("destroy primary interstitial").size(), 3u)
        << "each request replaces the last ad";
}

TEST(AllAdsSettingsRotation, RewardedAdsAlternateFromCloseToCloseAndAreNotDestroyed) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    w.wait(0.7);
    for (int i = 0; i < 3; ++i) {
        // Despite its name this shows the primary ad whenever that one is loaded, as it is in
        // every round here. The last check confirms that the secondary network showed nothing.
        ads.ShowSecondaryRewardedVideo();
        w.frames(1);
        ASSERT_TRUE(w.sdk().closeFullScreenAd()) << "round " << i;
        w.wait(0.7);
    }
    // The position in the list goes 0, 1, 0, 1: one request from the main menu and one from each
    // of the three closes.
    EXPECT_EQ(requests(w, "rewarded"),
              (std::vector<std::string>{"request primary rewarded rew-0", "request primary rewarded rew-1",
                                        "request primary rewarded rew-0", "request primary rewarded rew-1"}));
    EXPECT_TRUE(w.ads().starting("destroy primary rewarded").empty());
    EXPECT_TRUE(w.ads().starting("show secondary").empty());
}

TEST(AllAdsSettingsRotation, GameplayHidesReplaceTheBannersAlternatingTheirIds) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    // The hides follow each other with no frames between them, so a banner is replaced even while
    // it is still loading.
    for (int i = 0; i < 3; ++i) {
        ads.HideBannerAdGameplay();
        ads.HideRectBannerAdGameplay();
    }
    // The start-up banner and three replacements make four requests, but only three banners are
    // destroyed: the last one is still held.
    EXPECT_EQ(
        requests(w, "banner"),
        (std::vector<std::string>{"request primary banner banner-0", "request primary banner banner-1",
                                  "request primary banner banner-0", "request primary banner banner-1"}));
    EXPECT_EQ(requests(w, "rect"),
              (std::vector<std::string>{"request primary rect rect-0", "request primary rect rect-1",
                                        "request primary rect rect-0", "request primary rect rect-1"}));
    EXPECT_EQ(w.ads().starting("destroy primary banner").size(), 3u);
    EXPECT_EQ(w.ads().starting("hide primary banner").size(), 4u) << "every new banner is hidden at once";
}

TEST(AllAdsSettingsRotation, AGameplayHideWithoutABannerDoesNothing) {
    // Offline at the start, the manager never creates a banner, so there is nothing for a gameplay
    // hide to replace.
    AdsWorld w({.internet = false});
    AllAdsSettings& ads = w.manager();
    ads.HideBannerAdGameplay();
    ads.HideRectBannerAdGameplay();
    EXPECT_TRUE(w.ads().starting("request primary banner").empty());
    EXPECT_TRUE(w.ads().starting("request primary rect").empty());
    // The position must not move when nothing was requested, or the first real banner would skip
    // an id.
    EXPECT_EQ(ads._bannerCount, 0);
}

TEST(AllAdsSettingsRotation, AListOfOneIdStaysOnIt) {
    // With a single id the next position wraps back to the same entry, so the start-up and the two
    // hides all request it.
    AdsWorld w({.configure = [](eng::os::Config& c) { c.primary.banner = {"only-banner"}; }});
    AllAdsSettings& ads = w.manager();
    ads.HideBannerAdGameplay();
    ads.HideBannerAdGameplay();
    EXPECT_EQ(requests(w, "banner"), std::vector<std::string>(3, "request primary banner only-banner"));
}

// ---------------------------------------------------------------- the loaded flag after a gameplay hide

TEST(AllAdsSettingsStaleFlag, AfterALoadedBannerTheNewStillLoadingBannerIsMovedAndShown) {
    AdsWorld w;
    createAdManager(w.engine());
    AllAdsSettings& ads = *AllAdsSettings::Instance.get();
    // Set before the start-up requests run, which is why the manager is created directly here. It
    // differs from the position passed to ShowBannerAd, so the two can be told apart below.
    ads.bannerAdPosition = static_cast<int>(AdPosition::Bottom);  // the scene's value
    w.wait(2.0);
    ASSERT_TRUE(ads.isBannerAdLoaded);

    // Replaces the loaded banner-0 with banner-1 but leaves isBannerAdLoaded true. The show on the
    // next line therefore passes its check at once, and the network draws the banner when its load
    // completes.
    ads.HideBannerAdGameplay();
    ads.ShowBannerAd(3);
    EXPECT_TRUE(w.ads().has("show primary banner banner-1"))
        << "the flag still holds the previous banner's load";
    EXPECT_TRUE(w.sdk().visibleBanners().empty()) << "nothing to draw until it loads";
    w.wait(0.6);
    ASSERT_EQ(w.sdk().visibleBanners().size(), 1u);
    EXPECT_EQ(w.sdk().visibleBanners()[0].unit, "banner-1");
    // The banner appears at the position given to the show, top right, not at the stored bottom
    // position it was created with.
    EXPECT_EQ(w.sdk().visibleBanners()[0].position, AdPosition::TopRight);
    EXPECT_EQ(ads.bannerAdPosition, static_cast<int>(AdPosition::Bottom))
        << "a show does not change the position";
}

TEST(AllAdsSettingsStaleFlag, AfterAFailedBannerTheNewBannerIsNotShownEvenOnceItLoads) {
    AdsWorld w;
    // Must come before manager(), so that the start-up banner fails and leaves the loaded flag
    // false.
    w.sdk().primary().setBehaviour({.fill = false});
    AllAdsSettings& ads = w.manager();
    ASSERT_TRUE(w.ads().has("fail primary banner banner-0"));
    ASSERT_FALSE(ads.isBannerAdLoaded);
    w.sdk().primary().setBehaviour({.fill = true});

    ads.HideBannerAdGameplay();
    // Asked while banner-1 is loading and the flag is still false, so the show is dropped. The
    // load sets the flag 0.6 s later, but nothing repeats the show.
    ads.ShowBannerAd(3);
    w.wait(0.6);
    EXPECT_TRUE(ads.isBannerAdLoaded) << "the new banner loaded";
    EXPECT_TRUE(w.ads().starting("show primary banner").empty());
    EXPECT_TRUE(w.sdk().visibleBanners().empty());
}

// ---------------------------------------------------------------- reward routing

struct Routing {
    // The values stored under MainmenuScene, gameplaycoins, freecoins and gameplaySkip before the
    // reward is granted.
    int mainmenu, coins, freecoins, skip;
    // The payments expected, in the order in which they are made.
    std::vector<std::string> paid;
};

class RewardRouting : public ::testing::TestWithParam<Routing> {};

TEST_P(RewardRouting, OneOfMenuMissionOrFailedBonusByFlagOrderThenTheSkipIndependently) {
    const Routing r = GetParam();
    AdsWorld w;
    // No loaded ad is needed, because GrantReward is called directly; a short wait is enough for
    // the manager to exist.
    AllAdsSettings& ads = w.manager(0.1);
    RewardLog log;
    // Both targets are in the scene in every case, so only the flags decide who is paid.
    w.engine().createObject("menu").AddComponent<MenuRewardProbe>([&](auto& p) { p.log = &log; });
    w.engine().createObject("_GameController").AddComponent<MissionRewardProbe>([&](auto& p) {
        p.log = &log;
    });
    w.prefs().setInt("MainmenuScene", r.mainmenu);
    w.prefs().setInt("gameplaycoins", r.coins);
    w.prefs().setInt("freecoins", r.freecoins);
    w.prefs().setInt("gameplaySkip", r.skip);
    ads.GrantReward();
    EXPECT_EQ(log.calls, r.paid);
}

// At most one of menu, coins and free is paid, in that order of preference, and skip is added on
// its own. With all four flags set the result is menu and then skip. The last case shows that a
// flag counts only when it is exactly 1: a value of 2 pays nothing.
INSTANTIATE_TEST_SUITE_P(Ads, RewardRouting,
                         ::testing::Values(Routing{1, 1, 1, 1, {"menu", "skip"}},
                                           Routing{1, 0, 0, 0, {"menu"}}, Routing{0, 1, 1, 0, {"coins"}},
                                           Routing{0, 1, 1, 1, {"coins", "skip"}},
                                           Routing{0, 0, 1, 1, {"free", "skip"}},
                                           Routing{0, 0, 0, 1, {"skip"}}, Routing{0, 0, 0, 0, {}},
                                           Routing{2, 2, 0, 0, {}}),
                         [](const auto& info) {
                             const Routing& r = info.param;
                             return "Menu" + std::to_string(r.mainmenu) + "Coins" + std::to_string(r.coins) +
                                    "Free" + std::to_string(r.freecoins) + "Skip" + std::to_string(r.skip);
                         });

// A flag left set by a show that found no ad must not swallow the reward of a flag whose target is
// in the scene; it stays set for its own scene.
TEST(AllAdsSettingsRewards, AFlagWhoseTargetIsNotInTheSceneStaysSetAndThePayoutHereIsMade) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager(0.1);
    RewardLog log;
    // Only the mission target exists here; no menu target is created, so the menu flag has nobody
    // to pay.
    w.engine().createObject("_GameController").AddComponent<MissionRewardProbe>([&](auto& p) {
        p.log = &log;
    });
    w.prefs().setInt("MainmenuScene", 1);  // left by a show on the menu that found no ad
    w.prefs().setInt("gameplaycoins", 1);
    w.prefs().setInt("freecoins", 1);
    // The menu flag comes first but has no target, so the choice passes on to the coins. That flag
    // is cleared as it is paid, and the free one waits for the next grant.
    ads.GrantReward();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"coins"})) << "one payout, the first one here";
    EXPECT_EQ(w.prefs().getInt("MainmenuScene"), 1);
    EXPECT_EQ(w.prefs().getInt("gameplaycoins"), 0);
    EXPECT_EQ(w.prefs().getInt("freecoins"), 1);
    // With the coins flag at 0 the same search now reaches the free bonus, while the menu flag is
    // passed over again.
    ads.GrantReward();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"coins", "free"}));
}

TEST(AllAdsSettingsRewards, ATargetThatRegisteredNothingIsReachedByItsOperationName) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager(0.1);
    RewardLog log;
    // The log is a static member here, so it is set before the component can be called and cleared
    // at the end, as it points to a local of this test.
    GameController::log = &log;
    w.engine().createObject("_GameController").AddComponent<GameController>();
    w.prefs().setInt("gameplaycoins", 1);
    w.prefs().setInt("gameplaySkip", 1);
    ads.GrantReward();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"named coins", "named skip"}));
    GameController::log = nullptr;
}

TEST(AllAdsSettingsRewards, ADestroyedTargetIsNoLongerPaid) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager(0.1);
    RewardLog log;
    auto& mission = w.engine().createObject("_GameController");
    mission.AddComponent<MissionRewardProbe>([&](auto& p) { p.log = &log; });
    w.engine().destroy(mission);
    // The destruction takes effect with the frame; the grant below must then find no target left
    // to call.
    w.frames(1);
    w.prefs().setInt("gameplaySkip", 1);
    ads.GrantReward();
    EXPECT_TRUE(log.calls.empty());
    // The flag is cleared only by a payment, so it is still set for a later target.
    EXPECT_EQ(w.prefs().getInt("gameplaySkip"), 1);
}

TEST(AllAdsSettingsRewards, AnEarnedRewardedAdPaysOnceOnTheMainThread) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    // The rewarded ad has to be loaded, or the show below would turn to the secondary network.
    w.wait(0.7);
    RewardLog log;
    w.engine().createObject("_GameController").AddComponent<MissionRewardProbe>([&](auto& p) {
        p.log = &log;
    });
    w.prefs().setInt("gameplaycoins", 1);
    w.prefs().setInt("gameplaySkip", 1);
    ads.ShowSecondaryRewardedVideo();
    // Keeps the ad open for several frames, so that a reward paid on opening would already be in
    // the log.
    w.frames(3);
    EXPECT_TRUE(log.calls.empty()) << "paid when the ad closes, not when it opens";
    ASSERT_TRUE(w.sdk().closeFullScreenAd());
    // The reward is reported after the close and paid on the main thread in a following frame.
    w.wait(1.0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"coins", "skip"}));
    // Compares the thread of each payment with the test's own, which is the one that runs the
    // frames.
    for (auto id : log.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(AllAdsSettingsRewards, ARewardedAdClosedEarlyPaysNothingAndLeavesTheFlag) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    w.wait(0.7);
    RewardLog log;
    w.engine().createObject("menu").AddComponent<MenuRewardProbe>([&](auto& p) { p.log = &log; });
    // Changes only how the ad ends, after it has loaded: it is closed without a reward being
    // earned.
    w.sdk().primary().setBehaviour({.reward = eng::os::RewardOutcome::Closed});
    w.prefs().setInt("MainmenuScene", 1);
    ads.ShowSecondaryRewardedVideo();
    w.frames(1);
    ASSERT_TRUE(w.sdk().closeFullScreenAd());
    w.wait(1.0);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(w.prefs().getInt("MainmenuScene"), 1);
    // The close requests the next ad whether or not a reward was earned, so the id still moves on
    // from rew-0 to rew-1.
    EXPECT_EQ(requests(w, "rewarded").back(), "request primary rewarded rew-1")
        << "the next one is requested";
}

// ---------------------------------------------------------------- secondary fallbacks

struct Fallback {
    // Used as the name of the case, so it has to be unique and made of letters and digits.
    const char* name;
    bool rewarded;  // ShowSecondaryRewardedVideo, else ShowPrimaryInterstitialSecondaryAd
    // How the secondary network ends the show; this is what decides payment and reloading.
    eng::os::ShowResult result;
    bool pays;
    // Whether the placement is requested a second time once the show has ended.
    bool reloads;
};

class SecondaryFallbacks : public ::testing::TestWithParam<Fallback> {};

TEST_P(SecondaryFallbacks, TheSecondaryPlacementShowsWhenThePrimaryAdIsNotLoaded) {
    const Fallback f = GetParam();
    AdsWorld w;
    // Set before the manager exists, so that no primary ad ever loads and both shows have to fall
    // back.
    w.sdk().primary().setBehaviour({.fill = false});
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    w.wait(1.0);
    // Without a ready placement the fallback shows nothing, so the test stops here if the
    // main-menu initialisation did not load both.
    ASSERT_TRUE(ads.rewardedSecondaryBool);
    ASSERT_TRUE(ads.interstitialSecondaryBool);
    RewardLog log;
    w.engine().createObject("_GameController").AddComponent<MissionRewardProbe>([&](auto& p) {
        p.log = &log;
    });
    w.prefs().setInt("gameplaycoins", 1);
    // Changed after both placements have loaded, so it affects only how the show ends.
    w.sdk().secondary().setBehaviour({.result = f.result});

    const std::string placement = f.rewarded ? "rewardedVideo" : "video";
    const std::string format = f.rewarded ? "rewarded" : "interstitial";
    // Refers to the flag that belongs to the show under test, so the checks below read its current
    // value after each step.
    bool& ready = f.rewarded ? ads.rewardedSecondaryBool : ads.interstitialSecondaryBool;
    if (f.rewarded)
        ads.ShowSecondaryRewardedVideo();
    else
        ads.ShowPrimaryInterstitialSecondaryAd();
    EXPECT_TRUE(w.ads().has("show secondary " + format + " " + placement));
    EXPECT_FALSE(ready) << "the show call clears the ready flag";
    // The show starts over the next frames; its start sets the flag again, before any reload.
    w.frames(2);
    EXPECT_TRUE(ready) << "the show start marks it ready again";
    w.sdk().closeFullScreenAd();
    w.wait(1.0);

    EXPECT_EQ(log.calls.size(), f.pays ? 1u : 0u);
    // One request comes from the main-menu initialisation; a reload after the show makes it two.
    EXPECT_EQ(w.ads().count("request secondary " + format + " " + placement), f.reloads ? 2 : 1);
}

// A rewarded video pays and reloads only when completed. An interstitial never pays, and it
// reloads only when skipped. An error does neither for both kinds.
INSTANTIATE_TEST_SUITE_P(
    Ads, SecondaryFallbacks,
    ::testing::Values(Fallback{"RewardedCompleted", true, eng::os::ShowResult::Completed, true, true},
                      Fallback{"RewardedSkipped", true, eng::os::ShowResult::Skipped, false, false},
                      Fallback{"RewardedError", true, eng::os::ShowResult::Error, false, false},
                      Fallback{"InterstitialSkipped", false, eng::os::ShowResult::Skipped, false, true},
                      Fallback{"InterstitialCompleted", false, eng::os::ShowResult::Completed, false, false},
                      Fallback{"InterstitialError", false, eng::os::ShowResult::Error, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AllAdsSettingsSecondary, NeitherAdReadyShowsNothingAndLeavesTheRewardFlag) {
    AdsWorld w;
    w.sdk().primary().setBehaviour({.fill = false});
    // Neither network has an ad to give, so both the first choice and the fallback are missing.
    w.sdk().secondary().setBehaviour({.fill = false});
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    w.wait(1.0);
    w.prefs().setInt("freecoins", 1);
    // Drops the reports of the failed start-up loads, so that only the two calls below are judged.
    w.ads().take();
    ads.ShowSecondaryRewardedVideo();
    ads.ShowPrimaryInterstitialSecondaryAd();
    EXPECT_TRUE(w.ads().starting("show").empty());
    EXPECT_EQ(w.prefs().getInt("freecoins"), 1);
}

TEST(AllAdsSettingsSecondary, WithoutTheMainMenuInitialisationThereIsNoSecondaryNetwork) {
    AdsWorld w;
    w.sdk().primary().setBehaviour({.fill = false});
    AllAdsSettings& ads = w.manager();
    // initMainMenuADs was not called, and a show does not start the secondary network by itself.
    // With the primary ads failing as well, there is nothing left to show.
    ads.ShowSecondaryRewardedVideo();
    ads.ShowPrimaryInterstitialSecondaryAd();
    EXPECT_FALSE(w.sdk().secondary().isInitialized());
    EXPECT_TRUE(w.ads().starting("show").empty());
}

// ---------------------------------------------------------------- app-open suppression flag

TEST(AllAdsSettingsAppOpenFlag, SetFromAnOpeningUntilTheRequestThatFollowsTheClose) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    EXPECT_FALSE(AllAdsSettings::_AdShownCheckForAppOpen);
    ads.ShowInterstitialAd2();
    EXPECT_FALSE(AllAdsSettings::_AdShownCheckForAppOpen) << "set on the main thread at the next frame";
    w.frames(1);
    EXPECT_TRUE(AllAdsSettings::_AdShownCheckForAppOpen);
    // A second with the ad open shows that the flag does not expire with time; only the close
    // leads to its being cleared.
    w.wait(1.0);
    EXPECT_TRUE(AllAdsSettings::_AdShownCheckForAppOpen) << "still open";
    w.sdk().closeFullScreenAd();
    // The close is handled on the main thread in this frame, and the request for the next
    // interstitial that it makes resets the flag.
    w.frames(1);
    EXPECT_FALSE(AllAdsSettings::_AdShownCheckForAppOpen) << "the close requests the next interstitial";
}

// ---------------------------------------------------------------- creation and device settings

TEST(AllAdsSettingsCreation, OneInstanceSurvivesSceneLoadsAndASecondOneIsDestroyed) {
    AdsWorld w;
    // Two empty scenes, needed only so that a real scene change can be made further down.
    w.engine().sceneList().define("A", 10, [](eng::Engine& e) { e.createObject("a"); });
    w.engine().sceneList().define("B", 11, [](eng::Engine& e) { e.createObject("b"); });
    w.engine().loadSceneNow("A");
    AllAdsSettings& ads = w.manager();
    auto& second = w.engine().createObject("second ad manager");
    // A second manager must give way to the first; the frame below lets its destruction take
    // effect before the managers are counted.
    second.AddComponent<AllAdsSettings>();
    w.frames(1);
    EXPECT_EQ(AllAdsSettings::Instance.get(), &ads);
    EXPECT_EQ(w.engine().findObjectsOfType<AllAdsSettings>(true).size(), 1u);

    // Replaces scene A, whose objects go with it; the ad manager's object must outlive it, and its
    // start-up must not run again.
    w.engine().loadScene("B");
    w.frames(2);
    EXPECT_EQ(AllAdsSettings::Instance.get(), &ads);
    // With a manager present the function returns the existing object, so calling it again from
    // any scene is harmless.
    EXPECT_EQ(&createAdManager(w.engine()), &ads.gameObject()) << "made only when absent";
    EXPECT_EQ(requests(w, "banner").size(), 1u) << "the start-up requests ran once";
}

TEST(AllAdsSettingsCreation, DevelopmentBuildsRequestTheNetworksTestIds) {
    AdsWorld w({.development = true});
    AllAdsSettings& ads = w.manager();
    // Needed for the rewarded request and for the secondary network's test mode, which the
    // start-up alone does not reach.
    ads.initMainMenuADs();
    EXPECT_TRUE(ads.isTestAds);
    EXPECT_TRUE(ads.isShowLogs);
    // The banner and the rectangle share one test id, while the interstitial and the rewarded ad
    // each have their own.
    EXPECT_EQ(requests(w, "banner"),
              (std::vector<std::string>{"request primary banner pnet-test-0000000000/1000000001"}));
    EXPECT_EQ(requests(w, "rect"),
              (std::vector<std::string>{"request primary rect pnet-test-0000000000/1000000001"}));
    EXPECT_EQ(requests(w, "interstitial"),
              (std::vector<std::string>{"request primary interstitial pnet-test-0000000000/1000000002"}));
    EXPECT_EQ(requests(w, "rewarded"),
              (std::vector<std::string>{"request primary rewarded pnet-test-0000000000/1000000003"}));
    EXPECT_TRUE(w.sdk().secondary().isTestMode());
}

// A memory size and the texture limit it should give; less memory gives a higher limit.
struct Quality {
    int memoryMB;
    int textureLimit;
};

class TextureQuality : public ::testing::TestWithParam<Quality> {};

TEST_P(TextureQuality, TextureResolutionFollowsMemoryAndPixelLightsAreOff) {
    AdsWorld w({.memoryMB = GetParam().memoryMB});
    w.manager(0.1);
    EXPECT_EQ(w.services().player.textureMipmapLimit, GetParam().textureLimit);
    EXPECT_EQ(w.services().player.pixelLightCount, 0);
    EXPECT_TRUE(w.services().player.runInBackground);
    EXPECT_EQ(w.services().player.sleepTimeout, eng::PlayerSettings::kNeverSleep);
}

// The pairs sit on both sides of each border: below 1200 MB the limit is 3, from 1200 to 2499 MB
// it is 2, and from 2500 MB it is 1.
INSTANTIATE_TEST_SUITE_P(Ads, TextureQuality,
                         ::testing::Values(Quality{512, 3}, Quality{1199, 3}, Quality{1200, 2},
                                           Quality{2499, 2}, Quality{2500, 1}, Quality{8192, 1}),
                         [](const auto& info) { return std::to_string(info.param.memoryMB) + "MB"; });

// ---------------------------------------------------------------- debug lines

TEST(AllAdsSettingsLog, DevelopmentBuildsWriteTheAdLinesExactly) {
    AdsWorld w({.development = true});
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    w.wait(1.0);
    RewardLog log;
    w.engine().createObject("_GameController").AddComponent<MissionRewardProbe>([&](auto& p) {
        p.log = &log;
    });
    // Gives the reward somebody to pay, so that the lines about granting it are written too.
    w.prefs().setInt("gameplaySkip", 1);
    ads.ShowSecondaryRewardedVideo();
    w.frames(1);
    w.sdk().closeFullScreenAd();
    // Time for the close and the reward to reach the log before it is compared.
    w.wait(0.1);

    for (const char* line :
         {"loading interstitial ad requested", "BannerAd Loaded event received",
          "InterstitialAd Loaded event", "RewardedAdLoaded event received", "Init Success",
          "Load Success: rewardedVideo", "Load Success: video", "RewardedAdRewarded event received for ",
          "grant Reward received2", "RewardedAd Reward received", "RewardedAdClosed event received",
          "Enabling data collection."})
        EXPECT_TRUE(w.logs().has(line)) << line;
    // The banner and the rectangle write the same line, so the count is checked as well as its
    // presence.
    EXPECT_EQ(w.logs().count("BannerAd Loaded event received"), 2) << "banner and rectangle";
    EXPECT_EQ(w.logs().count("RewardedAdLoaded event received"), 2) << "the load and the opening";
}

TEST(AllAdsSettingsLog, ReleaseBuildsWriteNoDebugLines) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    // Start-up, loads and a granted reward all run here, each of which writes lines in a
    // development build, so an empty log means that they were held back.
    ads.initMainMenuADs();
    w.wait(1.0);
    w.prefs().setInt("gameplaySkip", 1);
    ads.GrantReward();
    EXPECT_TRUE(w.logs().all().empty());
    EXPECT_FALSE(eng::Log::enabled()) << "the engine's log output is off in release builds";
}

TEST(AllAdsSettingsLog, WithoutAPlatformHostTheManagerLeavesTheLogAndRequestsNothing) {
    // No AdsWorld is used in this test, so the static state has to be reset by hand before and
    // after it.
    AllAdsSettings::resetClassState();
    eng::Engine e;
    // A bare engine without a Runtime, so there is no device, no ad network and no preferences
    // behind the manager.
    e.makeCurrent();
    createAdManager(e);
    // 120 steps of 1/60 s make two seconds, the same time manager() waits by default, so the
    // delayed start-up requests have had their chance.
    for (int i = 0; i < 120; ++i) e.step(1.f / 60.f);
    AllAdsSettings& ads = *AllAdsSettings::Instance.get();
    // These calls must return without a platform behind them; the checks below confirm that
    // nothing was created or latched.
    ads.initMainMenuADs();
    ads.ShowSecondaryRewardedVideo();
    ads.LogEvent("nothing");
    EXPECT_TRUE(eng::Log::enabled());
    EXPECT_FALSE(ads.bannerView);
    EXPECT_FALSE(AllAdsSettings::mainMenuAdsInitOnce) << "no internet without a device";
    AllAdsSettings::resetClassState();
}

TEST(AllAdsSettingsLog, FailedLoadsAreLoggedWithTheirExactLines) {
    AdsWorld w({.development = true});
    // Both networks refuse before the manager starts, so every load in this test fails.
    w.sdk().primary().setBehaviour({.fill = false});
    w.sdk().secondary().setBehaviour({.fill = false});
    AllAdsSettings& ads = w.manager();
    ads.initMainMenuADs();
    w.wait(1.0);
    // Counted twice because the banner and the rectangle report their failure with the same line.
    EXPECT_EQ(w.logs().count("BannerAd FailedToReceiveAd event received with message: "), 2);
    EXPECT_TRUE(w.logs().has("InterstitialAd FailedToReceiveAd event received with message: "));
    // Only the beginning is compared, since the rest of the line varies with the failure.
    EXPECT_FALSE(w.logs().starting("Load Failed: [").empty());
}

}  // namespace
}  // namespace game::testing
