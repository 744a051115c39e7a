/*
 * Tests the layer that joins both ad networks, analytics and the simulated device behind one
 * clock. The fixture advances it in frames of 1/60 s and merges ad traces and analytics events
 * into one trace log, while handlers and listeners write to events. The tests cover changing
 * behaviour through JSON steps, the order of events across networks, the forwarding of app state,
 * and the closing of stacked full-screen ads, newest first. A frame follows each show or close so
 * that its callbacks are delivered before the next action.
 */
#include "platform/sdk/sdk_layer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "sdk_test_support.h"

namespace eng::sdk {
namespace {

using testing::Lines;
using testing::Log;
namespace fs = std::filesystem;

// Logs just the start and the completion of a showing; the other callbacks are empty because the
// interfaces require them. The log is not owned and must outlive the listener, and the listener
// must be removed from the network before it goes out of scope.
struct ShowListener : SecondaryInitListener, SecondaryLoadListener, SecondaryShowListener {
    Log* log;
    explicit ShowListener(Log* l) : log(l) {}
    void onInitializationComplete() override {}
    void onInitializationFailed(SecondaryInitError, const std::string&) override {}
    void onAdLoaded(const std::string&) override {}
    void onAdFailedToLoad(const std::string&, SecondaryLoadError, const std::string&) override {}
    void onShowFailure(const std::string&, SecondaryShowError, const std::string&) override {}
    void onShowStart(const std::string& p) override { log->add("secondary start " + p); }
    void onShowClick(const std::string&) override {}
    void onShowComplete(const std::string& p, SecondaryCompletion s) override {
        log->add("secondary complete " + p + " " + std::string(toString(s)));
    }
};

class sdkLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random suffix keeps test processes running side by side from sharing a directory
        // that TearDown() deletes.
        dir = fs::temp_directory_path() / ("sdk-layer-" + std::to_string(std::random_device{}()));
        config.secondary.interstitialPlacement = "video";
        config.secondary.rewardedPlacement = "rewardedVideo";
        layer = std::make_unique<SdkLayer>(config, device,
                                           SdkOptions{.clock = ClockMode::Manual, .dataDir = dir});
        // The unit is left out here, so lines read "request primary rewarded" and look the same
        // for both networks.
        layer->setAdObserver([this](const AdTrace& t) {
            trace.add(std::string(t.kind) + " " + std::string(toString(t.network)) + " " +
                      std::string(t.format));
        });
        layer->setEventObserver([this](const EventTrace& e) { trace.add("event " + std::string(e.name)); });
    }
    void TearDown() override {
        // The layer goes first, since it works with files in dir, which is deleted next.
        layer.reset();
        fs::remove_all(dir);
    }
    void frame() { layer->advanceTo(t += 1.0 / 60); }
    void frames(double seconds) {
        // The 1e-9 absorbs rounding in the repeated additions of 1/60. Without it, 0.6 s could
        // take 37 frames instead of 36 when the sum ends just below the target.
        for (double end = t + seconds; t < end - 1e-9;) frame();
    }

    os::Config config = os::Config::defaults();
    os::Device device{os::DeviceSimulation{true, 4096, false}};
    fs::path dir;
    Log trace;
    Log events;
    std::unique_ptr<SdkLayer> layer;
    double t = 0;
};

TEST_F(sdkLayer, AdsStepChangesOnlyTheKeysItNamesAndReportsBadOnes) {
    auto problems = layer->applyAdsStep(nlohmann::json::parse(
        R"({"primary": {"fill": false, "reward": "closed"}, "secondary": {"result": "skipped"}})"));
    EXPECT_TRUE(problems.empty());
    // Fill and reward come from the step, while loadSeconds keeps the 0.5 of the configuration
    // because the step does not name it.
    EXPECT_EQ(layer->primary().behaviour(),
              (os::PrimaryBehaviour{.fill = false, .loadSeconds = 0.5, .reward = os::RewardOutcome::Closed}));
    EXPECT_EQ(layer->secondary().behaviour(), (os::SecondaryBehaviour{.result = os::ShowResult::Skipped}));

    problems = layer->applyAdsStep(nlohmann::json::parse(
        R"({"primary": {"load_s": -1, "reward": "maybe"}, "tertiary": {}, "secondary": {"fill": true}})"));
    // Unknown top-level keys are reported before the problems inside the known sections, and the
    // valid secondary section adds nothing to the list.
    EXPECT_EQ(problems,
              (std::vector<std::string>{"ads.tertiary: unknown key (ignored)",
                                        "ads.primary.load_s: expected a number of seconds, 0 or more",
                                        "ads.primary.reward: expected one of earned, closed"}));
    // A rejected value leaves the old one in place.
    EXPECT_DOUBLE_EQ(layer->primary().behaviour().loadSeconds, 0.5);

    EXPECT_TRUE(
        layer->applyDeviceStep(nlohmann::json::parse(R"({"internet": false, "memory_mb": 1500})")).empty());
    // The step acts on the device handed to the layer, so the fixture's own object shows the
    // change.
    EXPECT_FALSE(device.internetReachable());
    EXPECT_EQ(device.systemMemoryMB(), 1500);
}

