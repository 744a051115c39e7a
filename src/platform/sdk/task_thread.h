// The worker thread of one SDK service: runs posted tasks in order of due time on its own thread.
//
// Two clocks. Real: seconds since the thread started, tasks run when due. Manual: time only moves
// when advanceTo() is called; it runs every task due by then (and what those post for the same
// time) and returns when the thread is idle, so a headless run is reproducible. In manual mode a
// task posted from another thread waits for the next advanceTo(), even when its delay is zero.
// Either way the thread sleeps until a task is due: a post wakes it only when the task is the next
// one due, and an advanceTo() by which nothing falls due returns at once without waking it.
//
// Every task can carry an owner key; cancel(owner) drops that owner's queued tasks and waits for
// its running one, so an owner that cancels before it is freed is never called afterwards.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace eng::sdk {

enum class ClockMode { Real, Manual };

// Calendar time as the SDK services stamp it (load times, event times); replaceable in tests.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

class TaskThread {
  public:
    TaskThread(std::string name, ClockMode mode);
    ~TaskThread();  // stop()
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // Runs fn on this thread delaySeconds from now(). Ignored once stopped.
    void post(double delaySeconds, std::function<void()> fn, const void* owner = nullptr);
    // Drops the owner's queued tasks and waits until none of its tasks is running (unless called on
    // this thread, from inside one of them). A null owner is ignored.
    void cancel(const void* owner);
    // Manual mode: moves time to t (never backwards) and waits until every task due is done.
    // Real mode: does nothing.
    void advanceTo(double t);
    // Blocks until no task is due now and none is running (both modes).
    void waitIdle();

    double now() const;
    ClockMode mode() const { return mode_; }
    bool onThisThread() const;
    std::size_t pending() const;
    // Times the thread woke from waiting for work (for tests of how quiet it is).
    std::uint64_t wakeups() const;
    // Joins the thread; queued tasks are dropped. Safe to call more than once.
    void stop();

  private:
    struct Task {
        std::uint64_t epoch;  // manual mode: the first advanceTo() that may run it
        const void* owner;
        std::function<void()> fn;
    };
    using Queue = std::map<std::pair<double, std::uint64_t>, Task>;  // by due time, then post order

    void run();
    double nowLocked() const;
    Queue::iterator nextRunnableLocked();  // tasks_.end() when nothing may run now
    bool idleLocked();

    const std::string name_;
    const ClockMode mode_;
    const std::chrono::steady_clock::time_point start_;
    mutable std::mutex m_;
    std::condition_variable workCv_;
    std::condition_variable idleCv_;
    Queue tasks_;
    std::uint64_t seq_ = 0;
    std::uint64_t epoch_ = 0;
    std::uint64_t wakeups_ = 0;
    double manualNow_ = 0.0;
    const void* runningOwner_ = nullptr;
    bool running_ = false;
    bool stop_ = false;
    std::thread::id id_;
    std::thread thread_;
};

}  // namespace eng::sdk
