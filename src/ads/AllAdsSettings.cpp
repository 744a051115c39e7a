/*
 * Runs the banner, rectangle, interstitial and rewarded ads of the primary network, with a
 * secondary network as fallback for the last two. Start leads through InitPrimarySDK to
 * PrimaryADsInit, which requests the ads one after another; rewarded ads and the secondary network
 * wait for initMainMenuADs. Each request method creates an ad, attaches its handlers and loads it,
 * and the show methods act only on an ad that is loaded. Closing a full-screen ad of the primary
 * network queues the next request through onMainThread, and a reward from either network ends in
 * GrantReward.
 */
#include "ads/AllAdsSettings.h"

#include <fmt/format.h>

#include "ads/AdContext.h"
#include "ads/RewardTargets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/os/test_ids.h"
#include "state/Progress.h"

namespace game {

using namespace eng::sdk;
using ads::debugLog;

namespace {

// A number that names no position falls back to Top, where the adaptive banner would take Bottom.
AdPosition positionOf(int value) {
    return toAdPosition(value).value_or(AdPosition::Top);
}

// Overwrites each id but keeps the list's length, so the unit counters still index it; an empty
// list stays empty.
void replaceAll(std::vector<std::string>& ids, std::string_view with) {
    for (auto& id : ids) id = std::string(with);
}

// Payouts other than the two named go to the mission bonus, and so would a new enumerator until it
// gets its own case.
RewardTarget payoutTarget(rewards::Payout p) {
    switch (p) {
        case rewards::Payout::MainMenu:
            return RewardTarget::MainMenuCoins;
        case rewards::Payout::LevelFailedBonus:
            return RewardTarget::LevelFailedBonus;
        default:
            return RewardTarget::MissionBonus;
    }
}

}  // namespace

AllAdsSettings::~AllAdsSettings() {
    release();
}

// The statics outlive any one manager. release() clears only Instance and showLogs_, so without
// this call the once-only flags would carry over and initMainMenuADs would return without
// requesting anything.
void AllAdsSettings::resetClassState() {
    Instance = nullptr;
    mainMenuAdsInitOnce = false;
    gamePlayAdsInitOnce = false;
    isInterstitalonceShown = false;
    _AdShownCheckForAppOpen = false;
    showLogs_ = false;
}

// ---------------------------------------------------------------- life

void AllAdsSettings::Awake() {
    auto& services = ads::servicesOf(*this);
    sdk_ = services.sdk;
    self_ = this;
    services.player.runInBackground = true;
    services.player.sleepTimeout = eng::PlayerSettings::kNeverSleep;

    // One answer decides both logging and test ads, so a development build has its configured ids
    // replaced further down.
    const bool development = ads::developmentBuild(sdk_);
    isShowLogs = development;
    isTestAds = development;
    // Without a platform host (an engine in a unit test) the build is unknown: the log stays as is.
    if (sdk_) eng::Log::setEnabled(development);

    // The first manager alive keeps Instance. One that wakes later, for instance with a reloaded
    // scene, destroys its own game object and leaves Instance and showLogs_ as they are.
    if (!Instance) {
        Instance = this;
        showLogs_ = isShowLogs;
    } else {
        gameObject().engine().destroy(gameObject());
    }
    // Surviving scene loads keeps the ads already loaded, which this object owns, available in the
    // next scene.
    gameObject().engine().dontDestroyOnLoad(gameObject());

    if (isTestAds) {
        replaceAll(BannerAdUnitId, eng::os::test_ids::kBanner);
        replaceAll(RectBannerAdUnitId, eng::os::test_ids::kBanner);
        replaceAll(interstitialAdUnitId, eng::os::test_ids::kInterstitial);
        replaceAll(rewardedAdUnitId, eng::os::test_ids::kRewarded);
    }
}

void AllAdsSettings::Start() {
    _AdShownCheckForAppOpen = false;
    _interstitialCount = _bannerCount = _rectAdCount = _rewardedAdCount = 0;

    auto& player = ads::servicesOf(*this).player;
    const int m = ads::memoryMB(sdk_);
    // Less memory gives a higher limit: 1199 gives 3, 1200 and 2499 give 2, and 2500 gives 1.
    player.textureMipmapLimit = m < 1200 ? 3 : m < 2500 ? 2 : 1;
    player.pixelLightCount = 0;

    // Tested once: a device that is offline now does not get the PrimaryADsInit sequence when the
    // connection returns.
    if (ads::internetReachable(sdk_) && m > 1000) StartCoroutine(InitPrimarySDK());
}

void AllAdsSettings::OnDestroy() {
    release();
}

void AllAdsSettings::release() {
    if (released_) return;
    released_ = true;
    // A duplicate destroyed by Awake must not clear the Instance of the manager that stays.
    if (Instance.handle() == handle()) {
        Instance = nullptr;
        showLogs_ = false;
    }
    // The handlers of these ads capture this, so the ads have to go before the object does.
    bannerView.reset();
    bannerViewRect.reset();
    interstitial.reset();
    rewardedAd.reset();
    earlierRewarded_.clear();
    // The secondary listener and the analytics callback hold a raw pointer to this object and are
    // withdrawn for the same reason.
    if (sdk_) {
        sdk_->secondary().removeListener(this);
        sdk_->analytics().cancelCallbacks(this);
    }
}

// Brings work from a network callback to the main thread. The Ref is resolved when the task runs,
// so a manager destroyed in the meantime is skipped; without an SDK layer the work is dropped.
void AllAdsSettings::onMainThread(std::function<void(AllAdsSettings&)> fn) {
    if (!sdk_) return;
    sdk_->dispatcher().enqueue([self = self_, fn = std::move(fn)] {
        if (AllAdsSettings* s = self.get()) fn(*s);
    });
}

eng::Routine AllAdsSettings::InitPrimarySDK() {
    co_await eng::WaitForSeconds(0.1f);
    try {
        onMainThread([](AllAdsSettings& s) { s.StartCoroutine(s.PrimaryADsInit()); });
    } catch (const std::exception& e) {
        eng::Log::info(std::string("Exception Generated") + e.what());
    }
    co_await eng::NextFrame{};
}

// Spreads the start-up work: the banner is requested after about 0.2 seconds, the rectangle after
// 0.4, the interstitial after 0.6, and analytics starts after 0.8. Memory is read again before
// each step, so one step can be skipped while a later one runs.
eng::Routine AllAdsSettings::PrimaryADsInit() {
    co_await eng::WaitForSeconds(0.2f);
    if (ads::memoryMB(sdk_) > 1000) RequestBannerAd(bannerAdPosition);
    co_await eng::WaitForSeconds(0.2f);
    if (ads::memoryMB(sdk_) > 1000) RequestRectBannerAd(rectBannerAdPosition);
    co_await eng::WaitForSeconds(0.2f);
    if (ads::memoryMB(sdk_) > 1000) RequestInterstitialAd2();
    co_await eng::WaitForSeconds(0.2f);
    if (ads::memoryMB(sdk_) > 1000) AnalyticsInitilization();
    co_await eng::NextFrame{};
}

// ---------------------------------------------------------------- once per run

void AllAdsSettings::initMainMenuADs() {
    // An offline call returns before the flag is set, so a later call can try again. Online with
    // 2000 or less, the flag is set without any request, and further calls in the run do nothing.
    if (!ads::internetReachable(sdk_) || mainMenuAdsInitOnce) return;
    if (ads::memoryMB(sdk_) > 2000) {
        RequestRewardedAd();
        sdk_->secondary().initialize(secondaryId, isTestAds, this);
    }
    mainMenuAdsInitOnce = true;
}

void AllAdsSettings::InitGamePlayStartADs() {
    // Follows the same once-only rule with the lower limit of 1000. It replaces the interstitial
    // that PrimaryADsInit may already have requested.
    if (!ads::internetReachable(sdk_) || gamePlayAdsInitOnce) return;
    if (ads::memoryMB(sdk_) > 1000) RequestInterstitialAd2();
    gamePlayAdsInitOnce = true;
}

// ---------------------------------------------------------------- banners

void AllAdsSettings::RequestBannerAd(int bannerAdPositionLocal) {
    if (!sdk_) return;
    bannerView.reset();
    bannerAdPosition = bannerAdPositionLocal;
    const std::string* unit = ads::unitAt(BannerAdUnitId, _bannerCount);
    if (!unit) return;
    bannerView = sdk_->primary().createBannerView(*unit, AdSize::banner(), positionOf(bannerAdPositionLocal));
    // These handlers set the flag directly, without onMainThread. The banner is owned here and
    // reset in release(), so they can capture this.
    bannerView->onAdLoaded().add([this] {
        isBannerAdLoaded = true;
        debugLog("BannerAd Loaded event received");
    });
    bannerView->onAdFailedToLoad().add([this](const AdError&) {
        isBannerAdLoaded = false;
        debugLog("BannerAd FailedToReceiveAd event received with message: ");
    });
    bannerView->loadAd(AdRequest{});
    bannerView->hide();
}

void AllAdsSettings::ShowBannerAd(int RectPosition) {
    // The call is dropped when no loaded banner is at hand; it is not repeated once the load
    // finishes.
    if (!ads::internetReachable(sdk_) || !bannerView || !isBannerAdLoaded) return;
    // Moves only the present banner; bannerAdPosition is unchanged, so a replacement is created at
    // the stored position.
    bannerView->setPosition(positionOf(RectPosition));
    bannerView->show();
}

void AllAdsSettings::HideBannerAd() {
    if (bannerView) bannerView->hide();
}

// Besides removing the banner, this switches to the other unit id and starts loading its
// replacement, hidden. HideBannerAd keeps the loaded banner for the next show.
void AllAdsSettings::HideBannerAdGameplay() {
    if (!bannerView) return;
    bannerView.reset();
    _bannerCount = ads::otherUnit(_bannerCount);
    RequestBannerAd(bannerAdPosition);
}

// Works like RequestBannerAd, but with its own id list, counter, position and loaded flag, so the
// two banners are replaced independently.
void AllAdsSettings::RequestRectBannerAd(int bannerAdPositionLocal) {
    if (!sdk_) return;
    bannerViewRect.reset();
    rectBannerAdPosition = bannerAdPositionLocal;
    const std::string* unit = ads::unitAt(RectBannerAdUnitId, _rectAdCount);
    if (!unit) return;
    bannerViewRect =
        sdk_->primary().createBannerView(*unit, AdSize::mediumRectangle(), positionOf(bannerAdPositionLocal));
    bannerViewRect->onAdLoaded().add([this] {
        isRectBannerAdLoaded = true;
        debugLog("BannerAd Loaded event received");
    });
    bannerViewRect->onAdFailedToLoad().add([this](const AdError&) {
        isRectBannerAdLoaded = false;
        debugLog("BannerAd FailedToReceiveAd event received with message: ");
    });
    bannerViewRect->loadAd(AdRequest{});
    bannerViewRect->hide();
}

void AllAdsSettings::ShowRectBannerAd(int RectPosition) {
    if (!ads::internetReachable(sdk_) || !bannerViewRect || !isRectBannerAdLoaded) return;
    bannerViewRect->setPosition(positionOf(RectPosition));
    bannerViewRect->show();
}

void AllAdsSettings::HideRectBannerAd() {
    if (bannerViewRect) bannerViewRect->hide();
}

void AllAdsSettings::HideRectBannerAdGameplay() {
    if (!bannerViewRect) return;
    bannerViewRect.reset();
    _rectAdCount = ads::otherUnit(_rectAdCount);
    RequestRectBannerAd(rectBannerAdPosition);
}

// ---------------------------------------------------------------- interstitial

void AllAdsSettings::RequestInterstitialAd2() {
    if (!sdk_) return;
    interstitial.reset();
    const std::string* unit = ads::unitAt(interstitialAdUnitId, _interstitialCount);
    if (!unit) return;
    interstitial = sdk_->primary().createInterstitialAd(*unit);
    interstitial->onAdLoaded().add([] { debugLog("InterstitialAd Loaded event"); });
    interstitial->onAdOpening().add([this] {
        debugLog("InterstitialAd Opened event received with message: ");
        // While this is set, AdSdkController does not show its app-open ad on a return to the
        // foreground.
        onMainThread([](AllAdsSettings&) { _AdShownCheckForAppOpen = true; });
    });
    interstitial->onAdFailedToLoad().add(
        [](const AdError&) { debugLog("InterstitialAd FailedToReceiveAd event received with message: "); });
    interstitial->onAdFailedToShow().add(
        [](const AdError&) { debugLog("InterstitialAd FailedToShowAd event received with message: "); });
    interstitial->onAdClosed().add([this] {
        debugLog("InterstitialAd Closed event received");
        // Queued because RequestInterstitialAd2 destroys the ad whose handler is running. The
        // counter goes 0, 1, 1, and so on.
        onMainThread([](AllAdsSettings& s) {
            // The first interstitial of a run uses the first id, every later one the second.
            if (s._interstitialCount != 1) ++s._interstitialCount;
            s.RequestInterstitialAd2();
        });
    });
    interstitial->loadAd(AdRequest{});
    // The request that follows a close lifts the hold on app-open ads.
    _AdShownCheckForAppOpen = false;
    debugLog("loading interstitial ad requested");
}

// Has no memory limit, unlike ShowInterstitialSplashAd, which needs more than 1000.
void AllAdsSettings::ShowInterstitialAd2() {
    if (ads::internetReachable(sdk_) && interstitial && interstitial->isLoaded()) interstitial->show();
}

void AllAdsSettings::ShowInterstitialSplashAd() {
    if (ads::internetReachable(sdk_) && ads::memoryMB(sdk_) > 1000 && interstitial &&
        interstitial->isLoaded())
        interstitial->show();
}

// Only the primary interstitial is tried here; the secondary fallback is in
// ShowPrimaryInterstitialSecondaryAd.
void AllAdsSettings::ShowSecondaryThanInterstitialAd() {
    ShowInterstitialSplashAd();
}

void AllAdsSettings::ShowPrimaryInterstitialSecondaryAd() {
    if (!ads::internetReachable(sdk_) || ads::memoryMB(sdk_) <= 1000) return;
    // The primary network has precedence; the secondary is asked only when it is initialised and
    // its placement is marked ready.
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        debugLog("Primary interstitial ad was ready; showing it");
    } else if (sdk_->secondary().isInitialized() && interstitialSecondaryBool) {
        sdk_->secondary().show(VIDEO_PLACEMENT, this);
        // Cleared so that the placement is not shown again until onAdLoaded or onShowStart marks
        // it ready.
        interstitialSecondaryBool = false;
    }
}