TEST_F(sdkLayer, OneTraceInFrameOrderAcrossNetworksAndAnalytics) {
    auto& primary = layer->primary();
    ShowListener listener(&events);
    layer->secondary().initialize("g", false, &listener);
    // Lets the secondary network finish its initialization before a load is requested from it.
    frame();
    auto rewarded = primary.createRewardedAd("r");
    rewarded->onUserEarnedReward().add([this](const Reward&) { events.add("primary earned"); });
    rewarded->onAdClosed().add([this] { events.add("primary closed"); });
    rewarded->loadAd({});
    layer->secondary().load("rewardedVideo", &listener);
    // 36 frames, enough for the loads' 0.5 s latency to pass on both networks.
    frames(0.6);
    layer->analytics().logEvent("mode_1_level_0");
    rewarded->show();
    frame();
    layer->secondary().show("rewardedVideo", &listener);
    frame();
    // The secondary ad was shown last and lies on top of the primary one, which is still open.
    EXPECT_EQ(layer->showingFullScreenAd()->network, Network::Secondary);

    // The newest open ad closes first.
    EXPECT_TRUE(layer->closeFullScreenAd());
    frame();
    EXPECT_TRUE(layer->closeFullScreenAd());
    frame();
    EXPECT_FALSE(layer->closeFullScreenAd());
    // The listener is a local while the layer lives on until TearDown(), so the layer must let go
    // of it here.
    layer->secondary().removeListener(&listener);

    // Read while rewarded still exists, so the trace holds no line for its destruction.
    EXPECT_EQ(trace.lines(),
              (Lines{"request primary rewarded", "request secondary rewarded", "load primary rewarded",
                     "load secondary rewarded", "event mode_1_level_0", "show primary rewarded",
                     "show secondary rewarded"}));
    EXPECT_EQ(events.lines(),
              (Lines{"secondary start rewardedVideo", "secondary complete rewardedVideo COMPLETED",
                     "primary earned", "primary closed"}));
    EXPECT_TRUE(fs::exists(dir / SdkLayer::kAnalyticsFile));
}

TEST_F(sdkLayer, AppStateGoesToThePrimaryNetworksListeners) {
    int owner = 0;
    layer->primary().addAppStateListener(&owner,
                                         [this](AppState s) { events.add(std::string(toString(s))); });
    layer->notifyAppState(AppState::Background);
    layer->notifyAppState(AppState::Foreground);
    // Both notifications arrive in this one frame, in the order they were sent; the earlier one is
    // not replaced by the later.
    frame();
    EXPECT_EQ(events.lines(), (Lines{"Background", "Foreground"}));
    layer->primary().removeAppStateListener(&owner);
}

}  // namespace
}  // namespace eng::sdk

namespace eng::sdk {
namespace {

// Closing a full-screen ad before its video ended: a rewarded ad of either network then pays
// nothing, whatever its behaviour says; an interstitial closes as usual.
TEST_F(sdkLayer, ASkippedCloseForfeitsTheRewardOnBothNetworks) {
    struct Case {
        CloseKind kind;
        Lines events;
    };
    const Case cases[] = {
        {CloseKind::Finished,
         {"secondary start rewardedVideo", "secondary complete rewardedVideo COMPLETED", "primary earned",
          "primary closed", "interstitial closed"}},
        {CloseKind::Skipped,
         {"secondary start rewardedVideo", "secondary complete rewardedVideo SKIPPED", "primary closed",
          "interstitial closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind == CloseKind::Skipped ? "skipped" : "finished");
        // The layer and the log are shared by both cases, so the lines of the previous case are
        // cleared first.
        events.take();
        auto& primary = layer->primary();
        ShowListener listener(&events);
        layer->secondary().initialize("g", false, &listener);
        auto rewarded = primary.createRewardedAd("r");
        rewarded->onUserEarnedReward().add([this](const Reward&) { events.add("primary earned"); });
        rewarded->onAdClosed().add([this] { events.add("primary closed"); });
        auto inter = primary.createInterstitialAd("i");
        inter->onAdClosed().add([this] { events.add("interstitial closed"); });
        rewarded->loadAd({});
        inter->loadAd({});
        frame();
        layer->secondary().load("rewardedVideo", &listener);
        frames(0.6);
        // Opened in the order interstitial, primary rewarded, secondary rewarded. Closing runs
        // backwards, which is why the expected lists begin with the secondary ad and end with the
        // interstitial.
        inter->show();
        frame();
        rewarded->show();
        frame();
        layer->secondary().show("rewardedVideo", &listener);
        frame();
        for (int i = 0; i < 3; ++i) {
            // The same kind is passed for all three ads. With Skipped, the secondary ad reports
            // SKIPPED and the primary one closes without "earned", although no behaviour was
            // changed; the interstitial's events are the same in both cases.
            ASSERT_TRUE(layer->closeFullScreenAd(c.kind));
            frame();
        }
        layer->secondary().removeListener(&listener);
        EXPECT_EQ(events.lines(), c.events);
    }
}

}  // namespace
}  // namespace eng::sdk
