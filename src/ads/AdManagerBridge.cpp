// The front end's and the mission's way into the ad manager (frontend/AdsBridge.h), served by the
// surviving AllAdsSettings and AdaptiveBannerAD. Every call goes to the instance alive at the time
// of the call; without one it does nothing, as a missing ad manager means no ads.
#include "ads/AdManager.h"
#include "ads/AdaptiveBannerAD.h"
#include "ads/AllAdsSettings.h"
#include "frontend/AdsBridge.h"
#include "platform/core/Engine.h"  // Ref<T>::get, which the instance lookups use

namespace game {
namespace {

template <class F>
void withManager(F&& f) {
    if (AllAdsSettings* a = AllAdsSettings::Instance.get()) f(*a);
}

template <class F>
void withAdaptive(F&& f) {
    if (AdaptiveBannerAD* b = AdaptiveBannerAD::instance.get()) f(*b);
}

class AdManagerBridge final : public AdsBridge {
  public:
    void initMainMenuADs() override {
        withManager([](auto& a) { a.initMainMenuADs(); });
    }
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
    void ShowAdaptiveBannerAd() override {
        withAdaptive([](auto& b) { b.ShowAdaptiveBannerAd(); });
    }
    void HideAdaptiveBannerAd() override {
        withAdaptive([](auto& b) { b.HideAdaptiveBannerAd(); });
    }
    void ShowInterstitialSplashAd() override {
        withManager([](auto& a) { a.ShowInterstitialSplashAd(); });
    }
    void ShowPrimaryInterstitialSecondaryAd() override {
        withManager([](auto& a) { a.ShowPrimaryInterstitialSecondaryAd(); });
    }
    void ShowInterstitialAd2() override {
        withManager([](auto& a) { a.ShowInterstitialAd2(); });
    }
    void ShowSecondaryRewardedVideo() override {
        withManager([](auto& a) { a.ShowSecondaryRewardedVideo(); });
    }
    void LogEvent(std::string_view name) override {
        withManager([=](auto& a) { a.LogEvent(std::string(name)); });
    }
    bool interstitialOnceShown() const override { return AllAdsSettings::isInterstitalonceShown; }
    void setInterstitialOnceShown(bool on) override { AllAdsSettings::isInterstitalonceShown = on; }
};

}  // namespace

void installAdManagerBridge(eng::Engine& e) {
    // A bridge someone else installed (a test's recorder, a tool) is left in place.
    if (!hasAds(e)) installAds<AdManagerBridge>(e);
}

}  // namespace game
