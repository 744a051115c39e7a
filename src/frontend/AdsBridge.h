#pragma once
// The game's way into the ad manager and the analytics events, for the menus and the mission. They
// call it at the moments they own; whether an ad is shown or an event sent is the ad manager's
// decision. Each engine holds its own bridge: the ad manager installs one when it is created (a test
// may install a recorder first), and until then every call does nothing, so the menus and the
// mission run without an ad manager.
#include <memory>
#include <string_view>
#include <utility>

namespace eng {
class Component;
class Engine;
}  // namespace eng

namespace game {

// The ad position the menus and the mission pass: the primary network's top-right corner.
inline constexpr int kAdTopRight = 3;

// Named as the ad manager's operations that serve them.
class AdsBridge {
  public:
    virtual ~AdsBridge() = default;

    virtual void initMainMenuADs() = 0;
    virtual void ShowBannerAd(int position) = 0;
    virtual void HideBannerAd() = 0;
    // Hides the banner and requests the next one, for the mission's start.
    virtual void HideBannerAdGameplay() = 0;
    virtual void ShowRectBannerAd(int position) = 0;
    virtual void HideRectBannerAd() = 0;
    virtual void HideRectBannerAdGameplay() = 0;
    virtual void ShowAdaptiveBannerAd() = 0;
    virtual void HideAdaptiveBannerAd() = 0;
    // Primary interstitial behind the internet and memory gates.
    virtual void ShowInterstitialSplashAd() = 0;
    // Primary interstitial, else the secondary network's interstitial video.
    virtual void ShowPrimaryInterstitialSecondaryAd() = 0;
    // Primary interstitial behind the internet gate only.
    virtual void ShowInterstitialAd2() = 0;
    // Primary rewarded ad, else the secondary network's rewarded video.
    virtual void ShowSecondaryRewardedVideo() = 0;
    virtual void LogEvent(std::string_view name) = 0;

    // The main menu's once-per-run interstitial flag, which belongs to the ad manager.
    virtual bool interstitialOnceShown() const = 0;
    virtual void setInterstitialOnceShown(bool on) = 0;
};

// The bridge installed in this engine, or one that does nothing.
AdsBridge& ads(const eng::Engine& e);
// The bridge of the engine the component lives in.
AdsBridge& ads(const eng::Component& c);
bool hasAds(const eng::Engine& e);

// Installs a bridge in this engine, which keeps it until another replaces it or the engine goes;
// nullptr goes back to the one that does nothing.
void installAds(eng::Engine& e, std::unique_ptr<AdsBridge> bridge);
template <class T, class... Args>
T& installAds(eng::Engine& e, Args&&... args) {
    auto bridge = std::make_unique<T>(std::forward<Args>(args)...);
    T& installed = *bridge;
    installAds(e, std::move(bridge));
    return installed;
}

}  // namespace game