// ---------------------------------------------------------------- rewarded

void AllAdsSettings::RequestRewardedAd() {
    if (!sdk_) return;
    const std::string* unit = ads::unitAt(rewardedAdUnitId, _rewardedAdCount);
    if (!unit) return;
    // The former ad is kept until release() instead of being destroyed, so its handlers can still
    // deliver a reward that comes after the close.
    if (rewardedAd) earlierRewarded_.push_back(std::move(rewardedAd));
    rewardedAd = sdk_->primary().createRewardedAd(*unit);
    rewardedAd->onAdLoaded().add([] { debugLog("RewardedAdLoaded event received"); });
    rewardedAd->onAdOpening().add([this] {
        debugLog("RewardedAdLoaded event received");
        onMainThread([](AllAdsSettings&) { _AdShownCheckForAppOpen = true; });
    });
    rewardedAd->onAdFailedToShow().add(
        [](const AdError&) { debugLog("RewardedAdFailedToShow event received with message: "); });
    // A reward is paid on the main thread, since GrantReward reaches into the scene.
    rewardedAd->onUserEarnedReward().add([this](const Reward&) {
        debugLog("RewardedAdRewarded event received for ");
        onMainThread([](AllAdsSettings& s) { s.GrantReward(); });
    });
    rewardedAd->onAdClosed().add([this] {
        debugLog("RewardedAdClosed event received");
        onMainThread([](AllAdsSettings& s) {
            s._rewardedAdCount = ads::otherUnit(s._rewardedAdCount);
            s.RequestRewardedAd();
        });
    });
    rewardedAd->loadAd(AdRequest{});
    _AdShownCheckForAppOpen = false;
}

