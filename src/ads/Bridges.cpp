// The front end's and the mission's ways into the ad manager (their AdsBridge seams), served by
// the surviving AllAdsSettings and AdaptiveBannerAD. Every call goes to the instance alive at the
// time of the call; without one it does nothing, as a missing ad manager means no ads.
#include <typeinfo>

#include "ads/AdManager.h"
#include "ads/AdaptiveBannerAD.h"
#include "ads/AllAdsSettings.h"
#include "platform/core/Engine.h"  // Ref<T>::get, which the instance lookups use

#if __has_include("frontend/AdsBridge.h")
#include "frontend/AdsBridge.h"
// Defined only when the front end's header is present, so this code also builds without that
// module; the adapter class and its installation depend on the same macro.
#define SNIPER_FRONTEND_ADS 1
#endif
#if __has_include("mission/AdsBridge.h")
#include "mission/AdsBridge.h"
#define SNIPER_MISSION_ADS 1
#endif

namespace game {
namespace {

// Looks the manager up afresh on each call and keeps no pointer, so a replaced or destroyed
// instance is never reached through a stale one. The callable runs before this returns, which lets
// the lambdas below capture their arguments by plain copy.
template <class F>
void withManager(F&& f) {
    if (AllAdsSettings* a = AllAdsSettings::Instance.get()) f(*a);
}

// Same lookup for the adaptive banner, which is a separate component: it can be missing while the
// manager is present, and the reverse.
template <class F>
void withAdaptive(F&& f) {
    if (AdaptiveBannerAD* b = AdaptiveBannerAD::instance.get()) f(*b);
}

#ifdef SNIPER_FRONTEND_ADS
// Holds no state of its own; each override forwards to whichever component is alive.
class FrontEndAds final : public AdsBridge {
  public:
    void initMainMenuADs() override {
        withManager([](auto& a) { a.initMainMenuADs(); });
    }
    void showBanner(int position) override {
        withManager([=](auto& a) { a.ShowBannerAd(position); });
    }
    void hideBanner() override {
        withManager([](auto& a) { a.HideBannerAd(); });
    }
    void showRectBanner(int position) override {
        withManager([=](auto& a) { a.ShowRectBannerAd(position); });
    }
    void hideRectBanner() override {
        withManager([](auto& a) { a.HideRectBannerAd(); });
    }
    void showAdaptiveBanner() override {
        withAdaptive([](auto& b) { b.ShowAdaptiveBannerAd(); });
    }
    void showInterstitialSplash() override {
        withManager([](auto& a) { a.ShowInterstitialSplashAd(); });
    }
    void showPrimaryInterstitialSecondary() override {
        withManager([](auto& a) { a.ShowPrimaryInterstitialSecondaryAd(); });
    }
    void showInterstitial2() override {
        withManager([](auto& a) { a.ShowInterstitialAd2(); });
    }
    void showSecondaryRewardedVideo() override {
        withManager([](auto& a) { a.ShowSecondaryRewardedVideo(); });
    }
    void logEvent(std::string_view name) override {
        // LogEvent takes an owning string, so the view is copied while the caller's text is still
        // valid.
        withManager([=](auto& a) { a.LogEvent(std::string(name)); });
    }
    // This flag is a static member, so it is read and written without an instance and keeps its
    // value while no manager exists.
    bool interstitialOnceShown() const override { return AllAdsSettings::isInterstitalonceShown; }
    void setInterstitialOnceShown(bool on) override { AllAdsSettings::isInterstitalonceShown = on; }
};
#endif

#ifdef SNIPER_MISSION_ADS
// The mission's counterpart, built on the AdsBridge of the adsbridge namespace. Unlike the front
// end's adapter it also forwards the gameplay variants of hiding a banner and the hiding of the
// adaptive banner.
class MissionAds final : public adsbridge::AdsBridge {
  public:
    void ShowBannerAd(int position) override {
        withManager([=](auto& a) { a.ShowBannerAd(position); });
    }
    void HideBannerAd() override {
        withManager([](auto& a) { a.HideBannerAd(); });
    }
    void HideBannerAdGameplay() override {
        withManager([](auto& a) { a.HideBannerAdGameplay(); });
    }
    void ShowRectBannerAd(int position) override {
        withManager([=](auto& a) { a.ShowRectBannerAd(position); });
    }
    void HideRectBannerAd() override {
        withManager([](auto& a) { a.HideRectBannerAd(); });
    }
    void HideRectBannerAdGameplay() override {
        withManager([](auto& a) { a.HideRectBannerAdGameplay(); });
    }
    void ShowPrimaryInterstitialSecondaryAd() override {
        withManager([](auto& a) { a.ShowPrimaryInterstitialSecondaryAd(); });
    }
    void ShowSecondaryRewardedVideo() override {
        withManager([](auto& a) { a.ShowSecondaryRewardedVideo(); });
    }
    void ShowAdaptiveBannerAd() override {
        withAdaptive([](auto& b) { b.ShowAdaptiveBannerAd(); });
    }
    void HideAdaptiveBannerAd() override {
        withAdaptive([](auto& b) { b.HideAdaptiveBannerAd(); });
    }
    void LogEvent(std::string_view name) override {
        withManager([=](auto& a) { a.LogEvent(std::string(name)); });
    }
};
#endif

}  // namespace

// Installs each adapter only where its seam is still unclaimed, so calling this again changes
// nothing. The adapters are function statics because the seams keep pointers to them after this
// returns.
void installAdBridges() {
    // A seam someone else installed (a test's recorder, a tool) is left in place.
#ifdef SNIPER_FRONTEND_ADS
    static FrontEndAds frontEnd;
    // typeid compares the dynamic type: only a plain AdsBridge object, the do-nothing default,
    // counts as unclaimed, while any derived bridge stays.
    if (typeid(ads()) == typeid(AdsBridge)) setAds(&frontEnd);
#endif
#ifdef SNIPER_MISSION_ADS
    static MissionAds mission;
    if (!adsbridge::installed()) adsbridge::install(&mission);
#endif
}

}  // namespace game
