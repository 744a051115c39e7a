#pragma once
// The front end's way into the ad manager and the analytics events. The menus call these at the
// moments they own; whether an ad is shown or an event sent is the ad manager's decision. Until an
// ad manager is installed every call does nothing, so the menus run without one.
#include <string>
#include <string_view>

namespace game {

class AdsBridge {
  public:
    virtual ~AdsBridge() = default;

    virtual void initMainMenuADs() {}
    // Positions are the primary network's (3 is the top-right corner).
    virtual void showBanner(int /*position*/) {}
    virtual void hideBanner() {}
    virtual void showRectBanner(int /*position*/) {}
    virtual void hideRectBanner() {}
    virtual void showAdaptiveBanner() {}
    // Primary interstitial behind the internet and memory gates.
    virtual void showInterstitialSplash() {}
    // Primary interstitial, else the secondary network's interstitial video.
    virtual void showPrimaryInterstitialSecondary() {}
    // Primary interstitial behind the internet gate only.
    virtual void showInterstitial2() {}
    // Primary rewarded ad, else the secondary network's rewarded video.
    virtual void showSecondaryRewardedVideo() {}
    virtual void logEvent(std::string_view /*name*/) {}

    // The once-per-run flag of the main menu's interstitial. It belongs to the ad manager's class
    // and is never reset during a run; this default keeps it here.
    virtual bool interstitialOnceShown() const { return onceShown_; }
    virtual void setInterstitialOnceShown(bool on) { onceShown_ = on; }

  private:
    static inline bool onceShown_ = false;
};

// The installed bridge, or the one that does nothing.
AdsBridge& ads();
// Installs a bridge (the caller keeps it alive); nullptr restores the one that does nothing.
void setAds(AdsBridge* bridge);

}  // namespace game
