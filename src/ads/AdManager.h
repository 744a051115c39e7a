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
inline constexpr const char* kAppOpenAdObjectName = "AppOpenAppAdCode";

// Creates the ad manager's object unless one exists; returns the object that holds the manager.
// Also installs the engine's ad bridge.
eng::GameObject& createAdManager(eng::Engine& e);

// The self-contained app-open ad, on an object of its own kept across loads (made once): an
// app-open ad for the whole run, and the game muted while the app is in the background. Its unit is
// the configuration's first app-open id (the test id in development builds).
eng::GameObject& createAppOpenAd(eng::Engine& e);

// Points the engine's ad bridge (frontend/AdsBridge.h) at the ad manager and the adaptive banner
// alive at each call, unless another bridge is installed there.
void installAdManagerBridge(eng::Engine& e);

}  // namespace game
