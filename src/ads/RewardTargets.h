#pragma once
// Where a granted rewarded video pays out. The main menu and the mission controller register their
// reward callbacks here when they are created; the ad manager pays through them without knowing
// their types. A target that registered nothing is still found by its type and operation name in
// the loaded scene (the main menu's "MenuController", the mission's "GameController").
#include <functional>

namespace eng {
class Component;
class Engine;
}  // namespace eng

namespace game {

enum class RewardTarget {
    MainMenuCoins,     // MenuController.updateCoinsFromWatchingAD
    MissionBonus,      // GameController.callbackcoins
    LevelFailedBonus,  // GameController.callbackFreecoins
    SkipLevel,         // GameController.SkipThisLevel
};

// The callback reads as absent once its owner is destroyed or inactive. A later registration of the
// same target wins.
void registerRewardTarget(eng::Component& owner, RewardTarget target, std::function<void()> pay);
void unregisterRewardTargets(const eng::Component& owner);

// Pays on the main thread through the target's callback; false when the scene has no such target.
bool payRewardTarget(eng::Engine& e, RewardTarget target);

}  // namespace game
