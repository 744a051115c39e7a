#pragma once
// A sniper rig in a bare scene: the ten touch areas, a main camera under the player object, a
// weapon model, and the save with a chosen mode and level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/tween/Tween.h"
#include "player/AimSensitivity.h"
#include "player/FirstPersonExample.h"
#include "player/ScopeState.h"
#include "support/EngineFixture.h"

namespace aimtest {

constexpr float kDt = 1.f / 60.f;

class AimFixture : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        eng::setPrefs(store.get());
        eng::input::InputState::of(e).setScreenSize({1000, 500});
        eng::touchpad::create(e, "TouchPad", eng::touchpad::gridLayout());
        game::player::bindTouchSensitivity(nullptr);
        game::player::setTouchSensitivityValue(1);
        game::player::bindScope({});
        auto batch = e.batch();
        player = &e.createObject("Player");
        camera = &e.createObject("Main Camera", &player->transform());
        camera->tag = "MainCamera";
        weapon = &e.createObject("Weapon", &camera->transform());
        aim = &player->AddComponent<game::FirstPersonExample>(
            [&](game::FirstPersonExample& f) { f.weaponForRotation = weapon; });
    }
    void TearDown() override {
        game::player::bindScope({});
        eng::touchpad::setSensitivitySource(nullptr);
        eng::setPrefs(nullptr);
    }
    // Mode and level as the mode panel and the level list leave them.
    void setLevel(int mode, int level) {
        store->setInt("battlemode", mode);
        std::string key = "Mode" + std::to_string(mode) + "CurrentLevel";
        store->setString("UnlockCurrentLevelString", key);
        store->setInt(key, level);
    }
    // One frame with a drag of (dx, dy) pixels on an area.
    void drag(float dx, float dy, const char* pad = "Touchpad1") {
        eng::touchpad::drag(pad, dx, dy);
        frame();
    }
    // Degrees of view per pixel of drag at sensitivity 1: 2/100 × 12.
    static constexpr float kDegPerPx = 0.24f;

    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::inMemory();
    eng::GameObject* player = nullptr;
    eng::GameObject* camera = nullptr;
    eng::GameObject* weapon = nullptr;
    game::FirstPersonExample* aim = nullptr;
};

}  // namespace aimtest
