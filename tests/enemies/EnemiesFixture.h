/*
 * Builds small scenes in an engine that tests step by hand, so enemy guns can be watched frame by
 * frame. SetUp makes the engine current and installs an in-memory preference store; a test then
 * writes mode and level with mission(), adds a player, guns and walls, and moves time on with
 * frames() or seconds(). The player has to come before a gun that aims at playerAim, since gun()
 * takes the pointer as it is at the call. Guns share one bullet template, whose factory counts its
 * builds in bulletsBuilt.
 */
#pragma once
// A small mission world for the enemy components: an engine with a save, a player with health on
// a platform, and guns that fire the same kind of bullet the scenes use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/AIShoot.h"
#include "enemies/BulletFly.h"
#include "enemies/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

namespace enemies_test {

using namespace eng;

// Receives the failure report the way the mission controller does.
struct FailureProbe : Component {
    static constexpr std::string_view kTypeName = "FailureProbe";
    int failures = 0;
    void levelFailedFuntion() { ++failures; }
    static void reflect(TypeBuilder<FailureProbe>& b) {
        b.op("levelFailedFuntion", &FailureProbe::levelFailedFuntion);
    }
};
// This program's own component types, registered while it starts.
inline const bool kFailureProbeRegistered = eng::registerTypes<FailureProbe>();

class MissionWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        e.makeCurrent();
        Time::setTimeScale(1);
        Log::setConsole(false);
        store = PrefStore::inMemory();
        setPrefs(store.get());
        probe = &e.createObject("_GameController").AddComponent<FailureProbe>();
    }
    // The global preferences hold a bare pointer to the store this fixture owns, so it is cleared
    // here, before the member is destroyed.
    void TearDown() override { setPrefs(nullptr); }

    void mission(int mode, int level) {
        // The level is reached in two steps: the name of the key is stored, and the level under
        // that key. mission(2, 0) stores "Mode2CurrentLevel" as the unlock string and 0 under
        // Mode2CurrentLevel. A mode other than 1 or 2 takes the third key.
        const char* key = mode == 1   ? "Mode1CurrentLevel"
                          : mode == 2 ? "Mode2CurrentLevel"
                                      : "Mode3CurrentLevel";
        prefs().setInt("battlemode", mode);
        prefs().setString("UnlockCurrentLevelString", key);
        prefs().setInt(key, level);
    }
    game::Health& player(Vec3 at = {}) {
        auto& p = e.createObject("Player");
        p.tag = "Player";
        p.transform().setPosition(at);
        p.AddComponent<physics::CapsuleCollider>([](physics::CapsuleCollider& c) {
            c.radius = 0.6f;
            c.height = 2.f;
            c.center = {0, 1, 0};
        });
        // A child of the player, so a gun's target moves when a test moves the player. With the
        // player at y 8 it is at y 9.7.
        auto& aim = e.createObject("AimPoint", &p.transform());
        aim.transform().setLocalPosition({0, 1.7f, 0});
        playerAim = &aim;
        return p.AddComponent<game::Health>();
    }
    void registerBullet() {
        e.resources().add("TestBullet", [this](Engine& en) -> GameObject& {
            ++bulletsBuilt;
            auto& b = en.createObject("EnemyBullet");
            b.AddComponent<game::BulletFly>();
            return b;
        });
    }
    game::AIShoot& gun(Vec3 at, GameObject* target, float range = 200) {
        // Registered on the first gun only; later guns load the same template, so bulletsBuilt is
        // the total over all guns.
        if (!e.resources().contains("TestBullet")) registerBullet();
        auto& g = e.createObject("Enemy");
        g.tag = "Enemy";
        g.transform().setPosition(at);
        if (target) g.transform().lookAt(target->transform().position());
        auto& sp = e.createObject("ShootPoint", &g.transform());
        sp.transform().setLocalPosition({0, 0, 0.8f});
        return g.AddComponent<game::AIShoot>([&](game::AIShoot& s) {
            s.shootPower = 1.5f;
            s.shootFreq = 0.5f;
            s.RotateSpeed = 3;
            s.range = range;
            s.bulletTemplate = e.resources().load("TestBullet");
            s.shootPoint = &sp;
            s.target = target;
        });
    }
    GameObject& wall(Vec3 at, Vec3 size) {
        auto& w = e.createObject("Wall");
        w.transform().setPosition(at);
        w.AddComponent<physics::BoxCollider>([&](physics::BoxCollider& b) { b.size = size; });
        return w;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.step(1.f / 60.f);
    }
    // Rounds to the nearest whole frame, because a product such as 2.8 * 60 may land just under
    // 168 and the cast alone would drop a frame.
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    Engine e;
    std::unique_ptr<PrefStore> store;
    FailureProbe* probe = nullptr;
    GameObject* playerAim = nullptr;
    int bulletsBuilt = 0;  // instances of the test bullet built so far
};

}  // namespace enemies_test