void AllAdsSettings::ShowSecondaryRewardedVideo() {
    if (ads::memoryMB(sdk_) <= 2000) return;
    const bool online = ads::internetReachable(sdk_);
    if (rewardedAd && rewardedAd->isLoaded() && online) {
        rewardedAd->show();
    } else if (sdk_->secondary().isInitialized() && rewardedSecondaryBool && online) {
        sdk_->secondary().show(REWARDED_VIDEO_PLACEMENT, this);
        rewardedSecondaryBool = false;
    }
    // Otherwise nothing; the caller's reward flag stays set.
}

// Shows the primary ad or nothing; there is no secondary fallback.
void AllAdsSettings::ShowRewardedAdPrimary() {
    if (ads::internetReachable(sdk_) && ads::memoryMB(sdk_) > 2000 && rewardedAd && rewardedAd->isLoaded())
        rewardedAd->show();
}

void AllAdsSettings::GrantReward() {
    // The callbacks clear their own flags. A flag whose target is not in this scene (left set by a
    // video that never played) stays set and does not stand in the way: the first flagged payout
    // whose target is here pays.
    eng::Engine& e = gameObject().engine();
    // Stops at the first payout that succeeds, so one video pays one amount. If MainMenu and
    // LevelFailedBonus are pending in that order and only the second target is in the scene, the
    // first returns false and the second pays.
    for (rewards::Payout p : rewards::pendingPayouts())
        if (payRewardTarget(e, payoutTarget(p))) break;
    // A pending level skip is handled apart from the payouts, so one reward can bring both.
    if (rewards::skipPending()) {
        eng::Log::info("grant Reward received2");
        payRewardTarget(e, RewardTarget::SkipLevel);
    }
    debugLog("RewardedAd Reward received");
}

