// The real game writing its save through a scenario, killed with SIGKILL at random moments, round
// after round on the same save: every reopen is clean, and every frame whose end the trace reported
// is in the save, whole (the frame in progress may or may not be).
#include <signal.h>

#include <random>

#include "platform/prefs/PrefStore.h"
#include "support/SniperProgram.h"

namespace {

using nlohmann::json;
using testsupport::Child;

constexpr int kRounds = 30;
constexpr int kFramesPerRound = 4000;  // more than a round lives (about a second of frames in debug)
constexpr int kRoundBase = 100000;     // round r writes frame numbers r * kRoundBase + 1, + 2, ...

// Each frame writes four keys of every type with its number; the get after it is the trace's report
// that the frame ended (the save commits at the end of every frame).
json roundSteps(int round) {
    json steps = json::array();
    for (int n = 1; n <= kFramesPerRound; ++n) {
        const int v = round * kRoundBase + n;
        steps.push_back({{"pref", {{"key", "frame"}, {"int", v}}}});
        steps.push_back({{"pref", {{"key", "TotalCash"}, {"int", v}}}});
        steps.push_back({{"pref", {{"key", "Volume"}, {"float", static_cast<float>(v)}}}});
        steps.push_back({{"pref", {{"key", "UnlockCurrentLevelString"}, {"string", std::to_string(v)}}}});
        steps.push_back({{"frames", 1}});
        steps.push_back({{"get", {{"pref", "frame"}}}});
    }
    return steps;
}

// The last frame number the trace reported as ended; 0 when none.
int lastReported(const std::string& out) {
    int last = 0;
    for (const auto& l : testsupport::traceLines(out))
        if (l.contains("get") && l["value"].is_number_integer()) last = l["value"].get<int>();
    return last;
}

class KilledGame : public testsupport::SniperProgramTest {};

TEST_F(KilledGame, EveryReportedFrameSurvivesAKillAtAnyMoment) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifeMs(0, 250);

    int previous = 0;  // the frame number in the save before the round
    int killedMidFrames = 0, killedBeforeAFrame = 0, finished = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string steps = scenario(roundSteps(round), "round.json");
        // A quarter of the kills come at any moment from the start (the save being opened, the
        // scenario read); the others once the frames are under way.
        const bool fromStart = round % 4 == 0;
        Child game({testsupport::sniperPath(), "scenario", steps, "--data-dir", data.string()});
        if (!fromStart) {
            ASSERT_TRUE(game.waitForLine("\"get\"", std::chrono::seconds(60))) << game.err();
        }
        game.pump(std::chrono::milliseconds(lifeMs(rng)));
        game.kill(SIGKILL);
        const int status = game.wait();
        ASSERT_TRUE(status == 128 + SIGKILL || status == 0) << status << game.err();
        if (status == 0) ++finished;

        const int reported = lastReported(game.out());
        auto s = eng::PrefStore::open(save());
        ASSERT_TRUE(s->openMessage().empty()) << s->openMessage();
        EXPECT_TRUE(s->loadWarnings().empty());
        const int frame = s->getInt("frame");
        if (reported > 0) {
            if (status != 0) ++killedMidFrames;
            EXPECT_GE(frame, reported) << "a frame the trace reported as ended is missing";
            EXPECT_LE(frame, reported + 1);
        } else {
            ++killedBeforeAFrame;
            EXPECT_TRUE(frame == previous || frame == round * kRoundBase + 1) << frame;
        }
        // The frame's four writes landed together.
        if (frame > 0) {
            EXPECT_EQ(s->getInt("TotalCash"), frame);
            EXPECT_EQ(s->getFloat("Volume"), static_cast<float>(frame));
            EXPECT_EQ(s->getString("UnlockCurrentLevelString"), std::to_string(frame));
        }
        previous = frame;
        if (HasFatalFailure()) return;
    }
    std::printf(
        "%d rounds: %d killed in the middle of the frames, %d killed before the first frame ended, %d ran to "
        "the end\n",
        kRounds, killedMidFrames, killedBeforeAFrame, finished);
    EXPECT_GT(killedMidFrames, kRounds / 2) << "too few rounds were killed while writing";
}

}  // namespace
