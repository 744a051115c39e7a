// The mission clock against real time: whatever the frame rate, it reaches zero within a frame of
// its limit and fails the mission with its reason in the next; a pause holds it.
#include "mission/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "state/FailReason.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;

// Stands in for the mission controller: when the failure came and why.
struct FailureProbe : Component {
    static constexpr std::string_view kTypeName = "FailureProbe";
    float failedAt = -1;
    int reason = -1;
    int failures = 0;
    void levelFailedFuntion() {
        ++failures;
        failedAt = Time::unscaledTime();
    }
    void setFailReason(int why) { reason = why; }
    static void reflect(TypeBuilder<FailureProbe>& b) {
        b.op("levelFailedFuntion", &FailureProbe::levelFailedFuntion)
            .op("setFailReason", &FailureProbe::setFailReason);
    }
};
// This program's own component types, registered while it starts.
const bool kRegistered = registerTypes<FailureProbe>();

class MissionClock : public testsupport::EngineFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        Time::setTimeScale(1);
        setPrefs(store.get());
        store->setString("UnlockCurrentLevelString", "Mode3CurrentLevel");
        store->setInt("Mode3CurrentLevel", 1);
        probe = &e.createObject("_GameController").AddComponent<FailureProbe>();
        timer = &e.createObject("TimerText").AddComponent<game::Timer>([](game::Timer& t) {
            t.timeRemaining = {90.f, kLimit};
        });
    }
    void TearDown() override { setPrefs(nullptr); }

    static constexpr float kLimit = 20.f;
    std::unique_ptr<PrefStore> store = PrefStore::inMemory();
    FailureProbe* probe = nullptr;
    game::Timer* timer = nullptr;
};

TEST_P(MissionClock, ReachesZeroWithinAFrameOfItsLimitInRealTime) {
    const float dt = 1.f / static_cast<float>(GetParam());
    frame(1, dt);
    const float start = Time::unscaledTime();
    // Two seconds of pause on the way: the clock stands still meanwhile.
    float zeroAt = -1;
    while (Time::unscaledTime() - start < kLimit + 5.f && probe->failures == 0) {
        const float t = Time::unscaledTime() - start;
        Time::setTimeScale(t >= 5.f && t < 7.f ? 0.f : 1.f);
        frame(1, dt);
        if (zeroAt < 0 && timer->remaining() <= 0) zeroAt = Time::unscaledTime() - start;
    }
    const float expected = kLimit + 2.f;
    EXPECT_NEAR(zeroAt, expected, dt + 1e-3f);
    EXPECT_EQ(probe->failures, 1);
    EXPECT_NEAR(probe->failedAt - start, zeroAt, dt + 1e-3f) << "the failure follows at the next update";
    EXPECT_EQ(probe->reason, static_cast<int>(game::FailReason::TimeRanOut));
    frame(GetParam(), dt);
    EXPECT_EQ(probe->failures, 1) << "the clock reports once";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, MissionClock, ::testing::Values(30, 60, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