// ---------------------------------------------------------------- secondary network

void AllAdsSettings::markSecondaryReady(const std::string& placementId) {
    if (placementId == REWARDED_VIDEO_PLACEMENT) rewardedSecondaryBool = true;
    if (placementId == VIDEO_PLACEMENT) interstitialSecondaryBool = true;
}

void AllAdsSettings::onInitializationComplete() {
    debugLog("Init Success");
    // Both placements are loaded in advance; their ready flags follow later, as onAdLoaded reports
    // each one.
    onMainThread([](AllAdsSettings& s) {
        s.sdk_->secondary().load(s.REWARDED_VIDEO_PLACEMENT, &s);
        s.sdk_->secondary().load(s.VIDEO_PLACEMENT, &s);
    });
}

void AllAdsSettings::onInitializationFailed(SecondaryInitError error, const std::string& message) {
    debugLog(fmt::format("Init Failed: [{}]: {}", toString(error), message));
}

void AllAdsSettings::onAdLoaded(const std::string& placementId) {
    debugLog("Load Success: " + placementId);
    // The id is copied into the task because the reference may not outlive this call.
    onMainThread([placementId](AllAdsSettings& s) { s.markSecondaryReady(placementId); });
}

void AllAdsSettings::onAdFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                      const std::string& message) {
    debugLog(fmt::format("Load Failed: [{}:{}] {}", toString(error), placementId, message));
}

