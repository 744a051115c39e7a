// The primary ad network: our local SDK with banner, medium-rectangle, adaptive-banner,
// interstitial, rewarded and app-open ads, request configuration, SDK initialisation, app-state
// notifications and the main-thread dispatcher.
//
// It behaves like a real mobile SDK: every load completes later on the network's own thread, with
// fill or no fill and a latency taken from its behaviour (fixed when the load is requested); ad
// events are delivered on that thread; a shown full-screen ad stays open until it is closed (the
// player's close, closeShowingAd(), or after behaviour.autoCloseSeconds when that is above 0). A
// rewarded ad reports "user earned reward" just before "closed" when the viewer watched it through
// (behaviour.reward at show time is Earned), and only "closed" otherwise.
//
// Lifetimes: destroying an ad object (destroy() or its destructor) cancels its pending events and
// waits for one being delivered, so no handler runs after that returns. Callbacks that are not tied
// to an ad object take an owner key; cancelCallbacks(owner) gives the same guarantee for them. The
// device passed in must outlive the network. Ad objects may outlive the network; they are then inert.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/config.h"
#include "platform/os/device.h"
#include "platform/sdk/ad_types.h"
#include "platform/sdk/full_screen.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/observer.h"
#include "platform/sdk/task_thread.h"

namespace eng::sdk {

namespace detail {
struct PrimaryCore;
struct AdCore;
}  // namespace detail

struct PrimaryNetworkOptions {
    ClockMode clock = ClockMode::Real;
    os::PrimaryBehaviour behaviour{};
    std::shared_ptr<ObserverHub> observer{};        // optional
    std::shared_ptr<FullScreenStack> fullScreen{};  // optional; shared with the secondary network
    WallClock wallClock{};                          // optional; the app-open load time
};

class BannerView {
  public:
    ~BannerView();  // destroy()
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void setPosition(AdPosition position);
    void destroy();

    bool isVisible() const;
    bool isDestroyed() const;
    AdPosition position() const;
    AdSize adSize() const;
    const std::string& adUnitId() const;
    float widthInPixels() const;
    float heightInPixels() const;
    std::uint64_t id() const;

    AdEvent<>& onAdLoaded();
    AdEvent<const AdError&>& onAdFailedToLoad();
    AdEvent<>& onAdOpening();  // the page behind a clicked banner opened
    AdEvent<>& onAdClosed();   // ... and closed
    AdEvent<>& onAdClicked();
    AdEvent<>& onAdImpression();
    AdEvent<const AdValue&>& onAdPaid();

  private:
    friend class PrimaryNetwork;
    explicit BannerView(std::shared_ptr<detail::AdCore> core);
    std::shared_ptr<detail::AdCore> core_;
};

// Shared shape of the interstitial and rewarded ads.
class FullScreenAd {
  public:
    virtual ~FullScreenAd();  // destroy()
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    void loadAd(const AdRequest& request);
    bool isLoaded() const;  // loaded and not yet shown
    void show();
    void destroy();
    bool isDestroyed() const;
    const std::string& adUnitId() const;
    std::uint64_t id() const;

    AdEvent<>& onAdLoaded();
    AdEvent<const AdError&>& onAdFailedToLoad();
    AdEvent<>& onAdOpening();
    AdEvent<const AdError&>& onAdFailedToShow();
    AdEvent<>& onAdClosed();
    AdEvent<>& onAdClicked();
    AdEvent<>& onAdImpression();
    AdEvent<const AdValue&>& onAdPaid();

  protected:
    explicit FullScreenAd(std::shared_ptr<detail::AdCore> core);
    std::shared_ptr<detail::AdCore> core_;
};

class InterstitialAd : public FullScreenAd {
  private:
    friend class PrimaryNetwork;
    using FullScreenAd::FullScreenAd;
};

class RewardedAd : public FullScreenAd {
  public:
    AdEvent<const Reward&>& onUserEarnedReward();

  private:
    friend class PrimaryNetwork;
    using FullScreenAd::FullScreenAd;
};

// An app-open ad, handed over loaded by PrimaryNetwork::loadAppOpenAd.
class AppOpenAd {
  public:
    ~AppOpenAd();  // destroy()
    AppOpenAd(const AppOpenAd&) = delete;
    AppOpenAd& operator=(const AppOpenAd&) = delete;

