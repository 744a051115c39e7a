// Both networks deliver thousands of events from their own threads while a "main thread" runs
// frames that drain the dispatcher, as the engine does. Meant for the thread sanitizer as much as
// for its own checks: every reward is paid exactly once, and on the main thread.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "platform/sdk/sdk_layer.h"

namespace eng::sdk {
namespace {

// With eight slots sharing the primary target of 3000, each one goes round its load, show, reward
// and close cycle about 375 times.
constexpr int kSlots = 8;
constexpr int kPrimaryRewards = 3000;
constexpr int kSecondaryRewards = 400;

// A primary slot goes from Loading to Shown to Rewarded and back to Loading on close. The
// secondary player has no separate reward event, so it returns from Shown straight to Loading.
enum class State { Loading, Shown, Rewarded };

// The atomic makes a slot neither copyable nor movable, so slots live in a fixed array and
// handlers can keep references to them.
struct Slot {
    std::unique_ptr<RewardedAd> ad;
    std::atomic<bool> ready{false};  // set on the network thread, as the game's loaded flags are
    State state = State::Loading;    // main thread only
    int shows = 0, rewards = 0, closes = 0;
};

// The counters are plain integers because they are changed by tasks run in drain, on the thread
// that reads them. It must be constructed on that thread, since id is taken at construction.
struct Main {
    std::thread::id id = std::this_thread::get_id();
    int offMain = 0;     // actions that ran elsewhere
    int wrongOrder = 0;  // a reward or close that did not follow the state machine
    int failedShows = 0;
    int primaryPaid = 0;
    int secondaryPaid = 0;
    int appStates = 0;
    void check() {
        if (std::this_thread::get_id() != id) ++offMain;
    }
};

// Keeps the secondary network in a loop: a finished init queues the first load, a loaded ad raises
// ready, the frame loop shows it, and the completion pays the reward and loads again. Callbacks
// arrive on the network's thread, so apart from the atomics they touch nothing directly and
// enqueue the rest for the main thread.
class SecondaryPlayer : public SecondaryInitListener,
                        public SecondaryLoadListener,
                        public SecondaryShowListener {
  public:
    SecondaryPlayer(SdkLayer& layer, Main& main) : layer_(layer), main_(main) {}

    std::atomic<bool> initialised{false};
    std::atomic<bool> ready{false};
    State state = State::Loading;  // main thread only
    int shows = 0;

    void onInitializationComplete() override {
        initialised = true;
        layer_.dispatcher().enqueue([this] { layer_.secondary().load("rewardedVideo", this); });
    }
    void onInitializationFailed(SecondaryInitError, const std::string&) override {}
    void onAdLoaded(const std::string&) override { ready = true; }
    void onAdFailedToLoad(const std::string&, SecondaryLoadError, const std::string&) override {
        // Every load is set up to fill, so a failed one is counted as a break in the expected
        // sequence.
        layer_.dispatcher().enqueue([this] { ++main_.wrongOrder; });
    }
    void onShowFailure(const std::string&, SecondaryShowError, const std::string&) override {
        layer_.dispatcher().enqueue([this] { ++main_.failedShows; });
    }
    void onShowStart(const std::string&) override {}
    void onShowClick(const std::string&) override {}
    void onShowComplete(const std::string& placement, SecondaryCompletion s) override {
        // placement and s are captured by value, because the task runs in a later drain, after the
        // callback's arguments may be gone.
        layer_.dispatcher().enqueue([this, placement, s] {
            main_.check();
            if (state != State::Shown || s != SecondaryCompletion::Completed) ++main_.wrongOrder;
            ++main_.secondaryPaid;
            // The state returns to Loading before the new load is requested, so the frame loop can
            // accept the ready flag that follows.
            state = State::Loading;
            layer_.secondary().load(placement, this);
        });
    }

  private:
    SdkLayer& layer_;
    Main& main_;
};

TEST(sdkStress, RewardsArePaidExactlyOnceOnTheMainThreadWhileNetworksDeliverFromTheirThreads) {
    os::Config config = os::Config::defaults();
    config.secondary.rewardedPlacement = "rewardedVideo";
    // Ads load without delay and close themselves after half a millisecond, which keeps events
    // dense and makes the explicit closes below collide with them.
    config.primaryBehaviour = {
        .fill = true, .loadSeconds = 0.0, .reward = os::RewardOutcome::Earned, .autoCloseSeconds = 0.0005};
    config.secondaryBehaviour = {.fill = true, .loadSeconds = 0.0, .autoCloseSeconds = 0.0005};
    os::Device device(os::DeviceSimulation{true, 4096, false});
    SdkLayer layer(config, device, SdkOptions{.clock = ClockMode::Real});
    Main main;
    auto& dispatcher = layer.dispatcher();

    std::array<Slot, kSlots> slots;
    // Fills slot i with a new ad and starts its first load; also used to replace an ad in mid-run.
    // The handlers are added before loadAd, since with no load delay the result may come at once
    // from another thread. They capture i by value because the parameter is gone when they run.
    auto create = [&](int i) {
        Slot& s = slots[i];
        s.ad = layer.primary().createRewardedAd("unit-" + std::to_string(i));
        s.ad->onAdLoaded().add([&s] { s.ready = true; });
        s.ad->onUserEarnedReward().add([&, i](const Reward&) {
            dispatcher.enqueue([&, i] {
                main.check();
                Slot& slot = slots[i];
                // A second reward for the same show finds the slot already Rewarded and is counted
                // here, which is how double payment is detected.
                if (slot.state != State::Shown) ++main.wrongOrder;
                slot.state = State::Rewarded;
                ++slot.rewards;
                ++main.primaryPaid;
            });
        });
        s.ad->onAdClosed().add([&, i] {
            dispatcher.enqueue([&, i] {
                main.check();
                Slot& slot = slots[i];
                // Requires the reward task to have run before the close task, so a close that was
                // not paid is counted too.
                if (slot.state != State::Rewarded) ++main.wrongOrder;
                ++slot.closes;
                slot.state = State::Loading;
                slot.ad->loadAd({});
            });
        });
        s.ad->onAdFailedToShow().add(
            [&](const AdError&) { dispatcher.enqueue([&] { ++main.failedShows; }); });
        s.ad->loadAd({});
    };
    for (int i = 0; i < kSlots; ++i) create(i);

    SecondaryPlayer player(layer, main);
    layer.secondary().initialize("g", true, &player);

    // Only the address of this variable matters: it is the key under which the listener is added
    // and later removed.
    int listenerOwner = 0;
    layer.primary().addAppStateListener(&listenerOwner, [&](AppState) {
        dispatcher.enqueue([&] {
            main.check();
            ++main.appStates;
        });
    });

    // Other threads keep the services busy meanwhile.
    std::atomic<bool> stop{false};
    std::atomic<int> notified{0};
    std::thread noise([&] {
        for (int n = 0; !stop; ++n) {
            // Called from the noise thread, so the listener may run there as well; it only
            // enqueues, and the count is changed on the main thread.
            layer.notifyAppState(n % 2 ? AppState::Foreground : AppState::Background);
            ++notified;
            layer.analytics().logEvent("stress_" + std::to_string(n % 7));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int frame = 0; main.primaryPaid < kPrimaryRewards || main.secondaryPaid < kSecondaryRewards;
         ++frame) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline)
            << "stalled at " << main.primaryPaid << " primary and " << main.secondaryPaid
            << " secondary rewards";
        for (int i = 0; i < kSlots; ++i) {
            Slot& s = slots[i];
            // The state is tested first, so the flag is consumed only when the slot can act on it,
            // and the exchange turns each load into one show. Several slots may be shown in the
            // same frame, and none of those shows may fail.
            if (s.state == State::Loading && s.ready.exchange(false)) {
                s.state = State::Shown;
                ++s.shows;
                s.ad->show();
            }
        }
        if (player.state == State::Loading && player.ready.exchange(false)) {
            player.state = State::Shown;
            ++player.shows;
            layer.secondary().show("rewardedVideo", &player);
        }
        // The player's close races the auto-close; either may win, never both.
        if (frame % 3 == 0) layer.closeFullScreenAd();
        // Now and then an ad that is still loading is replaced.
        if (frame % 97 == 0) {
            // Since 97 leaves 1 when divided by 8, the choice walks through the slots: frames 97,
            // 194 and 291 pick 1, 2 and 3. Only a Loading slot is replaced, as a shown one still
            // has a reward and a close to come.
            Slot& s = slots[frame % kSlots];
            if (s.state == State::Loading) {
                s.ad.reset();  // no handler of the old ad runs after this
                // Cleared after the old ad is gone, so it cannot be raised again by that ad, and
                // before create, whose load may raise it for the new one.
                s.ready = false;
                create(frame % kSlots);
            }
        }
        // Runs the queued rewards, closes and reloads on this thread; the counts in the loop
        // condition grow only here.
        dispatcher.drain();
        std::this_thread::yield();
    }
    stop = true;
    noise.join();
    layer.primary().removeAppStateListener(&listenerOwner);

    EXPECT_EQ(main.offMain, 0);
    EXPECT_EQ(main.wrongOrder, 0);
    EXPECT_EQ(main.failedShows, 0);
    for (const Slot& s : slots) {
        // A slot stopped between reward and close has one reward more than closes, for instance
        // 400 against 399; otherwise they are equal.
        EXPECT_EQ(s.rewards, s.closes + (s.state == State::Rewarded ? 1 : 0));
        EXPECT_LE(s.shows - s.rewards, 1);
    }
    EXPECT_LE(player.shows - main.secondaryPaid, 1);
    EXPECT_GT(main.appStates, 0);
    // Notifications whose tasks were still queued when the loop ended are not counted, so this may
    // be lower. The noise thread has been joined, so notified is final.
    EXPECT_LE(main.appStates, notified.load());

    // Stop the sources before the state they capture goes.
    for (Slot& s : slots) s.ad.reset();
    // The layer was declared before the player, slots and counters and so outlives them, which is
    // why its callbacks have to be detached by hand.
    layer.secondary().removeListener(&player);
}

}  // namespace
}  // namespace eng::sdk
