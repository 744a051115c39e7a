// A writer process is killed at random moments while it commits frame after frame; every reopen must
// be clean and hold every frame the writer reported, and never part of a frame.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "TempDir.h"
#include "platform/prefs/PrefStore.h"

extern char** environ;

namespace {

using eng::PrefStore;
using prefs_test::TempDirTest;
using Clock = std::chrono::steady_clock;

struct Round {
    int lastReported = 0;  // 0 when the writer reported nothing
    bool killedBySignal = false;
};

// Runs the writer, kills it once `life` has passed (counted from its first report when
// `afterFirstReport`, so that a slow start cannot turn every round into a kill during the open), and
// collects what it reported.
Round runWriter(const std::string& file, std::chrono::microseconds life, bool afterFirstReport) {
    Round r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string exe = PREFS_WRITER;
    char* argv[] = {exe.data(), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return r;
    }

    std::string out;
    char buf[4096];
    // Waiting for the first report is bounded, so a writer that hangs still fails the test.
    auto deadline =
        Clock::now() + (afterFirstReport ? std::chrono::microseconds(std::chrono::seconds(20)) : life);
    bool killed = false;
    for (;;) {
        if (afterFirstReport && out.find('\n') != std::string::npos) {
            deadline = Clock::now() + life;
            afterFirstReport = false;
        }
        if (!killed) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                kill(pid, SIGKILL);
                killed = true;
            } else {
                pollfd p{fds[0], POLLIN, 0};
                poll(&p, 1, static_cast<int>(left.count()));
                if (!(p.revents & (POLLIN | POLLHUP))) continue;
            }
        }
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            if (!killed) {  // the writer ended on its own
                kill(pid, SIGKILL);
                killed = true;
            }
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;

    // Only complete lines count as reported.
    size_t end = out.rfind('\n');
    if (end != std::string::npos) {
        size_t begin = out.rfind('\n', end - 1);
        begin = begin == std::string::npos ? 0 : begin + 1;
        r.lastReported = std::atoi(out.c_str() + begin);
    }
    return r;
}

TEST_F(TempDirTest, KilledWriterLosesAtMostTheFrameInProgress) {
    const std::string file = (dir_ / "save" / "prefs.db").string();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // A quarter of the rounds end at any moment from the start, also while the writer is still opening
    // the file; the others in the middle of its frames.
    std::uniform_int_distribution<int> lifeUs(0, 30000);

    int committed = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool midFrames = round % 4 != 0;
        Round r = runWriter(file, std::chrono::microseconds(lifeUs(rng)), midFrames);
        ASSERT_TRUE(r.killedBySignal) << "the writer stopped by itself";

        auto s = PrefStore::open(file);
        ASSERT_TRUE(s->openMessage().empty()) << s->openMessage();
        const int frame = s->getInt("frame");
        // Everything reported is there; at most the frame being reported when it died is extra.
        const int floor = std::max(committed, r.lastReported);
        EXPECT_GE(frame, floor);
        EXPECT_LE(frame, floor + 1);
        if (frame > 0) {
            EXPECT_EQ(s->getInt("TotalCash"), frame);
            EXPECT_EQ(s->getInt("Mode1CurrentLevel"), frame);
            EXPECT_EQ(s->getFloat("Volume"), static_cast<float>(frame));
            EXPECT_EQ(s->getString("UnlockCurrentLevelString"), std::to_string(frame));
        }
        EXPECT_EQ(s->pendingWrites(), 0u);
        if (midFrames) {
            EXPECT_GT(r.lastReported, committed) << "the writer made no progress";
        }
        if (r.lastReported > committed) ++roundsWithProgress;
        committed = frame;
    }
    std::printf("frames committed over 30 kills: %d (%d rounds made progress)\n", committed,
                roundsWithProgress);
}

}  // namespace
