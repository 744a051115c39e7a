#pragma once
// The gameplay scenes as the game builds them, headless: a fresh save, the game's content, an ad
// bridge that records every call and event, and helpers to start a mission, step time and shoot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "mission/EnemyHealth.h"
#include "mission/GameController.h"
#include "mission/GameManagerBullet.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/RecordingAds.h"

namespace missiontest {

using namespace eng;

class MissionTest : public testsupport::EngineFixture {
  public:
    void SetUp() override {
        Log::setConsole(false);
        Time::setTimeScale(1);
        setPrefs(store.get());
        game::registerContent(e);
        logSink = Log::addSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        Log::removeSink(logSink);
        setPrefs(nullptr);
        Log::setConsole(true);
    }

    static const char* sceneOf(int mode) {
        return mode == 1 ? "Snow GP" : mode == 2 ? "City GP" : "City GP New";
    }
    // The choices the menus make, then the mode's scene with its first frame.
    void start(int mode, int level, int unlocked = -1) {
        auto& p = prefs();
        const std::string m = std::to_string(mode);
        p.setInt("battlemode", mode);
        p.setString("UnlockLevelModeString", "UnlockLevelMode" + m);
        p.setString("UnlockCurrentLevelString", "Mode" + m + "CurrentLevel");
        p.setInt("Mode" + m + "CurrentLevel", level);
        p.setInt("UnlockLevelMode" + m, unlocked < 0 ? level : unlocked);
        e.loadSceneNow(sceneOf(mode));
        frame();
    }
    // Runs frames for that many seconds of real time.
    void run(float seconds) {
        const double until = e.time().unscaledTime + seconds;
        while (e.time().unscaledTime < until - 1e-6) frame();
    }
    // Runs until the condition holds (at most `cap` seconds); the seconds it took.
    float runUntil(const std::function<bool()>& cond, float cap = 60.f) {
        const double t0 = e.time().unscaledTime;
        while (!cond() && e.time().unscaledTime - t0 < cap) frame();
        return static_cast<float>(e.time().unscaledTime - t0);
    }
    bool active(const std::string& name) { return e.find(name) != nullptr; }
    game::GameController& gc() { return *e.findObjectOfType<game::GameController>(true); }
    game::GameManagerBullet& kills() { return *e.findObjectOfType<game::GameManagerBullet>(true); }
    std::string text(const Ref<ui::Text>& t) { return t ? t->text : std::string("<none>"); }
    void press(const std::string& button) {
        auto why = ui::pressByName(button);
        ASSERT_FALSE(why) << *why;
        frame();
    }
    // The mission dialog's OK, once it shows: when the briefing has typed itself out. On a first
    // level the tutorial then holds the game until its hint has been read and dismissed.
    void okWhenShown() {
        pressOk();
        dismissTutorial();
    }
    void pressOk() {
        runUntil([&] { return active("OkButton"); });
        press("OkButton");
    }
    void dismissTutorial() {
        if (!active("tutorial_ob")) return;
        runUntil([&] { return active("TutorialGotIt"); });
        press("TutorialGotIt");
    }
    std::vector<game::EnemyHealth*> livingEnemies() {
        std::vector<game::EnemyHealth*> v;
        for (auto* h : e.findObjectsOfType<game::EnemyHealth>())
            if (!h->isDead() && h->countsAsKill()) v.push_back(h);
        return v;
    }
    // A killing bullet on a target through the ballistics hit path.
    void shoot(game::EnemyHealth& target, bool head) {
        auto& w = ballistics::BallisticsWorld::of(e);
        w.deliver(w.directHit(target.gameObject(),
                              head ? ballistics::BodyPart::Head : ballistics::BodyPart::Body, {0, 9.6f, 0},
                              1e6f));
        frame();
    }
    void killOne(bool head = false) {
        auto v = livingEnemies();
        ASSERT_FALSE(v.empty()) << "no enemy left to shoot";
        shoot(*v.front(), head);
    }
    int count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }

    std::unique_ptr<PrefStore> store = PrefStore::inMemory();
    // Every call and event the mission sends to the ad manager.
    testsupport::RecordingAds& ads = game::installAds<testsupport::RecordingAds>(e);
    std::vector<std::string> log;
    int logSink = 0;
};

}  // namespace missiontest
