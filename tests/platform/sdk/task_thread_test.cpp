/*
 * Checks how TaskThread orders, delays, cancels and drops tasks, with a manual clock and with the
 * real one. Under the manual clock the tests post tasks, call advanceTo and read the results
 * straight afterwards, as it returns once the due tasks have run. Under the real clock they wait
 * on a promise, a future or a polled flag instead. Tasks write to a Log or to atomics, because
 * they run on the worker while the test thread reads.
 */
#include "platform/sdk/task_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "sdk_test_support.h"

namespace eng::sdk {
namespace {

using testing::Lines;
using testing::Log;

TEST(sdkTaskThread, ManualClockRunsTasksByDueTimeWhenAdvanced) {
    TaskThread t("test", ClockMode::Manual);
    Log log;
    t.post(0.5, [&] { log.add("b@0.5"); });
    t.post(0.2, [&] { log.add("a@0.2"); });
    // Due at the same time as b but posted after it, so it must run second: ties keep the order of
    // posting.
    t.post(0.5, [&] { log.add("c@0.5 posted later"); });
    t.post(0.0, [&] {
        // Posted from the worker for "now": runs within the same advance.
        t.post(0.0, [&] { log.add("nested"); });
        // Logged before the nested line, because the nested task has to wait until this one has
        // returned.
        log.add("zero");
    });

    t.advanceTo(0.0);
    EXPECT_EQ(log.take(), (Lines{"zero", "nested"}));
    t.advanceTo(0.49);
    EXPECT_EQ(log.take(), (Lines{"a@0.2"}));
    t.advanceTo(0.5);
    EXPECT_EQ(log.take(), (Lines{"b@0.5", "c@0.5 posted later"}));
    t.advanceTo(0.1);  // time never goes back
    EXPECT_DOUBLE_EQ(t.now(), 0.5);
}

TEST(sdkTaskThread, ManualClockHoldsOutsidePostsUntilTheNextAdvance) {
    TaskThread t("test", ClockMode::Manual);
    t.advanceTo(1.0);
    std::atomic<bool> ran{false};
    t.post(0.0, [&] { ran = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(ran) << "a zero-delay post ran without an advance";
    // The time is the same as before, yet the call still releases the waiting post, as a task due
    // exactly now counts as due.
    t.advanceTo(1.0);
    EXPECT_TRUE(ran);
}

// The thread sleeps until a task is due: frames by which nothing falls due, and posts that do not
// bring the next task forward, leave it asleep.
TEST(sdkTaskThread, SleepsUntilATaskIsDue) {
    {
        TaskThread t("manual", ClockMode::Manual);
        std::atomic<int> ran{0};
        t.post(0.0, [] {});
        t.advanceTo(0.0);  // the thread has run and gone to sleep
        t.post(1.0, [&] { ++ran; });
        // Read after the post, so that a wakeup caused by posting is not charged to the frames.
        const auto before = t.wakeups();
        // The last frame is 29 / 60, about 0.48, well short of the task's due time of 1.0.
        for (int frame = 1; frame < 30; ++frame) {
            t.advanceTo(frame / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // time to wake, if woken
        }
        EXPECT_EQ(t.wakeups(), before) << "woken by frames with nothing due";
        t.advanceTo(1.0);
        EXPECT_EQ(ran.load(), 1);
    }
    {
        TaskThread t("real", ClockMode::Real);
        const auto before = t.wakeups();
        // 60 is the first task and may wake the thread to set its deadline. 120, 90 and 100 are
        // all due after it, so the deadline stands.
        for (double later : {60.0, 120.0, 90.0, 100.0}) {
            t.post(later, [] {});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // back to sleep, if woken
        }
        EXPECT_LE(t.wakeups() - before, 1u) << "only the first post brought the next task forward";
    }
}

TEST(sdkTaskThread, RealClockRunsLaterOnItsOwnThread) {
    TaskThread t("test", ClockMode::Real);
    std::promise<std::thread::id> where;
    // Taken before the post, so the measured time cannot come out shorter than the 50 ms delay.
    auto start = std::chrono::steady_clock::now();
    t.post(0.05, [&] { where.set_value(std::this_thread::get_id()); });
    auto f = where.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_NE(f.get(), std::this_thread::get_id());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST(sdkTaskThread, CancelDropsQueuedTasksAndWaitsForTheRunningOne) {
    TaskThread t("test", ClockMode::Real);
    int owner = 0, other = 0;
    std::promise<void> started;
    std::atomic<bool> finished{false};
    std::atomic<int> laterRuns{0};
    t.post(
        0.0,
        [&] {
            started.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        },
        &owner);
    t.post(
        0.0, [&] { ++laterRuns; }, &owner);
    std::atomic<bool> otherRan{false};
    t.post(
        0.0, [&] { otherRan = true; }, &other);

    // Makes sure the first task is already running, so cancel has to wait for it rather than just
    // drop it.
    started.get_future().wait();
    t.cancel(&owner);
    EXPECT_TRUE(finished) << "cancel returned while the owner's task was still running";
    EXPECT_TRUE(testing::waitFor([&] { return otherRan.load(); }));
    // Checked after the other owner's task has run. That one was posted last, so the cancelled
    // task would have run before it had it stayed in the queue.
    EXPECT_EQ(laterRuns, 0);
}

TEST(sdkTaskThread, StopDropsPendingTasksAndIgnoresLaterPosts) {
    std::atomic<int> runs{0};
    {
        TaskThread t("test", ClockMode::Real);
        t.post(60.0, [&] { ++runs; });
        t.stop();
        t.post(0.0, [&] { ++runs; });
        EXPECT_EQ(t.pending(), 0u);
    }
    // Read after the TaskThread is destroyed, when no task of its own can still change the count.
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace eng::sdk
