// The runtime's wiring of the configuration, the device and the SDK layer into the frame.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/runtime/PlatformServices.h"
#include "platform/runtime/Runtime.h"

namespace {

namespace fs = std::filesystem;

// Records, each Update, how many dispatcher actions had run by then.
struct UpdateProbe : eng::Component {
    // Update reads through this without a check, so a test sets it after AddComponent and before
    // the first frame.
    const std::atomic<int>* ran = nullptr;
    std::vector<int> seen;
    void Update() override { seen.push_back(ran->load()); }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<UpdateProbe>();

class RuntimeSdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sniper-runtime-sdk-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier run could carry its files
        // into this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Naming the configuration file does not create it: game.json exists only in the test that
    // writes it, and the other runtimes start without one.
    eng::RuntimeOptions opts() {
        eng::RuntimeOptions o;
        o.dataDir = dir;
        o.configFile = dir / "game.json";
        return o;
    }
    fs::path dir;
};

TEST_F(RuntimeSdkTest, TheDispatcherIsDrainedOncePerFrameBeforeUpdate) {
    eng::Runtime rt(opts());
    std::atomic<int> ran{0};
    auto& probe = rt.engine().createObject("probe").AddComponent<UpdateProbe>();
    probe.ran = &ran;
    // With nothing queued yet, this frame records the 0 that `seen` begins with.
    rt.frame();
    std::thread other([&] { rt.sdk().dispatcher().enqueue([&] { ++ran; }); });
    // The join makes sure the action is queued before the check, so the 0 below shows that enqueue
    // alone runs nothing.
    other.join();
    EXPECT_EQ(ran.load(), 0) << "queued actions wait for the frame";
    rt.frame();
    EXPECT_EQ(probe.seen, (std::vector<int>{0, 1})) << "run before that frame's Update";
    // An action queued during a drain waits for the next frame.
    rt.sdk().dispatcher().enqueue([&] {
        // This frame takes `ran` from 1 to 2 and queues the inner action; the frame after it makes
        // 3. Draining until the queue was empty would give 3 at once.
        ++ran;
        rt.sdk().dispatcher().enqueue([&] { ++ran; });
    });
    rt.frame();
    EXPECT_EQ(ran.load(), 2);
    rt.frame();
    EXPECT_EQ(ran.load(), 3);
}

TEST_F(RuntimeSdkTest, HeadlessFramesMoveTheNetworksWithTheirUnscaledTime) {
    eng::Runtime rt(opts());
    rt.device().simulate({.internet = true, .memoryMB = 4096});
    rt.sdk().primary().setBehaviour({.fill = true, .loadSeconds = 0.5});
    // Scaled time stands still from here on, so the load can finish only if the networks are moved
    // by unscaled time.
    rt.engine().time().timeScale = 0;  // a paused game still gets its ads
    auto banner =
        rt.sdk().primary().createBannerView("unit", eng::sdk::AdSize::banner(), eng::sdk::AdPosition::Top);
    std::atomic<double> loadedAt{-1};
    banner->onAdLoaded().add([&] { loadedAt = rt.engine().time().unscaledTime; });
    banner->loadAd({});
    rt.frame();  // the request is answered from the next advance on
    const double requested = rt.engine().time().unscaledTime;
    // A headless frame is 1/60 s, so 60 frames give the 0.5 s load twice its time, and a load that
    // never comes fails the check below instead of hanging the test.
    for (int i = 0; i < 60 && loadedAt < 0; ++i) rt.frame();
    // Time moves in whole frames, so the answer may come up to one step away from 0.5 s; the 1e-9
    // allows for rounding in the sums.
    EXPECT_NEAR(loadedAt.load() - requested, 0.5, 1.0 / 60 + 1e-9);
}

TEST_F(RuntimeSdkTest, AppStateChangesReachTheNetworksListeners) {
    eng::Runtime rt(opts());
    std::vector<eng::sdk::AppState> states;
    rt.sdk().primary().addAppStateListener(this, [&](eng::sdk::AppState s) { states.push_back(s); });
    // Both changes come before a single frame, so the listener has to be told of each in order and
    // not just of the last state.
    rt.applicationPause(true);
    rt.applicationPause(false);
    rt.frame();
    EXPECT_EQ(states, (std::vector<eng::sdk::AppState>{eng::sdk::AppState::Background,
                                                       eng::sdk::AppState::Foreground}));
    // The listener writes to `states`, which is destroyed before the runtime is, so it is taken
    // off first, by the same key it was added with.
    rt.sdk().primary().removeAppStateListener(this);
}

TEST_F(RuntimeSdkTest, TheConfigurationFileIsReadAndItsProblemsReported) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // runtime reads it. The number given for game_id is the one value expected to be refused, and
    // the values around it must still take effect.
    std::ofstream(dir / "game.json")
        << R"({"app": {"id": "com.example.x"}, "ads": {"secondary": {"game_id": 5}},
        "device": {"memory_mb": 3000}})";
    auto o = opts();
    o.configure = [](eng::os::Config& c) { c.links.moreGames = "https://example.com/more"; };
    eng::Log::setConsole(false);
    eng::Runtime rt(o);
    eng::Log::setConsole(true);
    EXPECT_EQ(rt.config().appId, "com.example.x");
    EXPECT_EQ(rt.config().links.moreGames, "https://example.com/more") << "adjusted after reading";
    EXPECT_EQ(rt.device().systemMemoryMB(), 3000);
    ASSERT_EQ(rt.configProblems().size(), 1u);
    EXPECT_NE(rt.configProblems()[0].find("ads.secondary.game_id"), std::string::npos);
    EXPECT_EQ(rt.sdk().config().appId, "com.example.x")
        << "the SDK layer is built from the same configuration";
}

TEST_F(RuntimeSdkTest, TheShippedConfigurationIsFoundByDefault) {
    const fs::path file = eng::Runtime::defaultConfigFile();
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(eng::os::loadConfig(file).problems.empty());
}

TEST_F(RuntimeSdkTest, ComponentsReachTheLayerAndAHeadlessCalendarClockFollowsTheFrames) {
    eng::Runtime rt(opts());
    auto& services = eng::platformServices(rt.engine());
    EXPECT_EQ(eng::sdkLayer(rt.engine()), &rt.sdk());
    const auto t0 = services.now();
    // 600 frames of 1/60 s are 10 s of game time, while a real clock would show only the moment
    // the loop takes.
    for (int i = 0; i < 600; ++i) rt.frame();
    const double passed = std::chrono::duration<double>(services.now() - t0).count();
    EXPECT_NEAR(passed, 10.0, 1.0 / 60 + 1e-6);
}

TEST_F(RuntimeSdkTest, EventsGoToTheStoreInTheDataFolder) {
    eng::Runtime rt(opts());
    rt.sdk().analytics().logEvent("winlevel_3mode_1");
    // The report is read while the runtime is still open and before it has run a frame, so the
    // event must be in the file once logEvent returns.
    const auto report = eng::sdk::readAnalyticsReport(dir / eng::sdk::SdkLayer::kAnalyticsFile);
    ASSERT_EQ(report.events.size(), 1u);
    EXPECT_EQ(report.events[0].name, "winlevel_3mode_1");
}

}  // namespace
