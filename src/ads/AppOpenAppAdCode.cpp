/*
 * Takes an app-open ad through a repeating cycle: load, wait for a return to the foreground, show,
 * then drop it and load the next once it closes. Load results store ad_ and loadTime_ together
 * under m_, while ad events and app state changes log where they arrive and queue their effects on
 * the main-thread dispatcher. Awake fetches the SDK layer and the services that the later steps
 * rely on. Teardown runs through release(), from OnDestroy or the destructor.
 */
#include "ads/AppOpenAppAdCode.h"

#include <fmt/format.h>

#include "ads/AdContext.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

using namespace eng::sdk;
using ads::debugLog;

AppOpenAppAdCode::~AppOpenAppAdCode() {
    release();
}

void AppOpenAppAdCode::Awake() {
    auto& services = ads::servicesOf(*this);
    services_ = &services;
    sdk_ = services.sdk;
    self_ = this;
}

void AppOpenAppAdCode::Start() {
    StartCoroutine(StartAfterDelay());
}

eng::Routine AppOpenAppAdCode::StartAfterDelay() {
    instance = this;
    co_await eng::WaitForSeconds(2.f);
    // Exactly 1000 MB also stops here. App state changes are listened for only past this point, so
    // one during the two-second wait neither mutes the audio nor shows an ad.
    if (!sdk_ || ads::memoryMB(sdk_) <= 1000) co_return;
    LoadAd();
    sdk_->primary().addAppStateListener(this, [this](AppState state) { OnAppStateChanged(state); });
}

void AppOpenAppAdCode::OnDestroy() {
    release();
}

// Reached from both OnDestroy and the destructor, so released_ makes the second call a no-op.
// Callbacks are cancelled before the ad is taken, so that a late load result does not put a new ad
// into ad_ afterwards.
void AppOpenAppAdCode::release() {
    if (released_) return;
    released_ = true;
    // Clears the shared reference only if it still points here; a newer component that has taken
    // it over keeps it.
    if (instance.handle() == handle()) instance = nullptr;
    if (sdk_) {
        sdk_->primary().removeAppStateListener(this);
        sdk_->primary().cancelCallbacks(this);
    }
    takeAd().reset();
}

// Moves the ad out under the lock, so the caller destroys it after m_ has been released.
std::unique_ptr<AppOpenAd> AppOpenAppAdCode::takeAd() {
    std::lock_guard lock(m_);
    return std::move(ad_);
}

void AppOpenAppAdCode::LoadAd() {
    if (!sdk_) return;
    sdk_->primary().loadAppOpenAd(
        AD_UNIT_ID, ScreenOrientation::LandscapeLeft, AdRequest{},
        [this](std::unique_ptr<AppOpenAd> ad, const AdError* error) {
            // A failed load leaves the previous ad and its load time as they were.
            if (error) {
                debugLog(fmt::format("Failed to load the ad. (reason: {})", error->message));
                return;
            }
            // Declared before the lock so that it is destroyed after it: the replaced ad is torn
            // down with m_ already free.
            std::unique_ptr<AppOpenAd> previous;
            std::lock_guard lock(m_);
            previous = std::move(ad_);
            ad_ = std::move(ad);
            loadTime_ = services_->now();
        },
        this);
}

bool AppOpenAppAdCode::IsAdAvailable() const {
    std::lock_guard lock(m_);
    if (!ad_) return false;
    const double hours =
        std::chrono::duration<double, std::ratio<3600>>(services_->now() - loadTime_).count();
    // The age is in fractional hours: an ad loaded 3 h 30 min ago gives 3.5 and passes, one at
    // exactly 4.0 does not.
    return hours < 4.0;
}

bool AppOpenAppAdCode::holdsAd() const {
    std::lock_guard lock(m_);
    return ad_ != nullptr;
}

AppOpenAppAdCode::Clock::time_point AppOpenAppAdCode::loadTime() const {
    std::lock_guard lock(m_);
    return loadTime_;
}

void AppOpenAppAdCode::ShowAdIfAvailable() {
    if (!ads::internetReachable(sdk_) || !IsAdAvailable() || isShowingAd) return;
    MainThreadDispatcher& dispatcher = sdk_->dispatcher();
    std::lock_guard lock(m_);
    // IsAdAvailable released the lock before this one was taken, so the ad is checked again.
    if (!ad_) return;
    // The handlers capture the Ref instead of this, so a queued step finds null and does nothing
    // if the component is gone by the time it runs.
    ad_->onAdFullScreenContentClosed().add([&dispatcher, self = self_] {
        debugLog("Closed app open ad");
        dispatcher.enqueue([self] {
            if (AppOpenAppAdCode* c = self.get()) {
                c->takeAd().reset();
                c->isShowingAd = false;
                c->LoadAd();
            }
        });
    });
    ad_->onAdFullScreenContentFailed().add([&dispatcher, self = self_](const AdError& error) {
        debugLog(fmt::format("Failed to present the ad (reason: {})", error.message));
        dispatcher.enqueue([self] {
            if (AppOpenAppAdCode* c = self.get()) c->takeAd().reset();
        });
    });
    ad_->onAdFullScreenContentOpened().add([&dispatcher, self = self_] {
        debugLog("Displayed app open ad");
        dispatcher.enqueue([self] {
            if (AppOpenAppAdCode* c = self.get()) c->isShowingAd = true;
        });
    });
    ad_->onAdImpressionRecorded().add([] { debugLog("Recorded ad impression"); });
    ad_->onAdPaid().add([](const AdValue& value) {
        debugLog(fmt::format("Received paid event. (currency: {}, value: {}", value.currencyCode,
                             value.valueMicros));
    });
    ad_->show();
}

void AppOpenAppAdCode::OnAppStateChanged(AppState state) {
    const std::string line = "App State is " + std::string(toString(state));
    eng::Log::info(line);
    eng::Log::info(line);
    sdk_->dispatcher().enqueue([self = self_, state] {
        AppOpenAppAdCode* c = self.get();
        if (!c) return;
        if (state == AppState::Background) {
            eng::Log::info("check background state");
            eng::audio::AudioListener::setVolume(0.f);
        } else {
            // Sound comes back before the ad attempt, so it returns even when no ad can be shown.
            eng::audio::AudioListener::setVolume(1.f);
            c->ShowAdIfAvailable();
            eng::Log::info("check foreground state");
        }
    });
}

void AppOpenAppAdCode::reflect(eng::TypeBuilder<AppOpenAppAdCode>& b) {
    using eng::Value;
    using eng::ValueKind;
    b.op("LoadAd", &AppOpenAppAdCode::LoadAd).op("ShowAdIfAvailable", &AppOpenAppAdCode::ShowAdIfAvailable);
    b.field("AD_UNIT_ID", &AppOpenAppAdCode::AD_UNIT_ID)
        .field("isShowingAd", &AppOpenAppAdCode::isShowingAd)
        .field("IsAdAvailable", ValueKind::Bool,
               [](const AppOpenAppAdCode& c) { return Value(c.IsAdAvailable()); });
}

}  // namespace game
