/*
 * Tests the simulated primary ad network: interstitial, rewarded, app-open and banner ads, from
 * load request to destruction. Ads raise events on the network's own thread, and in manual mode
 * advanceTo() decides which of them are due. The fixture keeps two logs: trace for what the
 * observer hub reports about ads, and events for what an ad's own handlers receive. Most tests
 * load, advance past the latency, act, advance again and then take the log, which also empties it
 * for the next comparison.
 */
#include "platform/sdk/primary_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>

#include "sdk_test_support.h"

namespace eng::sdk {
namespace {

using testing::Lines;
using testing::Log;

// Gives lines such as "request primary interstitial unit-i", the form in which the trace
// expectations are written.
std::string describe(const AdTrace& t) {
    return std::string(t.kind) + " " + std::string(toString(t.network)) + " " + std::string(t.format) + " " +
           std::string(t.unit);
}

class sdkPrimary : public ::testing::Test {
  protected:
    void SetUp() override {
        // The observer is set before the network exists, so the trace covers the network from its
        // first request.
        observer->setAdObserver([this](const AdTrace& t) { trace.add(describe(t)); });
        net = make(ClockMode::Manual);
    }

    std::unique_ptr<PrimaryNetwork> make(ClockMode clock, os::PrimaryBehaviour behaviour = {}) {
        PrimaryNetworkOptions o;
        o.clock = clock;
        o.behaviour = behaviour;
        o.observer = observer;
        // Returns the fixed wallNow instead of the real time, so that a load time can be compared
        // exactly.
        o.wallClock = [this] { return wallNow; };
        return std::make_unique<PrimaryNetwork>(device, o);
    }

    // Records every event of a full-screen ad into `events`.
    void listen(FullScreenAd& ad) {
        // Rewards are not recorded here, as this takes the common base of the full-screen ads; the
        // rewarded test adds its own handler for them.
        ad.onAdLoaded().add([this] { events.add("loaded"); });
        ad.onAdFailedToLoad().add(
            [this](const AdError& e) { events.add("failed to load " + std::to_string(e.code)); });
        ad.onAdOpening().add([this] { events.add("opening"); });
        ad.onAdFailedToShow().add(
            [this](const AdError& e) { events.add("failed to show " + std::to_string(e.code)); });
        ad.onAdClosed().add([this] { events.add("closed"); });
        ad.onAdImpression().add([this] { events.add("impression"); });
        ad.onAdPaid().add([this](const AdValue& v) { events.add("paid " + v.currencyCode); });
    }

