// The threads goal of the runtime: callbacks posted from other threads while the game loop runs each
// run exactly once, on the main thread, in the order each thread posted them. Meant for the thread
// sanitizer (the tsan preset) as much as for its own checks.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "support/TempDir.h"

namespace {

// Something for the loop to do besides draining: a write of the save every frame.
struct Counter : eng::Component {
    int frames = 0;
    void Update() override { eng::prefs().setInt("frame", ++frames); }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<Counter>();

TEST(RuntimeThreads, CallbacksFromEightThreadsRunOnceOnTheMainThreadInEachThreadsOrder) {
    constexpr int kProducers = 8;
    constexpr int kEach = 100000;
    const auto dir = testsupport::makeTempDir("sniper-threads");
    {
        eng::RuntimeOptions o;
        o.dataDir = dir;
        eng::Runtime rt(o);
        auto& counter = rt.engine().createObject("counter").AddComponent<Counter>();

        // Main thread only: which callbacks ran, and the last one of each producer.
        const std::thread::id mainThread = std::this_thread::get_id();
        std::vector<std::vector<char>> ran(kProducers, std::vector<char>(kEach, 0));
        std::vector<int> last(kProducers, -1);
        int runs = 0, offMain = 0, outOfOrder = 0, twice = 0;

        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&, p] {
                for (int n = 0; n < kEach; ++n) {
                    rt.sdk().dispatcher().enqueue([&, p, n] {
                        if (std::this_thread::get_id() != mainThread) ++offMain;
                        if (ran[p][n]++) ++twice;
                        if (n != last[p] + 1) ++outOfOrder;
                        last[p] = n;
                        ++runs;
                    });
                    if (n % 1000 == 0) std::this_thread::yield();
                }
            });
        }
        // The loop runs while they post, and until everything posted has run.
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        while (runs < kProducers * kEach && std::chrono::steady_clock::now() < deadline) {
            rt.frame();
            ++frames;
        }
        for (auto& t : producers) t.join();
        rt.frame();

        EXPECT_EQ(runs, kProducers * kEach);
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(offMain, 0);
        EXPECT_EQ(outOfOrder, 0);
        for (int p = 0; p < kProducers; ++p) EXPECT_EQ(last[p], kEach - 1) << "producer " << p;
        EXPECT_GT(frames, 1) << "the callbacks ran over more than one frame of the game";
        EXPECT_EQ(counter.frames, frames + 1);
        EXPECT_EQ(rt.sdk().dispatcher().pending(), 0u);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
