/*
 * Keeps one app-open ad on hand and shows it on a return to the foreground. Start configures and
 * initialises the primary network, requests the first ad and subscribes to app-state changes; the
 * closing of an ad queues the request for the next. The load result replaces appOpenAd_ and
 * expireTime_ on the network's thread, so each access to either goes through m_. Work queued for
 * the main thread carries a Ref and looks the controller up again when it runs.
 */
#include "ads/AdSdkController.h"

#include "ads/AdContext.h"
#include "ads/AllAdsSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/os/test_ids.h"

namespace game {

using namespace eng::sdk;

void AdEventList::AddListener(std::function<void()> listener) {
    std::lock_guard lock(m_);
    listeners_.push_back(std::move(listener));
}

void AdEventList::RemoveAllListeners() {
    std::lock_guard lock(m_);
    listeners_.clear();
}

// The list is copied under the lock and called without it, so a listener may add or remove
// listeners without deadlocking; such a change counts from the next Invoke.
void AdEventList::Invoke() {
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(m_);
        copy = listeners_;
    }
    for (auto& l : copy)
        if (l) l();
}

AdSdkController::~AdSdkController() {
    release();
}

void AdSdkController::Awake() {
    auto& services = ads::servicesOf(*this);
    services_ = &services;
    sdk_ = services.sdk;
    self_ = this;
    isTestAds = ads::developmentBuild(sdk_);
}

void AdSdkController::Start() {
    instance = this;
    _appopenAdCount = 0;
    if (!sdk_) return;
    PrimaryNetwork& primary = sdk_->primary();
    primary.setIosAppPauseOnBackground(true);

    RequestConfiguration configuration;
    configuration.testDeviceIds.push_back("SIMULATOR");
    if (!testDeviceId.empty()) configuration.testDeviceIds.push_back(testDeviceId);
    configuration.tagForChildDirectedTreatment = -1;
    primary.setRequestConfiguration(configuration);

    MainThreadDispatcher& dispatcher = sdk_->dispatcher();
    primary.initialize(
        [&dispatcher](const InitializationStatus&) {
            eng::Log::info("Initialization complete.");
            dispatcher.enqueue([] {});
        },
        this);

    RequestAndLoadAppOpenAd();
    primary.addAppStateListener(this, [this](AppState state) { OnAppStateChanged(state); });
}

void AdSdkController::OnDestroy() {
    release();
}

// Reached from both OnDestroy and the destructor; released_ turns the second call into a no-op.
void AdSdkController::release() {
    if (released_) return;
    released_ = true;
    // A later controller may have taken over instance in its Start; it must not be cleared then.
    if (instance.handle() == handle()) instance = nullptr;
    if (sdk_) {
        sdk_->primary().removeAppStateListener(this);
        sdk_->primary().cancelCallbacks(this);
    }
    takeAd().reset();
}

// Moves the ad out under the lock and leaves appOpenAd_ null, so the caller destroys it with m_
// free.
std::unique_ptr<AppOpenAd> AdSdkController::takeAd() {
    std::lock_guard lock(m_);
    return std::move(appOpenAd_);
}

void AdSdkController::RequestAndLoadAppOpenAd() {
    // Destroyed outside the lock: destroying waits for a handler of the ad being delivered.
    takeAd().reset();
    if (!sdk_) return;
    if (isTestAds)
        for (auto& id : _appOpenAdUnit) id = std::string(eng::os::test_ids::kAppOpen);
    const std::string* unit = ads::unitAt(_appOpenAdUnit, _appopenAdCount);
    if (!unit) return;
    AdRequest request;
    if (!requestKeyword.empty()) request.keywords.push_back(requestKeyword);

    sdk_->primary().loadAppOpenAd(
        *unit, ScreenOrientation::LandscapeLeft, request,
        [this](std::unique_ptr<AppOpenAd> ad, const AdError* error) {
            // A failed load changes nothing and is not retried here.
            if (error || !ad) return;
            MainThreadDispatcher& dispatcher = sdk_->dispatcher();
            ad->onAdFullScreenContentOpened().add([this] { OnAdOpeningEvent.Invoke(); });
            // Reloading waits for the main thread because it destroys this very ad, and that
            // destruction would wait for this handler.
            ad->onAdFullScreenContentClosed().add([this, &dispatcher, self = self_] {
                dispatcher.enqueue([self] {
                    if (AdSdkController* c = self.get()) {
                        c->_appopenAdCount = ads::otherUnit(c->_appopenAdCount);
                        c->RequestAndLoadAppOpenAd();
                    }
                });
                OnAdClosedEvent.Invoke();
            });
            // Declared outside the locked block so that a replaced ad is destroyed after m_ is
            // released.
            std::unique_ptr<AppOpenAd> previous;
            {
                std::lock_guard lock(m_);
                previous = std::move(appOpenAd_);
                appOpenAd_ = std::move(ad);
                expireTime_ = services_->now() + APPOPEN_TIMEOUT;
            }
        },
        this);
}

// With the four-hour timeout, an ad loaded at 10:00 can be shown until just before 14:00; at 14:00
// exactly it counts as expired.
bool AdSdkController::IsAppOpenAdAvailable() const {
    std::lock_guard lock(m_);
    return appOpenAd_ && appOpenAd_->canShowAd() && services_->now() < expireTime_;
}

AdSdkController::Clock::time_point AdSdkController::appOpenExpireTime() const {
    std::lock_guard lock(m_);
    return expireTime_;
}

bool AdSdkController::holdsAppOpenAd() const {
    std::lock_guard lock(m_);
    return appOpenAd_ != nullptr;
}

void AdSdkController::ShowAppOpenAd() {
    // The check takes m_ itself, and a std::mutex cannot be locked twice by one thread, so it
    // comes before the lock; the ad is tested again because it may have gone in between.
    if (!IsAppOpenAdAvailable()) return;
    std::lock_guard lock(m_);
    if (appOpenAd_) appOpenAd_->show();
}

void AdSdkController::DestroyAppOpenAd() {
    takeAd().reset();
}

void AdSdkController::OnAppStateChanged(AppState state) {
    eng::Log::info("App State is " + std::string(toString(state)));
    if (!sdk_) return;
    sdk_->dispatcher().enqueue([self = self_, state] {
        AdSdkController* c = self.get();
        if (!c || state != AppState::Foreground) return;
        eng::Log::info("ad shown");
        // The flag is read when the queued task runs, not when the state change was reported.
        if (!AllAdsSettings::_AdShownCheckForAppOpen) c->ShowAppOpenAd();
    });
}

void AdSdkController::LoadConsentScene() {
    const std::string scene = sdk_ ? sdk_->config().consent.scene : std::string("ConsentScene");
    gameObject().engine().loadScene(scene);
}

void AdSdkController::reflect(eng::TypeBuilder<AdSdkController>& b) {
    using eng::Value;
    using eng::ValueKind;
    b.op("RequestAndLoadAppOpenAd", &AdSdkController::RequestAndLoadAppOpenAd)
        .op("DestroyAppOpenAd", &AdSdkController::DestroyAppOpenAd)
        .op("ShowAppOpenAd", &AdSdkController::ShowAppOpenAd)
        .op("LoadConsentScene", &AdSdkController::LoadConsentScene);
    b.field("_appopenAdCount", &AdSdkController::_appopenAdCount)
        .field("isTestAds", &AdSdkController::isTestAds)
        .field("IsAppOpenAdAvailable", ValueKind::Bool,
               [](const AdSdkController& c) { return Value(c.IsAppOpenAdAvailable()); });
}

}  // namespace game