    bool canShowAd() const;  // not shown yet and not destroyed
    void show();
    void destroy();
    std::chrono::system_clock::time_point loadTime() const;
    const std::string& adUnitId() const;
    ScreenOrientation orientation() const;
    const AdRequest& request() const;
    std::uint64_t id() const;

    AdEvent<>& onAdFullScreenContentOpened();
    AdEvent<>& onAdFullScreenContentClosed();
    AdEvent<const AdError&>& onAdFullScreenContentFailed();
    AdEvent<>& onAdImpressionRecorded();
    AdEvent<>& onAdClicked();
    AdEvent<const AdValue&>& onAdPaid();

  private:
    friend class PrimaryNetwork;
    explicit AppOpenAd(std::shared_ptr<detail::AdCore> core);
    std::shared_ptr<detail::AdCore> core_;
};

// A banner as the desktop draws it.
struct VisibleBanner {
    std::uint64_t id = 0;
    std::string format{};
    std::string unit{};
    AdSize size{};
    AdPosition position = AdPosition::Top;
    bool testAd = false;
};

class PrimaryNetwork {
  public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;
    // On success ad is set and error is null; on failure ad is null and error is set.
    using AppOpenLoadCallback = std::function<void(std::unique_ptr<AppOpenAd> ad, const AdError* error)>;
    using AppStateListener = std::function<void(AppState)>;

    explicit PrimaryNetwork(const os::Device& device, PrimaryNetworkOptions options = {});
    ~PrimaryNetwork();  // joins the network's thread
    PrimaryNetwork(const PrimaryNetwork&) = delete;
    PrimaryNetwork& operator=(const PrimaryNetwork&) = delete;

    // SDK start. The callback runs on the network's thread after behaviour.initSeconds. Loads do not
    // wait for it (as with the real SDK, a load before initialisation starts it implicitly).
    void initialize(InitializationCallback onComplete, const void* owner = nullptr);
    bool isInitialized() const;
    void setRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration requestConfiguration() const;
    void setIosAppPauseOnBackground(bool pause);
    bool iosAppPauseOnBackground() const;

    // Ad objects, created hidden and not loaded.
    std::unique_ptr<BannerView> createBannerView(std::string adUnitId, AdSize size, AdPosition position);
    std::unique_ptr<InterstitialAd> createInterstitialAd(std::string adUnitId);
    std::unique_ptr<RewardedAd> createRewardedAd(std::string adUnitId);
    void loadAppOpenAd(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenLoadCallback callback, const void* owner = nullptr);
    // Drops the pending initialisation and app-open callbacks of that owner, waiting for a running one.
    void cancelCallbacks(const void* owner);

    // App-state notifications: notifyAppState() (the host, on any thread) delivers the state to every
    // listener on the network's thread.
    void addAppStateListener(const void* owner, AppStateListener listener);
    void removeAppStateListener(const void* owner);  // also drops its pending notifications
    void notifyAppState(AppState state);

    MainThreadDispatcher& dispatcher();

    void setBehaviour(const os::PrimaryBehaviour& behaviour);
    os::PrimaryBehaviour behaviour() const;
    void setScreen(const ScreenMetrics& screen);
    ScreenMetrics screen() const;

    // Host side: close the newest full-screen ad (of either network when the stack is shared), click
    // a visible banner (its page opens full screen), list what the desktop draws.
    bool closeShowingAd(CloseKind kind = CloseKind::Finished);
    bool clickBanner(std::uint64_t bannerId);
    std::vector<VisibleBanner> visibleBanners() const;
    // Changes whenever what visibleBanners() would return may have changed (a banner created,
    // loaded, shown, hidden, moved or destroyed), so a reader can skip copying them.
    std::uint64_t bannersStamp() const;
    FullScreenStack& fullScreen();

    // Network time (see TaskThread).
    void advanceTo(double t);
    void waitIdle();
    double now() const;

  private:
    std::shared_ptr<detail::PrimaryCore> core_;
};

}  // namespace eng::sdk
