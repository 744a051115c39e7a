// Stand-ins for the main menu and the mission controller on the reward side: they register their
// reward callbacks as the real ones do, clear their own flag as the real ones do, and record which
// callback ran, in order, and on which thread.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "ads/RewardTargets.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace game::testing {

struct RewardLog {
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    void add(const std::string& what) {
        calls.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
};

struct MenuRewardProbe : eng::Component {
    static constexpr std::string_view kTypeName = "MenuRewardProbe";
    RewardLog* log = nullptr;
    void Awake() override {
        registerRewardTarget(*this, RewardTarget::MainMenuCoins, [this] {
            log->add("menu");
            eng::prefs().setInt("MainmenuScene", 0);
        });
    }
    void OnDestroy() override { unregisterRewardTargets(*this); }
};

struct MissionRewardProbe : eng::Component {
    static constexpr std::string_view kTypeName = "MissionRewardProbe";
    RewardLog* log = nullptr;
    void Awake() override {
        registerRewardTarget(*this, RewardTarget::MissionBonus, [this] {
            log->add("coins");
            eng::prefs().setInt("gameplaycoins", 0);
        });
        registerRewardTarget(*this, RewardTarget::LevelFailedBonus, [this] {
            log->add("free");
            eng::prefs().setInt("freecoins", 0);
        });
        registerRewardTarget(*this, RewardTarget::SkipLevel, [this] {
            log->add("skip");
            eng::prefs().setInt("gameplaySkip", 0);
        });
    }
    void OnDestroy() override { unregisterRewardTargets(*this); }
};

// A mission controller that registers nothing: it is reached by its type and operation names.
struct GameController : eng::Component {
    static constexpr std::string_view kTypeName = "GameController";
    static inline RewardLog* log = nullptr;
    void callbackcoins() {
        log->add("named coins");
        eng::prefs().setInt("gameplaycoins", 0);
    }
    void SkipThisLevel() {
        log->add("named skip");
        eng::prefs().setInt("gameplaySkip", 0);
    }
    static void reflect(eng::TypeBuilder<GameController>& b) {
        b.op("callbackcoins", &GameController::callbackcoins)
            .op("SkipThisLevel", &GameController::SkipThisLevel);
    }
};
// This program's own component types, registered while it starts.
inline const bool kMenuRewardProbeRegistered =
    eng::registerTypes<MenuRewardProbe, MissionRewardProbe, GameController>();

}  // namespace game::testing
