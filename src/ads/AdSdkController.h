#pragma once
// Starts the primary network's SDK (request configuration, then initialisation), keeps one app-open
// ad loaded for up to four hours and shows it when the app comes back to the foreground, unless an
// interstitial or rewarded ad of the ad manager is on screen. Successive app-open ads alternate
// between two unit ids, switching at each close.
//
// Threads: the load result and the app-state notification arrive on the network's thread; the load
// result's field writes happen there (under a lock), the show and the reload are queued on the
// main-thread dispatcher.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/sdk_layer.h"

namespace eng {
class PlatformServices;
}

namespace game {

// Listeners set up by the scene, called on the network's thread when the ad opens or closes.
class AdEventList {
  public:
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    void Invoke();

  private:
    std::mutex m_;
    std::vector<std::function<void()>> listeners_;
};

class AdSdkController : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "AdSdkController";
    using Clock = std::chrono::system_clock;

    ~AdSdkController() override;

    std::vector<std::string> _appOpenAdUnit;  // scene: two unit ids
    int32_t _appopenAdCount = 0;
    bool isTestAds = false;
    const std::chrono::hours APPOPEN_TIMEOUT{4};
    AdEventList OnAdOpeningEvent;
    AdEventList OnAdClosedEvent;
    // The configured test device and request keyword (scene values from configuration).
    std::string testDeviceId;
    std::string requestKeyword;

    static inline eng::Ref<AdSdkController> instance{};

    void RequestAndLoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void OnAppStateChanged(eng::sdk::AppState state);
    void DestroyAppOpenAd();
    void ShowAppOpenAd();
    void LoadConsentScene();

    // The held ad's expiry; Clock::time_point{} when none was loaded.
    Clock::time_point appOpenExpireTime() const;
    bool holdsAppOpenAd() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void reflect(eng::TypeBuilder<AdSdkController>& b);

  private:
    void release();
    std::unique_ptr<eng::sdk::AppOpenAd> takeAd();

    eng::sdk::SdkLayer* sdk_ = nullptr;
    eng::PlatformServices* services_ = nullptr;
    eng::Ref<AdSdkController> self_{};
    mutable std::mutex m_;  // appOpenAd_ and expireTime_ are written on the network's thread
    std::unique_ptr<eng::sdk::AppOpenAd> appOpenAd_;
    Clock::time_point expireTime_{};
    bool released_ = false;
};

}  // namespace game
