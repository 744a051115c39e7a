/*
 * Drives a SecondaryNetwork by hand through initialising, loading, showing and closing, and
 * compares the callbacks it delivers with expected lines of text. The fixture runs the network on
 * a manual clock, so a test makes its calls, moves time on with advanceTo and only then looks at
 * what arrived. Listener turns callbacks into lines in its Log, and take both returns and empties
 * them, so every step is compared on its own. What the observer reports goes to a second Log,
 * apart from the callbacks.
 */
#include "platform/sdk/secondary_network.h"

#include <gtest/gtest.h>

#include "sdk_test_support.h"

namespace eng::sdk {
namespace {

using testing::Lines;
using testing::Log;

// One object listening to all three kinds, as the ad manager does.
struct Listener : SecondaryInitListener, SecondaryLoadListener, SecondaryShowListener {
    // Has its own mutex, so the network's thread can add lines while the test thread reads them.
    Log log;
    void onInitializationComplete() override { log.add("init complete"); }
    // The message text is dropped from the line, here and in the other failures, so expectations
    // depend on the error code alone.
    void onInitializationFailed(SecondaryInitError e, const std::string&) override {
        log.add("init failed " + std::string(toString(e)));
    }
    void onAdLoaded(const std::string& p) override { log.add("loaded " + p); }
    void onAdFailedToLoad(const std::string& p, SecondaryLoadError e, const std::string&) override {
        log.add("load failed " + p + " " + std::string(toString(e)));
    }
    void onShowFailure(const std::string& p, SecondaryShowError e, const std::string&) override {
        log.add("show failed " + p + " " + std::string(toString(e)));
    }
    void onShowStart(const std::string& p) override { log.add("start " + p); }
    void onShowClick(const std::string& p) override { log.add("click " + p); }
    void onShowComplete(const std::string& p, SecondaryCompletion s) override {
        log.add("complete " + p + " " + std::string(toString(s)));
    }
};

// Members are destroyed in reverse order, so net goes first, while the observer, listener, trace
// and device it was given still exist.
class sdkSecondary : public ::testing::Test {
  protected:
    // The observer is set before the network is built, so events are traced from construction on.
    // The two placement names also decide the format in the trace: video is reported as
    // interstitial and rewardedVideo as rewarded.
    void SetUp() override {
        observer->setAdObserver([this](const AdTrace& t) {
            trace.add(std::string(t.kind) + " " + std::string(t.format) + " " + std::string(t.unit));
        });
        SecondaryNetworkOptions o;
        o.clock = ClockMode::Manual;
        o.interstitialPlacement = "video";
        o.rewardedPlacement = "rewardedVideo";
        o.observer = observer;
        net = std::make_unique<SecondaryNetwork>(device, o);
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The final take removes
    // the init line, so callers start with an empty log.
    void initialise() {
        net->initialize("1234567", true, &listener);
        net->advanceTo(t += 1);
        ASSERT_TRUE(net->isInitialized());
        listener.log.take();
    }

    // Needs a finished initialise and a behaviour that fills within one second. The expected order
    // is the order of the calls, rewarded first.
    void loadBoth() {
        net->load("rewardedVideo", &listener);
        net->load("video", &listener);
        net->advanceTo(t += 1);
        ASSERT_EQ(listener.log.take(), (Lines{"loaded rewardedVideo", "loaded video"}));
    }

    os::Device device{os::DeviceSimulation{true, 4096, false}};
    Log trace;
    Listener listener;
    std::shared_ptr<ObserverHub> observer = std::make_shared<ObserverHub>();
    std::unique_ptr<SecondaryNetwork> net;
    // Manual time in seconds reached so far. Steps advance it with t += so that the next deadline
    // is counted from the right moment.
    double t = 0;
};

TEST_F(sdkSecondary, InitialisationCompletesLaterOnItsThreadOrFails) {
    net->initialize("1234567", true, &listener);
    // The clock has not been advanced, so initialisation is still pending, while test mode can be
    // read at once.
    EXPECT_FALSE(net->isInitialized());
    EXPECT_TRUE(net->isTestMode());
    // Advancing to zero is enough for work queued without delay, and advanceTo returns after that
    // work has run, so the log can be read directly.
    net->advanceTo(0);
    EXPECT_EQ(listener.log.lines(), (Lines{"init complete"}));
    EXPECT_NE(listener.log.threads()[0], std::this_thread::get_id());
    EXPECT_TRUE(net->isInitialized());

    SecondaryNetworkOptions o;
    o.clock = ClockMode::Manual;
    o.behaviour.initSucceeds = false;
    SecondaryNetwork failing(device, o);
    Listener other;
    failing.initialize("1234567", false, &other);
    failing.initialize("", false, &other);
    failing.advanceTo(0);
    EXPECT_EQ(other.log.lines(), (Lines{"init failed INTERNAL_ERROR", "init failed INVALID_ARGUMENT"}));
    EXPECT_FALSE(failing.isInitialized());
}

TEST_F(sdkSecondary, LoadNeedsInitialisationAKnownPlacementReachabilityAndFill) {
    net->load("video", &listener);
    net->advanceTo(t += 1);
    EXPECT_EQ(listener.log.take(), (Lines{"load failed video INITIALIZE_FAILED"}));

    initialise();
    net->load("nonsense", &listener);
    net->advanceTo(t += 1);
    EXPECT_EQ(listener.log.take(), (Lines{"load failed nonsense INVALID_ARGUMENT"}));

    device.setInternet(false);
    net->load("video", &listener);
    net->advanceTo(t += 1);
    EXPECT_EQ(listener.log.take(), (Lines{"load failed video INTERNAL_ERROR"}));

    device.setInternet(true);
    // Only fill is named, so the other fields of the behaviour take their default values.
    net->setBehaviour({.fill = false});
    net->load("video", &listener);
    net->advanceTo(t += 1);
    EXPECT_EQ(listener.log.take(), (Lines{"load failed video NO_FILL"}));

    net->setBehaviour({.fill = true, .loadSeconds = 0.5});
    net->load("rewardedVideo", &listener);
    // This peeks ahead without changing t. The load starts at t = 5 and is due at 5.5, so nothing
    // has come at 5.4 and the result arrives when the next line reaches 5.5.
    net->advanceTo(t + 0.4);
    EXPECT_EQ(listener.log.size(), 0u);
    net->advanceTo(t += 0.5);
    EXPECT_EQ(listener.log.take(), (Lines{"loaded rewardedVideo"}));
}

TEST_F(sdkSecondary, ShowCompletesWithTheConfiguredResult) {
    struct Case {
        os::ShowResult result;
        // True where the ad stays open until closeShowingAd. The Error result ends the show by
        // itself, so its start and completion arrive in one advance.
        bool needsClose;
        const char* completion;
    };
    const Case cases[] = {
        {os::ShowResult::Completed, true, "complete rewardedVideo COMPLETED"},
        {os::ShowResult::Skipped, true, "complete rewardedVideo SKIPPED"},
        {os::ShowResult::Error, false, "complete rewardedVideo ERROR"},
    };
    initialise();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completion);
        net->setBehaviour({.result = c.result});
        // Also reloads video, which no round shows, and still expects a loaded line for it each
        // time.
        loadBoth();
        net->show("rewardedVideo", &listener);
        net->advanceTo(t += 1);
        if (c.needsClose) {
            EXPECT_EQ(listener.log.take(), (Lines{"start rewardedVideo"}));
            EXPECT_TRUE(net->closeShowingAd());
            // The close is accepted at once, but its completion is delivered by the next advance.
            net->advanceTo(t += 1);
            EXPECT_EQ(listener.log.take(), (Lines{c.completion}));
        } else {
            EXPECT_EQ(listener.log.take(), (Lines{"start rewardedVideo", c.completion}));
        }
        // With the show over, there is nothing left to close, and the call says so by returning
        // false.
        EXPECT_FALSE(net->closeShowingAd());
    }
}

TEST_F(sdkSecondary, ShowIsRefusedWhenNotReadyOrWhileAnotherShows) {
    net->show("video", &listener);
    net->advanceTo(t += 1);
    EXPECT_EQ(listener.log.take(), (Lines{"show failed video NOT_INITIALIZED"}));
    initialise();
    net->show("video", &listener);
    net->advanceTo(t += 1);
    EXPECT_EQ(listener.log.take(), (Lines{"show failed video NOT_READY"}));

    loadBoth();
    net->show("video", &listener);
    // This placement is loaded too, so the refusal comes from the open show and not from a missing
    // load.
    net->show("rewardedVideo", &listener);
    net->advanceTo(t += 1);
    EXPECT_EQ(listener.log.take(), (Lines{"start video", "show failed rewardedVideo ALREADY_SHOWING"}));
    net->closeShowingAd();
    net->show("video", &listener);  // shown once per load
    net->advanceTo(t += 1);
    EXPECT_EQ(listener.log.take(), (Lines{"complete video COMPLETED", "show failed video NOT_READY"}));
}

TEST_F(sdkSecondary, TraceNamesThePlacementAndItsFormat) {
    initialise();
    // Drops what initialisation may have traced, so the comparison covers only the loads and the
    // show.
    trace.take();
    loadBoth();
    net->show("rewardedVideo", &listener);
    net->advanceTo(t += 1);
    // Both requests come before both load results, because the two load calls are made before time
    // moves.
    EXPECT_EQ(trace.take(), (Lines{"request rewarded rewardedVideo", "request interstitial video",
                                   "load rewarded rewardedVideo", "load interstitial video",
                                   "show rewarded rewardedVideo"}));
}

TEST_F(sdkSecondary, ARemovedListenerHearsNothingMoreAndItsOpenShowEnds) {
    initialise();
    loadBoth();
    net->show("video", &listener);
    net->advanceTo(t += 1);
    listener.log.take();
    // Leaves a load in flight, so that removing the listener has both an open show and a pending
    // result to deal with.
    net->load("video", &listener);
    net->removeListener(&listener);
    EXPECT_FALSE(net->closeShowingAd()) << "the removed listener's show stayed open";
    net->advanceTo(t += 5);
    EXPECT_EQ(listener.log.size(), 0u);
    // The network is free to show again.
    Listener next;
    // rewardedVideo is still loaded from loadBoth, as only video was shown, so a new listener can
    // show it without another load.
    net->show("rewardedVideo", &next);
    net->advanceTo(t += 1);
    EXPECT_EQ(next.log.lines(), (Lines{"start rewardedVideo"}));
    // next is a local that dies before the fixture's network, and its show is still open, so it
    // has to be removed here.
    net->removeListener(&next);
}

}  // namespace
}  // namespace eng::sdk
