// The frame pacer: the schedule it keeps, and that it sleeps to a deadline rather than spinning.
#include <gtest/gtest.h>
#include <time.h>

#include "platform/render/Window.h"

using eng::render::FramePacer;
using namespace std::chrono_literals;

namespace {

// nextDeadline gets the last deadline, the current time and the interval. With a deadline at 0 and
// an interval of 16 ms, a frame done at 32 still gets 16, already past, so the schedule can catch
// up; one done at 40 is over two intervals on and restarts the schedule there.
TEST(FramePacerTest, ScheduleKeepsItsBeatAndDropsWhatAStallCostIt) {
    const FramePacer::Clock::time_point t0{};
    const auto interval = std::chrono::duration_cast<FramePacer::Clock::duration>(16ms);
    struct Case {
        const char* what;
        std::chrono::milliseconds now;  // when the frame was done, from t0; the last deadline is t0
        std::chrono::milliseconds next;
    };
    const Case cases[] = {
        {"early: the next beat", 5ms, 16ms},
        {"on time", 16ms, 16ms},
        {"a little late: still the next beat, a shorter wait", 20ms, 16ms},
        {"late by up to an interval: the beat holds", 32ms, 16ms},
        {"later: a new beat from now", 40ms, 40ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FramePacer::nextDeadline(t0, t0 + c.now, interval), t0 + c.next);
    }
}

double threadCpuSeconds() {
    timespec ts{};
    // Counts the calling thread only, so work on other threads cannot upset the comparison.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

TEST(FramePacerTest, WaitsBySleepingNotSpinning) {
    FramePacer p;
    // Returns 0, so this call adds nothing to the total measured below.
    EXPECT_EQ(p.wait(100), 0.f) << "the first call starts the clock";
    const auto wallStart = FramePacer::Clock::now();
    const double cpuStart = threadCpuSeconds();
    float total = 0;
    for (int i = 0; i < 10; ++i) total += p.wait(100);
    const double wall = std::chrono::duration<double>(FramePacer::Clock::now() - wallStart).count();
    // Ten intervals of 10 ms make 0.1 s; the bound leaves 10 ms of slack.
    EXPECT_GE(total, 0.09f) << "ten frames at 100 per second take a tenth of a second at least";
    // A spinning wait would use about as much processor time as wall time, far over a quarter.
    EXPECT_LT(threadCpuSeconds() - cpuStart, wall / 4) << "the wait costs next to no processor time";
}

}  // namespace
