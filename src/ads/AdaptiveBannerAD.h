#pragma once
// One full-width adaptive banner of the primary network, kept loaded and hidden until a screen
// shows it. A new banner is requested only after the banner's full-screen page closes, with the
// other unit id; without internet at request time the component stays without a banner.
//
// Threads: the banner's events arrive on the network's thread, where only the log lines are
// written; the loaded flag and the re-request run on the main thread through the dispatcher.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/sdk_layer.h"

namespace game {

class AdaptiveBannerAD : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "AdaptiveBannerAD";

    ~AdaptiveBannerAD() override;

    static inline eng::Ref<AdaptiveBannerAD> instance{};

    std::vector<std::string> _AdaptiveAdUnit;  // scene: two unit ids
    std::unique_ptr<eng::sdk::BannerView> bannerView;
    int _AdPosition = static_cast<int>(eng::sdk::AdPosition::Bottom);  // scene
    bool isBannerAdLoaded = false;
    int32_t _AdaptiveAdCount = 0;
    bool isTestAds = false;

    void ShowAdaptiveBannerAd();
    void HideAdaptiveBannerAd();
    void HideAdaptiveBannerAdnew();

    // The banner's events (sender, event arguments), on the network's thread.
    void HandleAdLoaded(const eng::sdk::BannerView& sender);
    void HandleAdFailedToLoad(const eng::sdk::BannerView& sender, const eng::sdk::AdError& error);
    void HandleAdOpening(const eng::sdk::BannerView& sender);
    void HandleAdClosed(const eng::sdk::BannerView& sender);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void reflect(eng::TypeBuilder<AdaptiveBannerAD>& b);

  private:
    eng::Routine StartAfterDelay();
    void RequestBanner();
    void release();

    eng::sdk::SdkLayer* sdk_ = nullptr;
    eng::Ref<AdaptiveBannerAD> self_{};
    bool released_ = false;
};

}  // namespace game
