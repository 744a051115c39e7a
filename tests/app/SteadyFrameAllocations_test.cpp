// Every mission of every mode, played through the whole headless game: once each phase has settled,
// a fixed number of frames allocate nothing on the main thread: in the opening cutscene, at the
// briefing, while the player only looks around and while every armed enemy shoots at him.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cli/Game.h"
#include "enemies/AIShoot.h"
#include "enemies/EnemyReactions.h"
#include "enemies/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/ui/Pointer.h"
#include "state/Progress.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

namespace {

using eng::Engine;

// Frames run before counting, so that every container has grown to what the mission needs (and,
// in a fight, the first bullets have flown their course), and frames counted. The cutscene is
// counted from its third second, past the start-up of the scene and inside the shortest cutscene.
constexpr int kSettleFrames = 240;
constexpr int kCutsceneSettleFrames = 120;
constexpr int kCountedFrames = 60;

struct Mission {
    int mode;
    int level;
};

std::vector<Mission> everyMission() {
    std::vector<Mission> v;
    for (int mode = 1; mode <= 3; ++mode)
        for (int level = 0; level < game::modeRow(mode)->levels; ++level) v.push_back({mode, level});
    return v;
}

class SteadyMissionFrame : public ::testing::TestWithParam<Mission> {
  protected:
    void SetUp() override {
        if (!testsupport::countingAllocations())
            GTEST_SKIP() << "allocations are not counted under the sanitizers, which own malloc";
        eng::Log::setConsole(false);
        dir = testsupport::makeTempDir("sniper-steady");
        eng::RuntimeOptions o;
        o.dataDir = dir;
        rt = sniper::makeGame(o);
    }
    void TearDown() override {
        rt.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
        eng::Log::setConsole(true);
    }

    Engine& e() { return rt->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame();
    }
    void runUntil(const std::function<bool()>& cond, int cap = 60 * 60) {
        for (int i = 0; i < cap && !cond(); ++i) rt->frame();
    }
    bool shown(const char* name) { return e().find(name) != nullptr; }
    void waitFor(const char* name) {
        runUntil([&] { return shown(name); });
    }
    void press(const char* name) {
        waitFor(name);
        auto why = eng::ui::pressByName(name);
        ASSERT_FALSE(why) << *why;
        rt->frame();
    }

    // The mission as the menus leave it, in its opening cutscene.
    void load(Mission m) {
        auto& p = rt->prefs();
        const std::string n = std::to_string(m.mode);
        p.setInt("battlemode", m.mode);
        p.setString("UnlockLevelModeString", "UnlockLevelMode" + n);
        p.setString("UnlockCurrentLevelString", "Mode" + n + "CurrentLevel");
        p.setInt("Mode" + n + "CurrentLevel", m.level);
        p.setInt("UnlockLevelMode" + n, m.level);
        e().loadSceneNow(game::modeRow(m.mode)->sceneName);
        rt->frame();
    }
    // Past the briefing that ends the cutscene (and the tutorial), in play.
    void play() {
        press("OkButton");
        if (shown("tutorial_ob")) press("TutorialGotIt");
    }

    // The player keeps turning: one finger drags the aim pad every frame, as in play.
    void lookAround(int n) {
        for (int i = 0; i < n; ++i) {
            eng::touchpad::drag("Touchpad1", i % 40 < 20 ? 3.f : -3.f, 0);
            rt->frame();
        }
    }

    // Allocations of the main thread over the counted frames of `run`, after the settling ones, and
    // where the first of them were made.
    struct Counted {
        long allocations = 0;
        std::string where;
    };
    Counted allocationsOver(const std::function<void(int)>& run, int settle = kSettleFrames) {
        run(settle);
        testsupport::traceAllocations(3);
        const long before = testsupport::mallocCount();
        run(kCountedFrames);
        const long n = testsupport::mallocCount() - before;
        return {n, testsupport::tracedAllocations()};  // which also ends the tracing
    }
    Counted allocationsWhileLooking() {
        return allocationsOver([this](int n) { lookAround(n); });
    }

    std::filesystem::path dir;
    std::unique_ptr<eng::Runtime> rt;
};

TEST_P(SteadyMissionFrame, AllocatesNothingInItsCutsceneBriefingPlayOrAFight) {
    const Mission m = GetParam();
    load(m);
    const auto still = [this](int n) { frames(n); };
    const Counted cutscene = allocationsOver(still, kCutsceneSettleFrames);
    EXPECT_EQ(cutscene.allocations, 0) << "in the cutscene: " << cutscene.allocations << " allocations over "
                                       << kCountedFrames << " frames, first made\n"
                                       << cutscene.where;
    // The briefing after the cutscene, with the level the cutscene built (mode 3 builds it late).
    waitFor("OkButton");
    const Counted briefing = allocationsOver(still);
    EXPECT_EQ(briefing.allocations, 0) << "at the briefing: " << briefing.allocations << " allocations over "
                                       << kCountedFrames << " frames, first made\n"
                                       << briefing.where;
    play();
    ASSERT_FALSE(HasFatalFailure());
    const Counted inPlay = allocationsWhileLooking();
    EXPECT_EQ(inPlay.allocations, 0) << "in play: " << inPlay.allocations << " allocations over "
                                     << kCountedFrames << " frames, first made\n"
                                     << inPlay.where;

    // Every armed enemy opens fire; the player lives through it.
    if (auto* h = e().findObjectOfType<game::Health>()) h->curHealth = 1e9f;
    game::alertEnemies(e(), m.mode);
    for (auto* gun : e().findObjectsOfType<game::AIShoot>()) gun->isFireStart = true;
    const Counted inAFight = allocationsWhileLooking();
    EXPECT_EQ(inAFight.allocations, 0) << "in a fight: " << inAFight.allocations << " allocations over "
                                       << kCountedFrames << " frames, first made\n"
                                       << inAFight.where;
}

std::string missionName(const ::testing::TestParamInfo<Mission>& info) {
    return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level);
}

INSTANTIATE_TEST_SUITE_P(EveryMission, SteadyMissionFrame, ::testing::ValuesIn(everyMission()), missionName);

}  // namespace
