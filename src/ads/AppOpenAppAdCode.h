#pragma once
// A self-contained app-open ad: loads one ad 2 s after it starts, shows it when the app comes back
// to the foreground while the ad is less than four hours old, and mutes the game's audio while the
// app is in the background. Devices with 1000 MB or less do none of this.
//
// Threads: the load result and the ad's events arrive on the network's thread; the load result's
// field writes happen there (under a lock); showing, clearing and the audio changes are queued on
// the main-thread dispatcher.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/os/test_ids.h"
#include "platform/sdk/sdk_layer.h"

namespace eng {
class PlatformServices;
}

namespace game {

class AppOpenAppAdCode : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "AppOpenAppAdCode";
    using Clock = std::chrono::system_clock;

    ~AppOpenAppAdCode() override;

    std::string AD_UNIT_ID{eng::os::test_ids::kAppOpen};  // configuration
    bool isShowingAd = false;

    static inline eng::Ref<AppOpenAppAdCode> instance{};

    void LoadAd();
    void ShowAdIfAvailable();
    bool IsAdAvailable() const;
    bool holdsAd() const;
    Clock::time_point loadTime() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void reflect(eng::TypeBuilder<AppOpenAppAdCode>& b);

  private:
    eng::Routine StartAfterDelay();
    void OnAppStateChanged(eng::sdk::AppState state);
    void release();
    std::unique_ptr<eng::sdk::AppOpenAd> takeAd();

    eng::sdk::SdkLayer* sdk_ = nullptr;
    eng::PlatformServices* services_ = nullptr;
    eng::Ref<AppOpenAppAdCode> self_{};
    mutable std::mutex m_;  // ad_ and loadTime_ are written on the network's thread
    std::unique_ptr<eng::sdk::AppOpenAd> ad_;
    Clock::time_point loadTime_{};
    bool released_ = false;
};

}  // namespace game