    os::Device device{os::DeviceSimulation{true, 4096, false}};
    std::chrono::system_clock::time_point wallNow =
        std::chrono::system_clock::time_point(std::chrono::hours(400000));
    Log trace;
    Log events;
    std::shared_ptr<ObserverHub> observer = std::make_shared<ObserverHub>();
    // Declared last and so destroyed first, while the device and the logs that its callbacks write
    // to still exist.
    std::unique_ptr<PrimaryNetwork> net;
};

TEST_F(sdkPrimary, LoadOutcomeFollowsFillAndReachabilityAfterTheLatency) {
    struct Case {
        bool fill;
        bool internet;
        const char* event;
        const char* traced;
    };
    const Case cases[] = {
        {true, true, "loaded", "load"},
        {false, true, "failed to load 3", "fail"},  // no fill
        {true, false, "failed to load 2", "fail"},  // network error
    };
    double t = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // The network and the device are shared by the cases, so each case sets both fill and
        // reachability rather than relying on what the previous one left.
        net->setBehaviour({.fill = c.fill, .loadSeconds = 0.5});
        device.setInternet(c.internet);
        auto ad = net->createInterstitialAd("unit-i");
        listen(*ad);
        // Drops what earlier steps traced, such as the end of the previous case's ad, so that the
        // next comparison sees the request alone.
        trace.take();
        ad->loadAd({});
        EXPECT_EQ(trace.take(), (Lines{"request primary interstitial unit-i"}));
        // Brackets the latency: nothing may arrive 0.49 s after the request, and the answer must
        // be there at 0.5 s. In the second case, which starts at t = 1, these are 1.49 and 1.5.
        net->advanceTo(t + 0.49);
        EXPECT_EQ(events.size(), 0u) << "completed before its latency";
        net->advanceTo(t + 0.5);
        EXPECT_EQ(events.take(), (Lines{c.event}));
        EXPECT_EQ(trace.take(), (Lines{std::string(c.traced) + " primary interstitial unit-i"}));
        EXPECT_EQ(ad->isLoaded(), c.fill && c.internet);
        // Moves the clock to a whole second, so the next case measures its latency from a known
        // time.
        t += 1.0;
        net->advanceTo(t);
    }
}

TEST_F(sdkPrimary, LoadCompletesLaterOnTheNetworksOwnThread) {
    auto real = make(ClockMode::Real, {.fill = true, .loadSeconds = 0.05});
    auto ad = real->createRewardedAd("unit-r");
    std::promise<std::thread::id> loadedOn;
    // With the real clock no advanceTo() drives the load. The promise hands the handler's thread
    // id to the test and also serves as the signal that the load has completed.
    ad->onAdLoaded().add([&] { loadedOn.set_value(std::this_thread::get_id()); });
    ad->loadAd({});
    EXPECT_FALSE(ad->isLoaded());
    auto f = loadedOn.get_future();
    // The 5 s are an upper bound so that a missing event fails the test instead of blocking it;
    // the load itself is set to 0.05 s.
    ASSERT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_NE(f.get(), std::this_thread::get_id());
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(sdkPrimary, RewardedReportsEarnedBeforeClosedOrOnlyClosedWhenQuitEarly) {
    struct Case {
        os::RewardOutcome outcome;
        Lines onClose;
    };
    const Case cases[] = {
        {os::RewardOutcome::Earned, {"earned reward 1", "closed"}},
        {os::RewardOutcome::Closed, {"closed"}},
    };
    double t = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(os::toString(c.outcome)));
        net->setBehaviour({.fill = true, .loadSeconds = 0.5, .reward = c.outcome});
        auto ad = net->createRewardedAd("unit-r");
        listen(*ad);
        // Added after listen() to the same log, so the order of "earned" and "closed" can be
        // compared directly.
        ad->onUserEarnedReward().add([this](const Reward& r) {
            events.add("earned " + r.type + " " + std::to_string(int(r.amount)));
        });
        ad->loadAd({});
        net->advanceTo(t += 1);
        ASSERT_TRUE(ad->isLoaded());
        // Discards "loaded", leaving the events of the showing for the next comparison.
        events.take();
        ad->show();
        net->advanceTo(t += 1);
        EXPECT_EQ(events.take(), (Lines{"opening", "impression", "paid USD"}));
        // Opening the ad uses up its load, even before it is closed.
        EXPECT_FALSE(ad->isLoaded());
        // A full minute passes with no autoCloseSeconds set, and the ad must still be open; it
        // takes closeShowingAd() to end it.
        net->advanceTo(t += 60);
        EXPECT_EQ(events.size(), 0u) << "a full-screen ad closed by itself without auto-close";
        ASSERT_TRUE(net->closeShowingAd());
        net->advanceTo(t += 1);
        EXPECT_EQ(events.take(), c.onClose);
        EXPECT_FALSE(net->closeShowingAd());
    }
}

TEST_F(sdkPrimary, ShowIsRefusedWhenNotLoadedAlreadyOpenOrAlreadyShown) {
    auto ad = net->createInterstitialAd("unit-i");
    listen(*ad);
    ad->show();
    net->advanceTo(0.1);
    // A refusal arrives as an event with a code: 4 when no loaded ad is ready, 5 when the ad is
    // already open.
    EXPECT_EQ(events.take(), (Lines{"failed to show 4"}));

    ad->loadAd({});
    net->advanceTo(1);
    ad->show();
    net->advanceTo(1.1);
    ad->show();  // while open
    net->advanceTo(1.2);
    EXPECT_EQ(events.take(), (Lines{"loaded", "opening", "impression", "paid USD", "failed to show 5"}));

    net->closeShowingAd();
    net->advanceTo(1.3);
    ad->show();  // consumed: a full-screen ad shows once per load
    net->advanceTo(1.4);
    EXPECT_EQ(events.take(), (Lines{"closed", "failed to show 4"}));
}

