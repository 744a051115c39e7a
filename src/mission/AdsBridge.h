#pragma once
// The mission's calls into the ad manager, the adaptive banner and analytics. The ad manager
// installs an implementation while it exists; without one every call does nothing, as a missing
// ad manager or banner means nothing is shown or sent.
#include <string>
#include <string_view>

namespace game::adsbridge {

// Implemented by the ad manager (and its adaptive banner and analytics).
class AdsBridge {
  public:
    virtual ~AdsBridge() = default;
    virtual void ShowBannerAd(int position) = 0;
    virtual void HideBannerAd() = 0;
    virtual void HideBannerAdGameplay() = 0;
    virtual void ShowRectBannerAd(int position) = 0;
    virtual void HideRectBannerAd() = 0;
    virtual void HideRectBannerAdGameplay() = 0;
    virtual void ShowPrimaryInterstitialSecondaryAd() = 0;
    virtual void ShowSecondaryRewardedVideo() = 0;
    virtual void ShowAdaptiveBannerAd() = 0;
    virtual void HideAdaptiveBannerAd() = 0;
    virtual void LogEvent(std::string_view name) = 0;
};

// The installed implementation, or nullptr. The caller keeps ownership and uninstalls it (nullptr)
// before it goes away.
void install(AdsBridge* bridge);
AdsBridge* installed();

// Ad position the mission passes: top right.
inline constexpr int kTopRight = 3;

void ShowBannerAd(int position);
void HideBannerAd();
void HideBannerAdGameplay();
void ShowRectBannerAd(int position);
void HideRectBannerAd();
void HideRectBannerAdGameplay();
void ShowPrimaryInterstitialSecondaryAd();
void ShowSecondaryRewardedVideo();
void ShowAdaptiveBannerAd();
void HideAdaptiveBannerAd();
void LogEvent(std::string_view name);

}  // namespace game::adsbridge