void AllAdsSettings::onShowFailure(const std::string&, SecondaryShowError error, const std::string& message) {
    debugLog(fmt::format("onShowFailure: [{}]: {}", toString(error), message));
}

void AllAdsSettings::onShowStart(const std::string& placementId) {
    debugLog("onShowStart: " + placementId);
    // A placement that starts showing is marked ready again (the show call cleared it).
    onMainThread([placementId](AllAdsSettings& s) { s.markSecondaryReady(placementId); });
}

void AllAdsSettings::onShowClick(const std::string& placementId) {
    debugLog("onShowClick: " + placementId);
}

void AllAdsSettings::onShowComplete(const std::string& placementId, SecondaryCompletion state) {
    onMainThread([placementId, state](AllAdsSettings& s) {
        // A rewarded video pays only when it ran to Completed, and the next one is loaded at once.
        // A skipped one matches no branch and pays nothing.
        if (placementId == s.REWARDED_VIDEO_PLACEMENT && state == SecondaryCompletion::Completed) {
            s.GrantReward();
            s.sdk_->secondary().load(s.REWARDED_VIDEO_PLACEMENT, &s);
        } else if (placementId == s.VIDEO_PLACEMENT && state == SecondaryCompletion::Skipped) {
            s.sdk_->secondary().load(s.VIDEO_PLACEMENT, &s);
        } else if (state == SecondaryCompletion::Error) {
            ads::debugWarning("The secondary network's ad did not finish due to an error");
        }
    });
}

// ---------------------------------------------------------------- analytics

void AllAdsSettings::AnalyticsInitilization() {
    if (!sdk_) return;
    AnalyticsService& analytics = sdk_->analytics();
    // Collection is enabled only once the dependencies are reported available; another status is
    // logged and collection is left as it was. Passing this as the last argument lets release()
    // cancel the callback.
    analytics.checkAndFixDependencies(
        [this, &analytics](DependencyStatus status) {
            dependencyStatus = status;
            if (status == DependencyStatus::Available) {
                (void)analytics.defaultAppName();
                debugLog("Enabling data collection.");
                analytics.setCollectionEnabled(true);
            } else {
                ads::debugError(
                    fmt::format("Could not resolve all analytics dependencies: {}", toString(status)));
            }
        },
        this);
}

void AllAdsSettings::LogEvent(std::string name) {
    // Events raised while offline are dropped here, not stored for later.
    if (!ads::internetReachable(sdk_)) return;
    try {
        // An exception from the analytics call is logged and goes no further, so a failed event
        // does not interrupt the game; the closing log line is written either way.
        sdk_->analytics().logEvent(name);
    } catch (const std::exception& e) {
        debugLog(std::string("Exception Generated") + e.what());
    }
    debugLog("Logging an Event: " + name);
}

