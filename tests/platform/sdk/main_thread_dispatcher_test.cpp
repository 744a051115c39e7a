/*
 * Checks the queue that carries work from other threads to the thread that drains it. Actions go
 * in through enqueue() and run inside drain(), which returns how many it ran. The tests cover
 * order, actions queued while draining, exceptions and several producers at once.
 */
#include "platform/sdk/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace eng::sdk {
namespace {

TEST(sdkDispatcher, RunsQueuedActionsInOrderAndOnlyThoseQueuedBeforeTheDrain) {
    MainThreadDispatcher d;
    std::vector<std::string> ran;
    d.enqueue([&] { ran.push_back("a"); });
    d.enqueue([&] {
        ran.push_back("b");
        d.enqueue([&] { ran.push_back("queued during drain"); });
    });
    d.enqueue([&] { ran.push_back("c"); });

    EXPECT_EQ(d.drain(), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    // The action queued by "b" waits for the next drain, so an action that queues itself again
    // cannot keep one drain going forever.
    EXPECT_EQ(d.pending(), 1u);

    EXPECT_EQ(d.drain(), 1u);
    EXPECT_EQ(ran.back(), "queued during drain");
    EXPECT_EQ(d.drain(), 0u);
}

TEST(sdkDispatcher, AThrowingActionIsReportedAndTheRestStillRun) {
    MainThreadDispatcher d;
    std::vector<std::string> errors;
    d.setErrorHandler([&](const std::string& what) { errors.push_back(what); });
    int after = 0;
    d.enqueue([] { throw std::runtime_error("boom"); });
    d.enqueue([&] { ++after; });
    // The throwing action counts as run, hence 2 and not 1.
    EXPECT_EQ(d.drain(), 2u);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
}

TEST(sdkDispatcher, ActionsFromOtherThreadsRunOnTheDrainingThread) {
    MainThreadDispatcher d;
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) d.enqueue([&] { EXPECT_TRUE(d.onMainThread()); });
        });
    // Drains while the producers are still queuing, until 4 x 500 = 2000 actions have run, so
    // enqueue() and drain() really overlap.
    std::size_t ran = 0;
    while (ran < std::size_t(kThreads * kEach)) ran += d.drain();
    for (auto& p : producers) p.join();
    EXPECT_EQ(ran, std::size_t(kThreads * kEach));

    bool fromOther = true;
    std::thread([&] { fromOther = d.onMainThread(); }).join();
    EXPECT_FALSE(fromOther);
}

}  // namespace
}  // namespace eng::sdk