TEST_F(sdkPrimary, AutoCloseClosesAFullScreenAdAfterTheConfiguredTime) {
    net->setBehaviour({.fill = true, .loadSeconds = 0.0, .autoCloseSeconds = 2.0});
    auto ad = net->createInterstitialAd("unit-i");
    listen(*ad);
    ad->loadAd({});
    // With a latency of 0 the load is due at once, but it still needs an advance, even to the same
    // time, to be delivered.
    net->advanceTo(0);
    ad->show();
    net->advanceTo(1);
    events.take();
    // The 2 s do not count from show() at time 0, or the ad would have closed by 2.0. They count
    // from the advance to 1, which opened it, so it is still open at 2.9 and closes at 3.0.
    net->advanceTo(2.9);
    EXPECT_EQ(events.size(), 0u);
    EXPECT_EQ(net->fullScreen().size(), 1u);
    net->advanceTo(3.0);
    EXPECT_EQ(events.take(), (Lines{"closed"}));
    EXPECT_EQ(net->fullScreen().size(), 0u) << "an auto-closed ad stayed on the open stack";
}

TEST_F(sdkPrimary, DestroyDropsPendingEventsAndReportsOnce) {
    auto ad = net->createInterstitialAd("unit-i");
    listen(*ad);
    ad->loadAd({});
    ad->destroy();
    // A second destroy() must do nothing; the trace below holds a single "destroy" line.
    ad->destroy();
    // Runs far past the latency, so the load would have answered by now had destroy() not dropped
    // it.
    net->advanceTo(5);
    EXPECT_EQ(events.size(), 0u);
    EXPECT_EQ(trace.take(),
              (Lines{"request primary interstitial unit-i", "destroy primary interstitial unit-i"}));
    EXPECT_TRUE(ad->isDestroyed());
    ad.reset();  // the destructor does not report a second destroy
    EXPECT_EQ(trace.size(), 0u);
}