// ---------------------------------------------------------------- names

void AllAdsSettings::reflect(eng::TypeBuilder<AllAdsSettings>& b) {
    using eng::Value;
    using eng::ValueKind;
    b.op("initMainMenuADs", &AllAdsSettings::initMainMenuADs)
        .op("InitGamePlayStartADs", &AllAdsSettings::InitGamePlayStartADs)
        .op("RequestBannerAd", &AllAdsSettings::RequestBannerAd)
        .op("ShowBannerAd", &AllAdsSettings::ShowBannerAd)
        .op("HideBannerAd", &AllAdsSettings::HideBannerAd)
        .op("HideBannerAdGameplay", &AllAdsSettings::HideBannerAdGameplay)
        .op("RequestRectBannerAd", &AllAdsSettings::RequestRectBannerAd)
        .op("ShowRectBannerAd", &AllAdsSettings::ShowRectBannerAd)
        .op("HideRectBannerAd", &AllAdsSettings::HideRectBannerAd)
        .op("HideRectBannerAdGameplay", &AllAdsSettings::HideRectBannerAdGameplay)
        .op("ShowInterstitialAd2", &AllAdsSettings::ShowInterstitialAd2)
        .op("ShowInterstitialSplashAd", &AllAdsSettings::ShowInterstitialSplashAd)
        .op("ShowSecondaryThanInterstitialAd", &AllAdsSettings::ShowSecondaryThanInterstitialAd)
        .op("ShowPrimaryInterstitialSecondaryAd", &AllAdsSettings::ShowPrimaryInterstitialSecondaryAd)
        .op("ShowRewardedAdPrimary", &AllAdsSettings::ShowRewardedAdPrimary)
        .op("ShowSecondaryRewardedVideo", &AllAdsSettings::ShowSecondaryRewardedVideo)
        .op("GrantReward", &AllAdsSettings::GrantReward)
        .op("LogEvent", &AllAdsSettings::LogEvent);
    // The lambdas cover what a member pointer cannot: the statics have none, and the values read
    // with load() must first be turned into plain ones.
    b.field("interstitialSecondaryBool", &AllAdsSettings::interstitialSecondaryBool)
        .field("rewardedSecondaryBool", &AllAdsSettings::rewardedSecondaryBool)
        .field("isShowLogs", &AllAdsSettings::isShowLogs)
        .field("isTestAds", &AllAdsSettings::isTestAds)
        .field("dependencyStatus", ValueKind::Int,
               [](const AllAdsSettings& s) { return Value(static_cast<int32_t>(s.dependencyStatus.load())); })
        .field("bannerAdPosition", &AllAdsSettings::bannerAdPosition)
        .field("rectBannerAdPosition", &AllAdsSettings::rectBannerAdPosition)
        .field("isBannerAdLoaded", ValueKind::Bool,
               [](const AllAdsSettings& s) { return Value(s.isBannerAdLoaded.load()); })
        .field("isRectBannerAdLoaded", ValueKind::Bool,
               [](const AllAdsSettings& s) { return Value(s.isRectBannerAdLoaded.load()); })
        .field("secondaryId", &AllAdsSettings::secondaryId)
        .field("VIDEO_PLACEMENT", &AllAdsSettings::VIDEO_PLACEMENT)
        .field("REWARDED_VIDEO_PLACEMENT", &AllAdsSettings::REWARDED_VIDEO_PLACEMENT)
        .field("_interstitialCount", &AllAdsSettings::_interstitialCount)
        .field("_bannerCount", &AllAdsSettings::_bannerCount)
        .field("_rectAdCount", &AllAdsSettings::_rectAdCount)
        .field("_rewardedAdCount", &AllAdsSettings::_rewardedAdCount)
        .field("mainMenuAdsInitOnce", ValueKind::Bool,
               [](const AllAdsSettings&) { return Value(mainMenuAdsInitOnce); })
        .field("gamePlayAdsInitOnce", ValueKind::Bool,
               [](const AllAdsSettings&) { return Value(gamePlayAdsInitOnce); })
        .field("isInterstitalonceShown", ValueKind::Bool,
               [](const AllAdsSettings&) { return Value(isInterstitalonceShown); })
        .field("_AdShownCheckForAppOpen", ValueKind::Bool,
               [](const AllAdsSettings&) { return Value(_AdShownCheckForAppOpen); });
}

}  // namespace game
