#pragma once
// The ad manager's scene object: AllAdsSettings with the SDK start and app-open controller
// (AdSdkController) and the adaptive banner (AdaptiveBannerAD) beside it, their unit and placement
// ids filled from the configuration. It survives every scene load.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {

inline constexpr const char* kAdManagerObjectName = "AllAdsSettings";

// Creates the ad manager's object unless one exists; returns the object that holds the manager.
// Also installs the engine's ad bridge.
eng::GameObject& createAdManager(eng::Engine& e);

// Points the engine's ad bridge (frontend/AdsBridge.h) at the ad manager and the adaptive banner
// alive at each call, unless another bridge is installed there.
void installAdManagerBridge(eng::Engine& e);

}  // namespace game
