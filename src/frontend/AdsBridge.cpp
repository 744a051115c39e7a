/*
 * Keeps one ad bridge per engine in a service and hands callers a reference they can use without a
 * null check. Lookups only search for the service, while installing goes through the call that
 * yields one to fill.
 */
#include "frontend/AdsBridge.h"

#include "platform/core/Engine.h"

namespace game {
namespace {

// An operation added to AdsBridge as pure virtual needs an empty override here too, or the
// fallback object no longer compiles.
class NoAds final : public AdsBridge {
  public:
    void initMainMenuADs() override {}
    void ShowBannerAd(int) override {}
    void HideBannerAd() override {}
    void HideBannerAdGameplay() override {}
    void ShowRectBannerAd(int) override {}
    void HideRectBannerAd() override {}
    void HideRectBannerAdGameplay() override {}
    void ShowAdaptiveBannerAd() override {}
    void HideAdaptiveBannerAd() override {}
    void ShowInterstitialSplashAd() override {}
    void ShowPrimaryInterstitialSecondaryAd() override {}
    void ShowInterstitialAd2() override {}
    void ShowSecondaryRewardedVideo() override {}
    void LogEvent(std::string_view) override {}
    // Without an ad manager no interstitial shows, so there is nothing to remember.
    bool interstitialOnceShown() const override { return false; }
    void setInterstitialOnceShown(bool) override {}
};

// The engine's installed bridge; destroyed with the engine, after its components.
struct AdsSeat {
    explicit AdsSeat(eng::Engine&) {}
    std::unique_ptr<AdsBridge> bridge;
};

}  // namespace

AdsBridge& ads(const eng::Engine& e) {
    // One fallback serves all engines, which works because it holds no state.
    static NoAds none;
    const AdsSeat* seat = e.findService<AdsSeat>();
    // The seat can exist with an empty bridge after nullptr was installed, so both are tested.
    return seat && seat->bridge ? *seat->bridge : none;
}

AdsBridge& ads(const eng::Component& c) {
    return ads(c.gameObject().engine());
}

bool hasAds(const eng::Engine& e) {
    const AdsSeat* seat = e.findService<AdsSeat>();
    return seat && seat->bridge;
}

void installAds(eng::Engine& e, std::unique_ptr<AdsBridge> bridge) {
    // The assignment destroys the previous bridge, so a reference obtained from ads() must not be
    // kept across an install.
    e.service<AdsSeat>().bridge = std::move(bridge);
}

}  // namespace game
