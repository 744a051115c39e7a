// The SDK layer as the engine holds it: both ad networks (sharing one stack of open full-screen
// ads), the primary network's main-thread dispatcher, the analytics service and the consent
// service, built from the configuration, with one observer for the scenario trace.
//
// The engine drains dispatcher() once per frame on the main thread. Headless runs use the manual
// clock and call advanceTo(unscaled seconds) at the start of each frame: the services then deliver,
// in a fixed order (primary, secondary, analytics, consent), everything due by then before the
// frame goes on, so a run is reproducible. In a window the services run on the real clock and
// advanceTo() does nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/config.h"
#include "platform/os/device.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/full_screen.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/observer.h"
#include "platform/sdk/primary_network.h"
#include "platform/sdk/secondary_network.h"

namespace eng::sdk {

struct SdkOptions {
    ClockMode clock = ClockMode::Real;
    // Where the event store lives ("analytics.db" in it). Empty: events are kept in memory only.
    std::filesystem::path dataDir{};
    WallClock wallClock{};  // optional
    ScreenMetrics screen{};
};

class SdkLayer {
  public:
    static constexpr const char* kAnalyticsFile = "analytics.db";

    // The device must outlive the layer.
    SdkLayer(const os::Config& config, os::Device& device, SdkOptions options = {});
    ~SdkLayer();  // stops every service thread; pending callbacks are dropped
    SdkLayer(const SdkLayer&) = delete;
    SdkLayer& operator=(const SdkLayer&) = delete;

    PrimaryNetwork& primary() { return *primary_; }
    SecondaryNetwork& secondary() { return *secondary_; }
    AnalyticsService& analytics() { return *analytics_; }
    ConsentService& consent() { return *consent_; }
    MainThreadDispatcher& dispatcher() { return primary_->dispatcher(); }
    os::Device& device() { return device_; }
    const os::Config& config() const { return config_; }

    // The trace observer (see observer.h for the threads it is called on).
    void setAdObserver(ObserverHub::AdObserver observer);
    void setEventObserver(ObserverHub::EventObserver observer);

    void advanceTo(double t);
    void waitIdle();

    // The player closes the full-screen ad on top (either network); false when none is open.
    // Skipped: closed before its video ended, so a rewarded ad pays nothing.
    bool closeFullScreenAd(CloseKind kind = CloseKind::Finished);
    std::optional<FullScreenAdInfo> showingFullScreenAd() const;
    std::vector<VisibleBanner> visibleBanners() const;
    // Changes whenever visibleBanners() or showingFullScreenAd() may have changed, so that a frame
    // can tell it has nothing new to copy.
    std::uint64_t adsOnScreenStamp() const;
    void notifyAppState(AppState state);

    // Scenario steps. {"primary": {...}, "secondary": {...}}; keys left out stay as they are.
    // Returns the problems (empty when the whole step applied).
    std::vector<std::string> applyAdsStep(const nlohmann::json& step);
    std::vector<std::string> applyDeviceStep(const nlohmann::json& step);

  private:
    os::Config config_;
    os::Device& device_;
    std::shared_ptr<ObserverHub> observer_;
    std::shared_ptr<FullScreenStack> fullScreen_;
    std::unique_ptr<PrimaryNetwork> primary_;
    std::unique_ptr<SecondaryNetwork> secondary_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<ConsentService> consent_;
};

}  // namespace eng::sdk
