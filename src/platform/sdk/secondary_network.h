// The secondary ad network: our local SDK with interstitial and rewarded video placements.
//
// initialize(gameId, testMode, listener), isInitialized(), load(placementId, listener) and
// show(placementId, listener); every listener callback runs later on the network's own thread.
// A shown placement reports "show start" and stays open until it is closed (the player's close,
// closeShowingAd(), or after behaviour.autoCloseSeconds when that is above 0); it then completes with
// the behaviour's result at show time, completed or skipped. A result of error completes at once,
// right after the start, as a playback error would.
//
// Listener lifetime: a listener must be removed with removeListener() before it is destroyed; after
// that returns no callback to it is pending or running (unless called from inside one of them).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/os/config.h"
#include "platform/os/device.h"
#include "platform/sdk/full_screen.h"
#include "platform/sdk/observer.h"
#include "platform/sdk/task_thread.h"

namespace eng::sdk {

enum class SecondaryInitError { InternalError, InvalidArgument, AdBlockerDetected };
enum class SecondaryLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class SecondaryShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class SecondaryCompletion { Skipped = 0, Completed = 1, Error = 2 };

std::string_view toString(SecondaryInitError e);  // "INTERNAL_ERROR", ...
std::string_view toString(SecondaryLoadError e);
std::string_view toString(SecondaryShowError e);
std::string_view toString(SecondaryCompletion c);  // "SKIPPED", "COMPLETED", "ERROR"

class SecondaryInitListener {
  public:
    virtual ~SecondaryInitListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(SecondaryInitError error, const std::string& message) = 0;
};

class SecondaryLoadListener {
  public:
    virtual ~SecondaryLoadListener() = default;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                  const std::string& message) = 0;
};

class SecondaryShowListener {
  public:
    virtual ~SecondaryShowListener() = default;
    virtual void onShowFailure(const std::string& placementId, SecondaryShowError error,
                               const std::string& message) = 0;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId, SecondaryCompletion state) = 0;
};

struct SecondaryNetworkOptions {
    ClockMode clock = ClockMode::Real;
    os::SecondaryBehaviour behaviour{};
    // The app's placements (from configuration); the network's test placements are always known.
    // Loading or showing any other placement fails with an invalid-argument error.
    std::string interstitialPlacement{};
    std::string rewardedPlacement{};
    std::shared_ptr<ObserverHub> observer{};        // optional
    std::shared_ptr<FullScreenStack> fullScreen{};  // optional; shared with the primary network
};

class SecondaryNetwork {
  public:
    explicit SecondaryNetwork(const os::Device& device, SecondaryNetworkOptions options = {});
    ~SecondaryNetwork();  // joins the network's thread
    SecondaryNetwork(const SecondaryNetwork&) = delete;
    SecondaryNetwork& operator=(const SecondaryNetwork&) = delete;

    void initialize(std::string gameId, bool testMode, SecondaryInitListener* listener);
    bool isInitialized() const;
    bool isTestMode() const;
    std::string gameId() const;
    void load(std::string placementId, SecondaryLoadListener* listener);
    void show(std::string placementId, SecondaryShowListener* listener);

    // Forgets a listener object (any of the three kinds, or an object implementing several).
    template <class T>
    void removeListener(const T* listener) {
        removeOwner(dynamic_cast<const void*>(listener));
    }
    void removeOwner(const void* mostDerived);

    void setBehaviour(const os::SecondaryBehaviour& behaviour);
    os::SecondaryBehaviour behaviour() const;

    bool closeShowingAd(CloseKind kind = CloseKind::Finished);
    FullScreenStack& fullScreen();
    void advanceTo(double t);
    void waitIdle();
    double now() const;

    // The trace's format of a placement: "rewarded" or "interstitial".
    std::string_view formatOf(std::string_view placementId) const;

  private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace eng::sdk
