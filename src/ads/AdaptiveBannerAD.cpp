/*
 * Runs a single banner from first request to replacement. Start sets off a coroutine that makes
 * the first request after a delay; the banner's handlers then queue their changes to
 * isBannerAdLoaded and the next request onto the main thread. Queued tasks hold a Ref and do
 * nothing once the component is gone.
 */
#include "ads/AdaptiveBannerAD.h"

#include <fmt/format.h>

#include "ads/AdContext.h"
#include "platform/core/Engine.h"
#include "platform/os/test_ids.h"

namespace game {

using namespace eng::sdk;
using ads::debugLog;

AdaptiveBannerAD::~AdaptiveBannerAD() {
    release();
}

void AdaptiveBannerAD::Awake() {
    sdk_ = ads::servicesOf(*this).sdk;
    self_ = this;
    isTestAds = ads::developmentBuild(sdk_);
}

void AdaptiveBannerAD::Start() {
    StartCoroutine(StartAfterDelay());
}

eng::Routine AdaptiveBannerAD::StartAfterDelay() {
    instance = this;
    _AdaptiveAdCount = 0;
    co_await eng::WaitForSeconds(1.f);
    // A device reporting exactly 1000 gets no banner, and this test is not repeated later.
    if (ads::memoryMB(sdk_) > 1000) RequestBanner();
}

void AdaptiveBannerAD::OnDestroy() {
    release();
}

void AdaptiveBannerAD::release() {
    if (released_) return;
    released_ = true;
    // Cleared only when it still points here, so a newer component's registration survives.
    if (instance.handle() == handle()) instance = nullptr;
    bannerView.reset();
}

void AdaptiveBannerAD::RequestBanner() {
    // Offline, the request ends before the reset, so a banner already held is kept.
    if (!ads::internetReachable(sdk_)) return;
    bannerView.reset();
    const AdSize size = AdSize::fullWidthAnchoredAdaptive(sdk_->primary().screen());
    if (isTestAds)
        for (auto& id : _AdaptiveAdUnit) id = std::string(eng::os::test_ids::kBanner);
    const std::string* unit = ads::unitAt(_AdaptiveAdUnit, _AdaptiveAdCount);
    if (!unit) return;
    // A position that toAdPosition does not know falls back to Bottom.
    bannerView =
        sdk_->primary().createBannerView(*unit, size, toAdPosition(_AdPosition).value_or(AdPosition::Bottom));
    // A handler runs only while its banner exists (destroying one waits for its handler).
    const BannerView* view = bannerView.get();
    // The handlers are attached before loadAd so that an early result is not missed.
    bannerView->onAdLoaded().add([this, view] { HandleAdLoaded(*view); });
    bannerView->onAdFailedToLoad().add([this, view](const AdError& e) { HandleAdFailedToLoad(*view, e); });
    bannerView->onAdOpening().add([this, view] { HandleAdOpening(*view); });
    bannerView->onAdClosed().add([this, view] { HandleAdClosed(*view); });
    bannerView->loadAd(AdRequest{});
    // Hidden at once, so that a finished load does not put it on screen before
    // ShowAdaptiveBannerAd is called.
    bannerView->hide();
}

void AdaptiveBannerAD::HandleAdLoaded(const BannerView& sender) {
    sdk_->dispatcher().enqueue([self = self_] {
        if (AdaptiveBannerAD* b = self.get()) b->isBannerAdLoaded = true;
    });
    debugLog("HandleAdLoaded event received");
    debugLog(fmt::format("Ad Height: {}, width: {}", sender.heightInPixels(), sender.widthInPixels()));
}

void AdaptiveBannerAD::HandleAdFailedToLoad(const BannerView&, const AdError&) {
    sdk_->dispatcher().enqueue([self = self_] {
        if (AdaptiveBannerAD* b = self.get()) b->isBannerAdLoaded = false;
    });
    debugLog("HandleFailedToReceiveAd event received with message: ");
}

void AdaptiveBannerAD::HandleAdOpening(const BannerView&) {
    debugLog("HandleAdOpening event received");
}

void AdaptiveBannerAD::HandleAdClosed(const BannerView&) {
    // RequestBanner destroys the banner whose handler is running here; called directly, it would
    // wait for itself, so it is queued.
    sdk_->dispatcher().enqueue([self = self_] {
        if (AdaptiveBannerAD* b = self.get()) {
            b->_AdaptiveAdCount = ads::otherUnit(b->_AdaptiveAdCount);
            b->RequestBanner();
        }
    });
    debugLog("HandleAdClosed event received");
}

void AdaptiveBannerAD::ShowAdaptiveBannerAd() {
    // A call that fails one of these tests is not remembered: a banner that finishes loading later
    // stays hidden until the next call.
    if (ads::internetReachable(sdk_) && ads::memoryMB(sdk_) > 1000 && bannerView && isBannerAdLoaded)
        bannerView->show();
}

void AdaptiveBannerAD::HideAdaptiveBannerAd() {
    if (bannerView) bannerView->hide();
}

// Destroys the banner instead of hiding it and requests no other, so a following
// ShowAdaptiveBannerAd has nothing to show.
void AdaptiveBannerAD::HideAdaptiveBannerAdnew() {
    bannerView.reset();
}

void AdaptiveBannerAD::reflect(eng::TypeBuilder<AdaptiveBannerAD>& b) {
    b.op("ShowAdaptiveBannerAd", &AdaptiveBannerAD::ShowAdaptiveBannerAd)
        .op("HideAdaptiveBannerAd", &AdaptiveBannerAD::HideAdaptiveBannerAd)
        .op("HideAdaptiveBannerAdnew", &AdaptiveBannerAD::HideAdaptiveBannerAdnew);
    b.field("_AdPosition", &AdaptiveBannerAD::_AdPosition)
        .field("isBannerAdLoaded", &AdaptiveBannerAD::isBannerAdLoaded)
        .field("_AdaptiveAdCount", &AdaptiveBannerAD::_AdaptiveAdCount)
        .field("isTestAds", &AdaptiveBannerAD::isTestAds);
}

}  // namespace game
