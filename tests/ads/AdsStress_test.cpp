// The ad components under load, on the real clock: both networks deliver thousands of events from
// their own threads (loads, openings, rewards, closes, banner loads, app-state changes) while the
// main thread runs frames and keeps asking for ads. Meant for the thread sanitizer (the tsan preset)
// as much as for its own checks: every reward is paid exactly once, and on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsWorld.h"
#include "ads/AppOpenAppAdCode.h"
#include "ads/RewardTargets.h"

namespace game::testing {
namespace {

struct Ledger {
    std::thread::id main = std::this_thread::get_id();
    int paid = 0;
    int offMain = 0;
};

// The mission controller's stand-in: pays without clearing its flag, so that every reward earned
// is one payment even when a primary and a secondary video are open at once.
struct CountingMission : eng::Component {
    Ledger* ledger = nullptr;
    void Awake() override {
        registerRewardTarget(*this, RewardTarget::MissionBonus, [this] {
            if (std::this_thread::get_id() != ledger->main) ++ledger->offMain;
            ++ledger->paid;
        });
    }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<CountingMission>();

TEST(AdsStress, ThousandsOfNetworkEventsWhileFramesRunPayEveryRewardOnceOnTheMainThread) {
    constexpr int kRewards = 1000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);

    // A development build: the handlers' own log lines (written on the network threads) count the
    // rewards earned, primary and secondary.
    AdsWorld w({.development = true, .clock = eng::sdk::ClockMode::Real, .configure = [](eng::os::Config& c) {
                    c.primaryBehaviour = {.fill = true, .loadSeconds = 0.001, .autoCloseSeconds = 0.002};
                    c.secondaryBehaviour = {.fill = true, .loadSeconds = 0.001, .autoCloseSeconds = 0.002};
                    c.analytics.dependencySeconds = 0.0;
                }});
    std::atomic<int> networkReports{0};
    w.sdk().setAdObserver([&](const eng::sdk::AdTrace&) { ++networkReports; });
    auto earned = [&] {
        return w.logs().count("RewardedAdRewarded event received for ") +
               w.logs().count("onShowStart: rewardedVideo");
    };
    w.engine().createObject("app open").AddComponent<AppOpenAppAdCode>();
    AllAdsSettings& ads = w.manager(1.0);
    Ledger ledger;
    w.engine().createObject("_GameController").AddComponent<CountingMission>([&](auto& m) {
        m.ledger = &ledger;
    });
    w.prefs().setInt("gameplaycoins", 1);
    ads.initMainMenuADs();

    int frame = 0;
    while (ledger.paid < kRewards && std::chrono::steady_clock::now() < deadline) {
        w.frames(1);
        ++frame;
        ads.ShowSecondaryRewardedVideo();
        if (frame % 3 == 0) ads.ShowPrimaryInterstitialSecondaryAd();
        if (frame % 7 == 0) {
            ads.HideBannerAdGameplay();
            ads.HideRectBannerAdGameplay();
        }
        if (frame % 5 == 0) {
            ads.ShowBannerAd(3);
            ads.ShowRectBannerAd(3);
        }
        if (frame % 11 == 0) w.rt().applicationPause(frame % 22 == 0);
        if (frame % 50 == 0) ads.LogEvent("stress_" + std::to_string(frame));
        std::this_thread::yield();
    }
    // Stop asking; let every open ad close and its reward arrive. A moment with no ad on screen and
    // every reward paid is not the end yet: a closing ad leaves the screen on its network's thread
    // before its reward is reported there, and a show asked for in the last frame opens later. The
    // networks are done once nothing showed before they went idle and nothing shows after.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto settled = [&] {
        if (w.sdk().showingFullScreenAd()) return false;
        w.sdk().waitIdle();
        return !w.sdk().showingFullScreenAd() && w.sdk().dispatcher().pending() == 0 &&
               ledger.paid == earned();
    };
    while (!settled() && std::chrono::steady_clock::now() < settle) {
        w.frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    w.sdk().setAdObserver(nullptr);

    EXPECT_GE(ledger.paid, kRewards) << "the run ended before enough rewards were paid (" << frame
                                     << " frames)";
    EXPECT_EQ(ledger.paid, earned()) << "one payment per rewarded video watched through";
    EXPECT_EQ(ledger.offMain, 0);
    EXPECT_GT(networkReports.load(), 4 * kRewards);
}

}  // namespace
}  // namespace game::testing
