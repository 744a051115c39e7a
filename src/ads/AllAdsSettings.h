#pragma once
// The ad manager: the one surviving component that owns the primary network's standard banner,
// medium rectangle, interstitial and rewarded ad, and the secondary network's interstitial and
// rewarded video placements behind them. It gates every show on internet and memory, rotates the
// unit ids, pays granted rewards through the reward targets and sends the analytics events.
//
// Threads: the networks report on their own threads. There the handlers only write their log lines
// and the two banner loaded flags (atomics); every other effect is queued on the primary network's
// main-thread dispatcher, which the engine drains once per frame, so rewards are paid on the main
// thread. The public operations are called on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/sdk_layer.h"

namespace game {

class AllAdsSettings : public eng::Component,
                       public eng::sdk::SecondaryInitListener,
                       public eng::sdk::SecondaryLoadListener,
                       public eng::sdk::SecondaryShowListener {
  public:
    static constexpr std::string_view kTypeName = "AllAdsSettings";

    AllAdsSettings() = default;
    ~AllAdsSettings() override;

    // The secondary network's placements have loaded and may be shown.
    bool interstitialSecondaryBool = false;
    bool rewardedSecondaryBool = false;
    // Debug lines of the ads and analytics code; test ads. Both set on creation from the build.
    bool isShowLogs = false;
    bool isTestAds = false;
    // The analytics dependency check's result (written on the analytics service's thread).
    std::atomic<eng::sdk::DependencyStatus> dependencyStatus{eng::sdk::DependencyStatus::UnavailableOther};

    std::unique_ptr<eng::sdk::BannerView> bannerView;
    std::unique_ptr<eng::sdk::BannerView> bannerViewRect;
    std::unique_ptr<eng::sdk::InterstitialAd> interstitial;
    std::unique_ptr<eng::sdk::RewardedAd> rewardedAd;

    // Scene values: two unit ids per format (a list of one stays on it), positions, secondary ids.
    std::vector<std::string> BannerAdUnitId;
    std::vector<std::string> RectBannerAdUnitId;
    std::vector<std::string> interstitialAdUnitId;
    std::vector<std::string> rewardedAdUnitId;
    int bannerAdPosition = static_cast<int>(eng::sdk::AdPosition::TopRight);
    int rectBannerAdPosition = static_cast<int>(eng::sdk::AdPosition::TopRight);

    // Set by *loaded*, cleared by *failed to load*, on the network's thread; a new request leaves
    // them as the previous banner left them.
    std::atomic<bool> isBannerAdLoaded{false};
    std::atomic<bool> isRectBannerAdLoaded{false};

    std::string secondaryId;
    std::string VIDEO_PLACEMENT;
    std::string REWARDED_VIDEO_PLACEMENT;

    // Indices into the unit-id lists for the next request, 0 or 1.
    int32_t _interstitialCount = 0;
    int32_t _bannerCount = 0;
    int32_t _rectAdCount = 0;
    int32_t _rewardedAdCount = 0;

    // Class-wide state of one run of the app.
    static inline eng::Ref<AllAdsSettings> Instance{};
    static inline bool mainMenuAdsInitOnce = false;
    static inline bool gamePlayAdsInitOnce = false;
    static inline bool isInterstitalonceShown = false;  // the main menu's, never set here
    // An interstitial or rewarded ad of this manager opened since the last such request; the
    // app-open ads stay away meanwhile.
    static inline bool _AdShownCheckForAppOpen = false;

    // The surviving instance's isShowLogs, readable on any thread.
    static bool showLogs() { return showLogs_.load(); }
    // Back to the state of a fresh run (each test is one).
    static void resetClassState();

    void initMainMenuADs();
    void InitGamePlayStartADs();
    void RequestBannerAd(int bannerAdPositionLocal);
    void ShowBannerAd(int RectPosition);
    void HideBannerAd();
    void HideBannerAdGameplay();
    void RequestRectBannerAd(int bannerAdPositionLocal);
    void ShowRectBannerAd(int RectPosition);
    void HideRectBannerAd();
    void HideRectBannerAdGameplay();
    void ShowInterstitialAd2();
    void ShowInterstitialSplashAd();
    void ShowSecondaryThanInterstitialAd();
    void ShowPrimaryInterstitialSecondaryAd();
    void ShowRewardedAdPrimary();
    void ShowSecondaryRewardedVideo();
    void GrantReward();
    void LogEvent(std::string name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Secondary network listener (its thread).
    void onInitializationComplete() override;
    void onInitializationFailed(eng::sdk::SecondaryInitError error, const std::string& message) override;
    void onAdLoaded(const std::string& placementId) override;
    void onAdFailedToLoad(const std::string& placementId, eng::sdk::SecondaryLoadError error,
                          const std::string& message) override;
    void onShowFailure(const std::string& placementId, eng::sdk::SecondaryShowError error,
                       const std::string& message) override;
    void onShowStart(const std::string& placementId) override;
    void onShowClick(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId, eng::sdk::SecondaryCompletion state) override;

    static void reflect(eng::TypeBuilder<AllAdsSettings>& b);

  private:
    eng::Routine InitPrimarySDK();
    eng::Routine PrimaryADsInit();
    void RequestInterstitialAd2();
    void RequestRewardedAd();
    void AnalyticsInitilization();
    // Runs fn on the main thread at the next drain, if this component still exists then.
    void onMainThread(std::function<void(AllAdsSettings&)> fn);
    void markSecondaryReady(const std::string& placementId);
    // Drops every ad and listener, waiting for a handler being delivered, so none runs afterwards.
    void release();

    eng::sdk::SdkLayer* sdk_ = nullptr;
    eng::Ref<AllAdsSettings> self_{};
    // Rewarded ads are replaced, not destroyed, by the next request.
    std::vector<std::unique_ptr<eng::sdk::RewardedAd>> earlierRewarded_;
    bool released_ = false;
    static inline std::atomic<bool> showLogs_{false};
};

}  // namespace game