TEST_F(sdkPrimary, DestroyWaitsForAHandlerRunningOnTheNetworkThread) {
    auto real = make(ClockMode::Real, {.fill = true, .loadSeconds = 0.0});
    auto ad = real->createInterstitialAd("unit-i");
    std::promise<void> started;
    std::atomic<bool> finished{false};
    // The handler uses started and finished, which are declared after ad and so die before it.
    // Such captures depend on destroy() not returning while a handler is running.
    ad->onAdLoaded().add([&] {
        started.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    ad->loadAd({});
    // Makes sure the handler is inside its 50 ms sleep before destroy() is called; otherwise
    // destroy() could simply drop the pending event and the wait would go untested.
    started.get_future().wait();
    ad->destroy();
    EXPECT_TRUE(finished) << "destroy returned while a handler of the ad was still running";
}

TEST_F(sdkPrimary, DestroyingAnOpenAdTakesItOffTheOpenStackWithoutAClose) {
    auto ad = net->createInterstitialAd("unit-i");
    listen(*ad);
    ad->loadAd({});
    net->advanceTo(1);
    ad->show();
    net->advanceTo(2);
    ASSERT_EQ(net->fullScreen().size(), 1u);
    events.take();
    ad->destroy();
    EXPECT_EQ(net->fullScreen().size(), 0u);
    // With the ad off the stack there is nothing left to close, and no "closed" event reaches the
    // handlers afterwards.
    EXPECT_FALSE(net->closeShowingAd());
    net->advanceTo(3);
    EXPECT_EQ(events.size(), 0u);
}

TEST_F(sdkPrimary, BannersTraceTheirFormatAndAreDrawnOnlyWhenLoadedAndShown) {
    struct Case {
        AdSize size;
        const char* format;
    };
    const Case cases[] = {
        {AdSize::banner(), "banner"},
        {AdSize::mediumRectangle(), "rect"},
        {AdSize::fullWidthAnchoredAdaptive(ScreenMetrics{}), "adaptive"},
    };
    double t = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // A std::string, because joining it to the literals below would not compile with two
        // character pointers.
        const std::string f = c.format;
        auto banner = net->createBannerView("unit-b", c.size, AdPosition::TopRight);
        banner->onAdLoaded().add([this] { events.add("loaded"); });
        banner->loadAd({});
        // Both calls come before the load has answered. They are traced at once, ahead of "load",
        // and show() is remembered, so the banner is drawn as soon as it has loaded.
        banner->hide();
        banner->show();
        EXPECT_TRUE(net->visibleBanners().empty()) << "drawn before it loaded";
        net->advanceTo(t += 1);
        EXPECT_EQ(events.take(), (Lines{"loaded"}));
        auto visible = net->visibleBanners();
        ASSERT_EQ(visible.size(), 1u);
        EXPECT_EQ(visible[0].format, f);
        EXPECT_EQ(visible[0].position, AdPosition::TopRight);
        banner->hide();
        EXPECT_TRUE(net->visibleBanners().empty());
        banner->destroy();
        EXPECT_EQ(trace.take(), (Lines{"request primary " + f + " unit-b", "hide primary " + f + " unit-b",
                                       "show primary " + f + " unit-b", "load primary " + f + " unit-b",
                                       "hide primary " + f + " unit-b", "destroy primary " + f + " unit-b"}));
    }
}

// A reader that keeps the last banners it copied may skip the copy while the stamp stands still.
TEST_F(sdkPrimary, TheBannersStampMovesWithEveryChangeOfWhatIsDrawn) {
    auto banner = net->createBannerView("unit-b", AdSize::banner(), AdPosition::Top);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    double t = 0;
    // The order matters, because each step starts from the state the previous one left. The load's
    // answer moves the stamp although show() has not been called yet, so a moved stamp may cost a
    // reader a needless copy; repeated calls that change nothing must leave it alone.
    const Step steps[] = {
        {"loading", [&] { banner->loadAd({}); }, false},
        {"the load's answer", [&] { net->advanceTo(t += 1); }, true},
        {"a frame with nothing due", [&] { net->advanceTo(t += 1); }, false},
        {"showing", [&] { banner->show(); }, true},
        {"showing the shown banner", [&] { banner->show(); }, false},
        {"moving", [&] { banner->setPosition(AdPosition::BottomLeft); }, true},
        {"moving to where it is", [&] { banner->setPosition(AdPosition::BottomLeft); }, false},
        {"hiding", [&] { banner->hide(); }, true},
        {"hiding the hidden banner", [&] { banner->hide(); }, false},
        {"destroying", [&] { banner->destroy(); }, true},
    };
    for (const Step& s : steps) {
        // Compared for inequality only, so the test does not fix by how much a change moves the
        // stamp.
        const auto before = net->bannersStamp();
        s.act();
        EXPECT_EQ(net->bannersStamp() != before, s.moves) << s.what;
    }
}

TEST_F(sdkPrimary, BannerSizesInPixelsFollowTheScreenDensity) {
    net->setScreen({1920, 1080, 3.0f});
    auto rect = net->createBannerView("u", AdSize::mediumRectangle(), AdPosition::Top);
    // A medium rectangle is 300 x 250 dp, which at density 3 makes 900 x 750 pixels.
    EXPECT_FLOAT_EQ(rect->widthInPixels(), 900.0f);
    EXPECT_FLOAT_EQ(rect->heightInPixels(), 750.0f);
    AdSize adaptive = AdSize::fullWidthAnchoredAdaptive({1920, 1080, 3.0f});
    // 1920 pixels at density 3 are 640 dp.
    EXPECT_EQ(adaptive.width, 640);
    EXPECT_EQ(adaptive.height, 54);  // 15 % of 360 dp
    // The adaptive height is held between 50 and 90 dp: 15 % of 4000 would be 600 and is cut to
    // 90, while 15 % of 200 is 30 and is raised to 50.
    EXPECT_EQ(AdSize::fullWidthAnchoredAdaptive({2400, 4000, 1.0f}).height, 90);
    EXPECT_EQ(AdSize::fullWidthAnchoredAdaptive({800, 200, 1.0f}).height, 50);
}

// A window's density: given, or guessed from its shape, never below 1 pixel per dp.
TEST(ScreenMetricsOf, TakesTheDensityGivenOrOneThatFitsTheScreensShape) {
    struct Case {
        int w, h;
        float density, expected;
    };
    // A density of 0 means none was given. It is then the shorter side divided by 360 for a phone
    // or 600 for a tablet: 1080 / 360 = 3, 1536 / 600 = 2.56, 800 / 600 = 1.3333. For 320 x 200
    // that gives 0.33, which is raised to 1.
    const Case cases[] = {
        {2400, 1080, 2.75f, 2.75f},  // given
        {1280, 720, 0, 2.f},         // a phone: 360 dp tall
        {2400, 1080, 0, 3.f},        // a long phone
        {1080, 2400, 0, 3.f},        // upright
        {2048, 1536, 0, 2.56f},      // a 4:3 tablet: 600 dp tall
        {1280, 800, 0, 1.3333f},     // 16:10 counts as a tablet
        {320, 200, 0, 1.f},          // never below 1
    };
    for (const auto& c : cases) {
        const auto m = ScreenMetrics::of(c.w, c.h, c.density);
        EXPECT_NEAR(m.density, c.expected, 1e-3f) << c.w << "x" << c.h;
        EXPECT_EQ(m.widthPx, c.w);
        EXPECT_EQ(m.heightPx, c.h);
    }
}

TEST_F(sdkPrimary, AClickedBannerOpensItsPageUntilClosed) {
    auto banner = net->createBannerView("unit-b", AdSize::banner(), AdPosition::Top);
    banner->onAdClicked().add([this] { events.add("clicked"); });
    banner->onAdOpening().add([this] { events.add("opening"); });
    banner->onAdClosed().add([this] { events.add("closed"); });
    banner->loadAd({});
    net->advanceTo(1);
    // A banner starts hidden, so having loaded is not enough for it to take a click.
    EXPECT_FALSE(net->clickBanner(banner->id())) << "a hidden banner took a click";
    banner->show();
    ASSERT_TRUE(net->clickBanner(banner->id()));
    net->advanceTo(2);
    EXPECT_EQ(events.take(), (Lines{"clicked", "opening"}));
    // The page opened by the click is closed through the same call as a full-screen ad, and the
    // banner then reports "closed".
    ASSERT_TRUE(net->closeShowingAd());
    net->advanceTo(3);
    EXPECT_EQ(events.take(), (Lines{"closed"}));
}

TEST_F(sdkPrimary, AppOpenLoadHandsOverALoadedAdWithItsLoadTime) {
    std::unique_ptr<AppOpenAd> held;
    std::string error;
    AdRequest request;
    request.keywords = {"sniper"};
    net->loadAppOpenAd("unit-ao", ScreenOrientation::LandscapeLeft, request,
                       [&](std::unique_ptr<AppOpenAd> ad, const AdError* e) {
                           // The callback receives ownership of the ad. On success e is null; on
                           // failure the ad is null and e carries the message.
                           held = std::move(ad);
                           if (e) error = e->message;
                       });
    EXPECT_EQ(trace.take(), (Lines{"request primary app_open unit-ao"}));
    net->advanceTo(0.5);
    ASSERT_TRUE(held);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(held->loadTime(), wallNow);
    EXPECT_EQ(held->orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(held->request().keywords, (std::vector<std::string>{"sniper"}));
    EXPECT_TRUE(held->canShowAd());
    EXPECT_EQ(trace.take(), (Lines{"load primary app_open unit-ao"}));

    held->onAdFullScreenContentOpened().add([this] { events.add("opened"); });
    held->onAdFullScreenContentClosed().add([this] { events.add("closed"); });
    held->show();
    net->advanceTo(1);
    EXPECT_FALSE(held->canShowAd());
    net->closeShowingAd();
    net->advanceTo(1.5);
    EXPECT_EQ(events.take(), (Lines{"opened", "closed"}));

    device.setInternet(false);
    // Destroying the old ad adds to the trace, so the trace is emptied after this and before the
    // second request.
    held.reset();
    trace.take();
    net->loadAppOpenAd("unit-ao", ScreenOrientation::LandscapeLeft, {},
                       [&](std::unique_ptr<AppOpenAd> ad, const AdError* e) {
                           held = std::move(ad);
                           if (e) error = e->message;
                       });
    net->advanceTo(2);
    EXPECT_FALSE(held);
    // held was already empty before this load, so it is the error text that proves the callback
    // ran.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(trace.take(), (Lines{"request primary app_open unit-ao", "fail primary app_open unit-ao"}));
}

TEST_F(sdkPrimary, CancelledCallbacksOfAnOwnerNeverRun) {
    // Its address serves as the key under which both callbacks are registered and then cancelled;
    // the value is not used.
    int owner = 0;
    bool called = false;
    net->loadAppOpenAd(
        "unit-ao", ScreenOrientation::LandscapeLeft, {},
        [&](std::unique_ptr<AppOpenAd>, const AdError*) { called = true; }, &owner);
    net->initialize([&](const InitializationStatus&) { called = true; }, &owner);
    net->cancelCallbacks(&owner);
    net->advanceTo(5);
    EXPECT_FALSE(called);
}

TEST_F(sdkPrimary, InitializeCompletesOnTheNetworksThreadAfterItsLatency) {
    net->setBehaviour({.initSeconds = 0.3});
    std::thread::id on;
    net->initialize([&](const InitializationStatus& s) {
        on = std::this_thread::get_id();
        EXPECT_TRUE(s.adapters.at("primary"));
    });
    net->advanceTo(0.2);
    EXPECT_FALSE(net->isInitialized());
    net->advanceTo(0.3);
    EXPECT_TRUE(net->isInitialized());
    // A default id stands for no thread, so this shows that the callback ran. The next check shows
    // that, even with a manual clock, it did not run on the thread calling advanceTo().
    EXPECT_NE(on, std::thread::id{});
    EXPECT_NE(on, std::this_thread::get_id());
}

TEST_F(sdkPrimary, AppStateReachesEveryListenerOnTheNetworksThreadUntilRemoved) {
    int a = 0, b = 0;
    net->addAppStateListener(&a, [&](AppState s) { events.add("a " + std::string(toString(s))); });
    net->addAppStateListener(&b, [&](AppState s) { events.add("b " + std::string(toString(s))); });
    net->notifyAppState(AppState::Background);
    // Notifications are queued, and advancing to the current time is enough to deliver them.
    net->advanceTo(0);
    EXPECT_EQ(events.lines(), (Lines{"a Background", "b Background"}));
    for (auto id : events.threads()) EXPECT_NE(id, std::this_thread::get_id());
    events.take();

    net->notifyAppState(AppState::Foreground);
    net->removeAppStateListener(&a);  // its pending notification goes too
    net->advanceTo(1);
    EXPECT_EQ(events.take(), (Lines{"b Foreground"}));
}

TEST_F(sdkPrimary, TheAnswerIsFixedWhenTheLoadIsRequested) {
    auto first = net->createInterstitialAd("u1");
    auto second = net->createInterstitialAd("u2");
    first->loadAd({});
    // Changed between the two requests: the first load keeps the default fill and latency and has
    // answered by 0.5, while the second fails at 2.0.
    net->setBehaviour({.fill = false, .loadSeconds = 2.0});
    second->loadAd({});
    net->advanceTo(0.5);
    EXPECT_TRUE(first->isLoaded()) << "a behaviour change reached a load requested before it";
    net->advanceTo(2.0);
    EXPECT_FALSE(second->isLoaded());
    EXPECT_EQ(trace.take(), (Lines{"request primary interstitial u1", "request primary interstitial u2",
                                   "load primary interstitial u1", "fail primary interstitial u2"}));
}

TEST_F(sdkPrimary, AdsThatOutliveTheNetworkAreInert) {
    auto banner = net->createBannerView("u", AdSize::banner(), AdPosition::Top);
    auto rewarded = net->createRewardedAd("r");
    rewarded->loadAd({});
    // One load is still pending here. The calls below must neither reach the destroyed network nor
    // fail, and the same goes for the ads' destructors.
    net.reset();
    banner->loadAd({});
    rewarded->show();
    EXPECT_FALSE(rewarded->isLoaded());
    banner.reset();
    rewarded.reset();
}

}  // namespace
}  // namespace eng::sdk
