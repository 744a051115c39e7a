/*
 * Runs a simulated ad network inside the process. Public ad objects are thin handles over a shared
 * per-ad state, and that state shares one network core holding settings, the banner list and a
 * task thread. A load, a show or a banner click is checked on the caller's thread, then queued on
 * the task thread, which checks the state again, changes it under the ad's mutex and fires the
 * events after unlocking. Queued work carries a key (the ad, a listener entry or an owner), so
 * destroying or removing that key can cancel it.
 */
#include "platform/sdk/primary_network.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/os/test_ids.h"

namespace eng::sdk {

// The range check comes before the cast, so an integer outside 0 to 6, such as -1 or 7, gives
// nullopt and never becomes an AdPosition.
std::optional<AdPosition> toAdPosition(int value) {
    if (value < 0 || value > 6) return std::nullopt;
    return static_cast<AdPosition>(value);
}

std::string_view toString(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

// A positive density is kept as given; zero or less means unknown and is estimated from the shape.
// 1080x2400 has a ratio of 2.22, so it counts as a phone and gets 1080 / 360 = 3.0; 1536x2048 has
// 1.33, so it counts as a tablet and gets 1536 / 600 = 2.56.
ScreenMetrics ScreenMetrics::of(int widthPx, int heightPx, float density) {
    if (density <= 0) {
        // Phones are long (16:9 and longer), tablets squarer (16:10, 4:3): a phone's short side is
        // about 360 dp, a small tablet's 600 dp.
        const float shortSide = float(std::min(widthPx, heightPx)),
                    longSide = float(std::max(widthPx, heightPx));
        // Testing shortSide first avoids dividing by zero for an empty screen, which then counts
        // as a phone.
        const bool tablet = shortSide > 0 && longSide / shortSide < 1.7f;
        // The floor of 1 covers small or empty screens: 320x480 would give 320 / 600 = 0.53, and
        // 0x0 would give 0, which later divisions by density could not use.
        density = std::max(1.f, shortSide / (tablet ? 600.f : 360.f));
    }
    return {widthPx, heightPx, density};
}

// The height is 15% of the screen height in dp, kept within 50 to 90. 2400 px at density 3 is 800
// dp, so 120 is cut to 90; 1080 px at density 3 is 360 dp and gives 54. Without a positive
// density, pixels are taken as dp.
AdSize AdSize::anchoredAdaptive(int widthDp, const ScreenMetrics& screen) {
    float heightDp = screen.density > 0 ? float(screen.heightPx) / screen.density : float(screen.heightPx);
    int h = std::clamp(static_cast<int>(std::lround(heightDp * 0.15f)), 50, 90);
    return {widthDp, h, Kind::AnchoredAdaptive};
}

// The cast drops the fraction, so the banner is not wider than the screen: 1080 px at density
// 2.625 is 411.43 dp and becomes 411.
AdSize AdSize::fullWidthAnchoredAdaptive(const ScreenMetrics& screen) {
    int widthDp =
        screen.density > 0 ? static_cast<int>(float(screen.widthPx) / screen.density) : screen.widthPx;
    return anchoredAdaptive(widthDp, screen);
}

// Both the traces and the VisibleBanner list take their format from here. A size kind without its
// own case is reported as a plain "banner".
std::string_view bannerFormat(const AdSize& size) {
    switch (size.kind) {
        case AdSize::Kind::MediumRectangle:
            return "rect";
        case AdSize::Kind::AnchoredAdaptive:
            return "adaptive";
        default:
            return "banner";
    }
}

namespace detail {

// One AdCore type serves all four kinds; the kind decides the traced format, whether a reload
// keeps the current ad, and whether closing can earn a reward.
enum class Kind { Banner, Interstitial, Rewarded, AppOpen };

// Held by shared_ptr because its address is the cancel key of the notifications queued for this
// listener, and a queued notification must keep the listener alive.
struct AppStateEntry {
    const void* owner;
    PrimaryNetwork::AppStateListener listener;
};

// Owned jointly by the network and its ads, so an ad handle that outlives the network still has
// valid settings, observer and queue to refer to.
struct PrimaryCore {
    // A missing observer, stack or clock is replaced by a default here, so the rest of the code
    // uses them without a null test.
    PrimaryCore(const os::Device& d, PrimaryNetworkOptions& o)
        : device(d),
          observer(o.observer ? o.observer : std::make_shared<ObserverHub>()),
          fullScreen(o.fullScreen ? o.fullScreen : std::make_shared<FullScreenStack>()),
          wallClock(o.wallClock ? o.wallClock : WallClock([] { return std::chrono::system_clock::now(); })),
          behaviour(o.behaviour),
          thread("sdk-primary", o.clock) {}

    // Returns a copy, so a caller works with one consistent set of values even if setBehaviour()
    // runs meanwhile.
    os::PrimaryBehaviour currentBehaviour() const {
        std::lock_guard lock(m);
        return behaviour;
    }
    float density() const {
        std::lock_guard lock(m);
        return screen.density;
    }
    void trace(std::string_view kind, std::string_view format, std::string_view unit) {
        observer->ad(kind, Network::Primary, format, unit);
    }

    const os::Device& device;
    std::shared_ptr<ObserverHub> observer;
    std::shared_ptr<FullScreenStack> fullScreen;
    WallClock wallClock;
    MainThreadDispatcher dispatcher;
    std::atomic<bool> initialized{false};
    std::atomic<std::uint64_t> bannersStamp{0};  // see PrimaryNetwork::bannersStamp
    // Call this after the banner state has changed, not before: the release here pairs with the
    // acquire in PrimaryNetwork::bannersStamp(), so a reader that sees the new stamp also sees the
    // change.
    void bannersChanged() { bannersStamp.fetch_add(1, std::memory_order_release); }
    // One counter for all ad kinds, starting at 1, so ids are unique within the network and 0
    // never names an ad.
    std::atomic<std::uint64_t> nextId{1};

    mutable std::mutex m;  // guards the fields below
    os::PrimaryBehaviour behaviour;
    RequestConfiguration requestConfiguration;
    bool pauseOnBackground = false;
    ScreenMetrics screen;
    std::vector<std::shared_ptr<AppStateEntry>> listeners;
    // Weak, so the list does not keep an ad alive once its handle is gone; expired entries are
    // removed when the next banner is created.
    std::vector<std::weak_ptr<AdCore>> banners;

    TaskThread thread;  // last: stopped and joined before the rest goes
};

// The state behind one ad of any kind, shared by its handle and its queued tasks. Its mutex and
// the network's are never held together, so no lock order between the two is needed; keep it that
// way, and fire events only with the mutex released, because a handler may call back into the ad.
struct AdCore : std::enable_shared_from_this<AdCore> {
    AdCore(std::shared_ptr<PrimaryCore> n, Kind k, std::string u)
        : net(std::move(n)), kind(k), unit(std::move(u)), id(net->nextId++) {}

    // Reads size without the lock, which works because createBannerView() sets it before anyone
    // else can reach the ad.
    std::string_view format() const {
        switch (kind) {
            case Kind::Banner:
                return bannerFormat(size);
            case Kind::Interstitial:
                return "interstitial";
            case Kind::Rewarded:
                return "rewarded";
            case Kind::AppOpen:
                return "app_open";
        }
        return "banner";
    }

    // The latency and fill are taken now, so a later setBehaviour() does not alter a load already
    // under way. Whether the internet is reachable is tested only on completion.
    void load(const AdRequest& r) {
        os::PrimaryBehaviour b = net->currentBehaviour();
        std::uint64_t gen;
        {
            std::lock_guard lock(m);
            if (destroyed) return;
            // Each load replaces the one before: after two quick calls the pending tasks carry 1
            // and 2, and completeLoad() ignores the first because loadGen is already 2.
            gen = ++loadGen;
            request = r;
            // A banner keeps its current ad on screen while a new one loads; a full-screen ad
            // cannot be shown until the new load completes.
            if (kind != Kind::Banner) loaded = false;
        }
        net->trace("request", format(), unit);
        // Keyed by this ad so that destroy() can cancel it. A destroy() on another thread may fall
        // between the unlock and this post, which is why completeLoad() tests destroyed again.
        net->thread.post(
            b.loadSeconds, [self = shared_from_this(), gen, fill = b.fill] { self->completeLoad(gen, fill); },
            this);
    }

    void completeLoad(std::uint64_t gen, bool fill) {
        bool online = net->device.internetReachable();
        bool ok = online && fill;
        {
            std::lock_guard lock(m);
            if (destroyed || gen != loadGen) return;
            // A failed reload also clears loaded for a banner, so the ad it was still displaying
            // leaves the visible list.
            loaded = ok;
            // A completed load makes the object usable for another showing, even if its previous
            // ad was already shown.
            shown = false;
        }
        if (kind == Kind::Banner) net->bannersChanged();
        if (ok) {
            net->trace("load", format(), unit);
            loadedEvent.fire();
        } else {
            net->trace("fail", format(), unit);
            AdError e;
            // Being offline takes precedence: with no internet and no fill, the error is the
            // network error.
            e.code = online ? AdError::kNoFill : AdError::kNetworkError;
            e.message = online ? "No fill." : "Network error: the internet is not reachable.";
            failedToLoad.fire(e);
        }
    }

    // Full-screen show (interstitial, rewarded, app-open).
    void show() {
        {
            std::lock_guard lock(m);
            if (destroyed) return;
        }
        // Traced before any check of readiness, so "show" records the request, and a show that is
        // later refused is traced too.
        net->trace("show", format(), unit);
        // The outcome is fixed at the moment of the show call and kept until the ad closes.
        os::RewardOutcome reward = net->currentBehaviour().reward;
        net->thread.post(
            0.0, [self = shared_from_this(), reward] { self->open(reward); }, this);
    }

    // Runs on the network's thread and decides there whether the ad may open, by its state at that
    // moment rather than when show() was called. A refusal is only noted under the lock and
    // reported after it.
    void open(os::RewardOutcome reward) {
        std::uint64_t gen = 0;
        AdError refusal;
        bool refused = false;
        {
            std::lock_guard lock(m);
            if (destroyed) return;
            if (isOpen) {
                refused = true;
                refusal.code = AdError::kAlreadyShowing;
                refusal.message = "The ad is already showing.";
            } else if (format() == "app_open" && net->fullScreen->size() > 0) {
                // An app-open ad greets a return to the app; it never stacks on other full-screen
                // content (another app-open ad, an interstitial, a video).
                refused = true;
                refusal.code = AdError::kAlreadyShowing;
                refusal.message = "Another full-screen ad is showing.";
            } else if (!loaded || shown) {
                refused = true;
                refusal.code = AdError::kNotReady;
                // Opening clears loaded as well, so shown picks the message: it tells a used ad
                // from one that never loaded or whose last load failed.
                refusal.message = shown ? "The ad has already been shown." : "The ad is not ready.";
            } else {
                // shown stays set after closing, so each successful load allows one showing and a
                // second show() is refused until another load completes.
                shown = true;
                loaded = false;
                isOpen = true;
                rewardOutcome = reward;
                gen = ++openGen;
            }
        }
        if (refused) {
            failedToShow.fire(refusal);
            return;
        }
        // Pushed before the events fire, so a handler of opening that asks the host to close the
        // top ad finds this one there.
        pushFullScreen(gen);
        // Read when the ad opens, not when show() was called; zero or less leaves the ad open
        // until something else closes it.
        double autoClose = net->currentBehaviour().autoCloseSeconds;
        if (autoClose > 0.0)
            net->thread.post(
                autoClose, [self = shared_from_this(), gen] { self->close(gen, false); }, this);
        opening.fire();
        impression.fire();
        paid.fire(AdValue{"USD", 1500, 1});
    }

    // The stack gets only a weak pointer, so an entry does not keep a discarded ad alive. Its
    // close callback may run on the host's thread, so it just queues close(), and the events still
    // arrive on the network's thread.
    void pushFullScreen(std::uint64_t gen) {
        std::weak_ptr<AdCore> weak = shared_from_this();
        net->fullScreen->push(
            FullScreenAdInfo{id, Network::Primary, std::string(format()), unit}, [weak, gen](CloseKind how) {
                if (auto self = weak.lock())
                    self->net->thread.post(
                        0.0,
                        [self, gen, skipped = how == CloseKind::Skipped] { self->close(gen, true, skipped); },
                        self.get());
            });
    }

    // A rewarded ad skipped before its end earns nothing, whatever the behaviour says.
    void close(std::uint64_t gen, bool fromStack, bool skipped = false) {
        bool earned;
        {
            std::lock_guard lock(m);
            // Drops late or double closes. If the player closes showing 1 and showing 2 then
            // opens, the auto-close timer of showing 1 still carries gen 1, differs from openGen 2
            // and does nothing.
            if (destroyed || !isOpen || gen != openGen) return;
            isOpen = false;
            // An auto-close leaves skipped false, so it earns the reward like an ad watched to its
            // end.
            earned = kind == Kind::Rewarded && rewardOutcome == os::RewardOutcome::Earned && !skipped;
        }
        // A close that came through the stack needs no removal here; only the auto-close has to
        // take its own entry off.
        if (!fromStack) net->fullScreen->remove(id);
        if (earned) userEarnedReward.fire(Reward{"reward", 1.0});
        closed.fire();
    }

    // A click on a visible banner opens its page full screen.
    bool click() {
        {
            std::lock_guard lock(m);
            // Gives the caller an immediate answer. True from click() means the click was accepted
            // and queued, not that the page is open yet.
            if (destroyed || !visible || !loaded || isOpen) return false;
        }
        net->thread.post(
            0.0,
            [self = shared_from_this()] {
                std::uint64_t gen;
                {
                    std::lock_guard lock(self->m);
                    // Tested again because the banner may have been destroyed, or opened by an
                    // earlier queued click, since the check in click(). Two quick clicks thus open
                    // one page.
                    if (self->destroyed || self->isOpen) return;
                    self->isOpen = true;
                    gen = ++self->openGen;
                }
                // The click is reported before the page goes on the stack. No auto-close is queued
                // for it, so the page stays until the host closes it or the banner is destroyed.
                self->clicked.fire();
                self->pushFullScreen(gen);
                self->opening.fire();
            },
            this);
        return true;
    }

    void setVisible(bool v) {
        bool changed;
        {
            // Showing a shown banner (or hiding a hidden one) changes nothing on screen, so the
            // views that copy the banners on a change are not told of one.
            std::lock_guard lock(m);
            if (destroyed) return;
            changed = visible != v;
            visible = v;
        }
        if (changed) net->bannersChanged();
        // Traced on each call, even when visibility did not change, unless the ad is destroyed.
        net->trace(v ? "show" : "hide", format(), unit);
    }

    // The order matters: the flag is set first so that a task starting now gives up, then queued
    // work is cancelled, and only then are the handlers cleared. The cancel comes after the mutex
    // is released, because it waits for a running task that may need that mutex. A second call
    // returns early, so the handle's destructor may follow an explicit destroy().
    void destroy() {
        bool wasOpen;
        {
            std::lock_guard lock(m);
            if (destroyed) return;
            destroyed = true;
            wasOpen = isOpen;
            isOpen = false;
            visible = false;
            loaded = false;
        }
        if (kind == Kind::Banner) net->bannersChanged();
        net->thread.cancel(this);
        // An ad destroyed while open just leaves the stack; neither the closed event nor a reward
        // is fired.
        if (wasOpen) net->fullScreen->remove(id);
        net->trace("destroy", format(), unit);
        // The loop covers the events that share the type without arguments; the others have types
        // of their own and are cleared one by one. Clearing releases whatever the handlers
        // captured.
        for (auto* e : {&loadedEvent, &opening, &closed, &clicked, &impression}) e->clear();
        failedToLoad.clear();
        failedToShow.clear();
        paid.clear();
        userEarnedReward.clear();
    }

    bool isDestroyed() const {
        std::lock_guard lock(m);
        return destroyed;
    }

    const std::shared_ptr<PrimaryCore> net;
    // These const members can be read without the lock, and references to unit stay valid as long
    // as the ad does.
    const Kind kind;
    const std::string unit;
    const std::uint64_t id;

    mutable std::mutex m;  // guards the state below
    bool destroyed = false;
    bool loaded = false;
    bool shown = false;
    bool isOpen = false;
    bool visible = false;
    // Number of the newest load; a completion carrying an older number is ignored.
    std::uint64_t loadGen = 0;
    // Number of the newest showing or banner page; a close request carrying an older number is
    // ignored.
    std::uint64_t openGen = 0;
    os::RewardOutcome rewardOutcome = os::RewardOutcome::Earned;
    AdSize size;
    AdPosition position = AdPosition::Top;
    AdRequest request;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    // Set only for app-open ads, by PrimaryNetwork::loadAppOpenAd().
    std::chrono::system_clock::time_point loadTime;

    AdEvent<> loadedEvent;
    AdEvent<const AdError&> failedToLoad;
    AdEvent<> opening;
    AdEvent<const AdError&> failedToShow;
    AdEvent<> closed;
    AdEvent<> clicked;
    AdEvent<> impression;
    AdEvent<const AdValue&> paid;
    AdEvent<const Reward&> userEarnedReward;
};

}  // namespace detail

// ---- BannerView

BannerView::BannerView(std::shared_ptr<detail::AdCore> core) : core_(std::move(core)) {}
BannerView::~BannerView() {
    destroy();
}
void BannerView::loadAd(const AdRequest& request) {
    core_->load(request);
}
void BannerView::show() {
    core_->setVisible(true);
}
void BannerView::hide() {
    core_->setVisible(false);
}
void BannerView::setPosition(AdPosition position) {
    {
        std::lock_guard lock(core_->m);
        // Setting the same position leaves the stamp alone, so readers do not copy the banners
        // again for nothing.
        if (core_->position == position) return;
        core_->position = position;
    }
    core_->net->bannersChanged();
}
void BannerView::destroy() {
    core_->destroy();
}
// Tells whether the banner was asked to show, not whether it is drawn: one shown before its load
// completes returns true here but is left out of visibleBanners().
bool BannerView::isVisible() const {
    std::lock_guard lock(core_->m);
    return core_->visible;
}
bool BannerView::isDestroyed() const {
    return core_->isDestroyed();
}
AdPosition BannerView::position() const {
    std::lock_guard lock(core_->m);
    return core_->position;
}
AdSize BannerView::adSize() const {
    return core_->size;
}
const std::string& BannerView::adUnitId() const {
    return core_->unit;
}
// Uses the density of the current screen, so the result follows setScreen(): a width of 320 dp
// gives 960 px at density 3.
float BannerView::widthInPixels() const {
    return float(core_->size.width) * core_->net->density();
}
float BannerView::heightInPixels() const {
    return float(core_->size.height) * core_->net->density();
}
std::uint64_t BannerView::id() const {
    return core_->id;
}
AdEvent<>& BannerView::onAdLoaded() {
    return core_->loadedEvent;
}
AdEvent<const AdError&>& BannerView::onAdFailedToLoad() {
    return core_->failedToLoad;
}
AdEvent<>& BannerView::onAdOpening() {
    return core_->opening;
}
AdEvent<>& BannerView::onAdClosed() {
    return core_->closed;
}
AdEvent<>& BannerView::onAdClicked() {
    return core_->clicked;
}
AdEvent<>& BannerView::onAdImpression() {
    return core_->impression;
}
AdEvent<const AdValue&>& BannerView::onAdPaid() {
    return core_->paid;
}

// ---- FullScreenAd

FullScreenAd::FullScreenAd(std::shared_ptr<detail::AdCore> core) : core_(std::move(core)) {}
FullScreenAd::~FullScreenAd() {
    destroy();
}
void FullScreenAd::loadAd(const AdRequest& request) {
    core_->load(request);
}
bool FullScreenAd::isLoaded() const {
    std::lock_guard lock(core_->m);
    return core_->loaded && !core_->shown && !core_->destroyed;
}
// Returns before the outcome is known. Opening or a refusal arrives later as an event, and a
// destroyed ad gives neither.
void FullScreenAd::show() {
    core_->show();
}
void FullScreenAd::destroy() {
    core_->destroy();
}
bool FullScreenAd::isDestroyed() const {
    return core_->isDestroyed();
}
const std::string& FullScreenAd::adUnitId() const {
    return core_->unit;
}
std::uint64_t FullScreenAd::id() const {
    return core_->id;
}
AdEvent<>& FullScreenAd::onAdLoaded() {
    return core_->loadedEvent;
}
AdEvent<const AdError&>& FullScreenAd::onAdFailedToLoad() {
    return core_->failedToLoad;
}
AdEvent<>& FullScreenAd::onAdOpening() {
    return core_->opening;
}
AdEvent<const AdError&>& FullScreenAd::onAdFailedToShow() {
    return core_->failedToShow;
}
AdEvent<>& FullScreenAd::onAdClosed() {
    return core_->closed;
}
AdEvent<>& FullScreenAd::onAdClicked() {
    return core_->clicked;
}
AdEvent<>& FullScreenAd::onAdImpression() {
    return core_->impression;
}
AdEvent<const AdValue&>& FullScreenAd::onAdPaid() {
    return core_->paid;
}
// Every ad core has this event, but it is fired only for the rewarded kind, so it is exposed only
// here.
AdEvent<const Reward&>& RewardedAd::onUserEarnedReward() {
    return core_->userEarnedReward;
}

// ---- AppOpenAd

AppOpenAd::AppOpenAd(std::shared_ptr<detail::AdCore> core) : core_(std::move(core)) {}
AppOpenAd::~AppOpenAd() {
    destroy();
}
// Looks at this ad alone, not at the full-screen stack, so show() can still be refused after true
// when other full-screen content is open.
bool AppOpenAd::canShowAd() const {
    std::lock_guard lock(core_->m);
    return core_->loaded && !core_->shown && !core_->destroyed;
}
void AppOpenAd::show() {
    core_->show();
}
void AppOpenAd::destroy() {
    core_->destroy();
}
// Read without a lock, like orientation() and request(): the values are written before the handle
// exists and an app-open ad has no reload to change them.
std::chrono::system_clock::time_point AppOpenAd::loadTime() const {
    return core_->loadTime;
}
const std::string& AppOpenAd::adUnitId() const {
    return core_->unit;
}
ScreenOrientation AppOpenAd::orientation() const {
    return core_->orientation;
}
const AdRequest& AppOpenAd::request() const {
    return core_->request;
}
std::uint64_t AppOpenAd::id() const {
    return core_->id;
}
AdEvent<>& AppOpenAd::onAdFullScreenContentOpened() {
    return core_->opening;
}
AdEvent<>& AppOpenAd::onAdFullScreenContentClosed() {
    return core_->closed;
}
AdEvent<const AdError&>& AppOpenAd::onAdFullScreenContentFailed() {
    return core_->failedToShow;
}
AdEvent<>& AppOpenAd::onAdImpressionRecorded() {
    return core_->impression;
}
AdEvent<>& AppOpenAd::onAdClicked() {
    return core_->clicked;
}
AdEvent<const AdValue&>& AppOpenAd::onAdPaid() {
    return core_->paid;
}

// ---- PrimaryNetwork

PrimaryNetwork::PrimaryNetwork(const os::Device& device, PrimaryNetworkOptions options)
    : core_(std::make_shared<detail::PrimaryCore>(device, options)) {}

// The thread is stopped first so that no task runs during the rest. Ad handles may still hold the
// core afterwards.
PrimaryNetwork::~PrimaryNetwork() {
    core_->thread.stop();
    // Declared before the lock, so it is destroyed after the unlock and the listeners' captured
    // objects are released without the mutex held.
    std::vector<std::shared_ptr<detail::AppStateEntry>> listeners;
    std::lock_guard lock(core_->m);
    listeners.swap(core_->listeners);
}

// Every call gets its callback, also after initialisation, then without the delay. The raw core
// pointer is enough because the queue belongs to the core itself.
void PrimaryNetwork::initialize(InitializationCallback onComplete, const void* owner) {
    double delay = core_->initialized ? 0.0 : core_->currentBehaviour().initSeconds;
    core_->thread.post(
        delay,
        [core = core_.get(), onComplete = std::move(onComplete)] {
            // Set before the callback, so isInitialized() is already true inside it.
            core->initialized = true;
            if (onComplete) onComplete(InitializationStatus{{{"primary", true}}});
        },
        owner);
}

bool PrimaryNetwork::isInitialized() const {
    return core_->initialized;
}

void PrimaryNetwork::setRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(core_->m);
    core_->requestConfiguration = std::move(configuration);
}

RequestConfiguration PrimaryNetwork::requestConfiguration() const {
    std::lock_guard lock(core_->m);
    return core_->requestConfiguration;
}

void PrimaryNetwork::setIosAppPauseOnBackground(bool pause) {
    std::lock_guard lock(core_->m);
    core_->pauseOnBackground = pause;
}

bool PrimaryNetwork::iosAppPauseOnBackground() const {
    std::lock_guard lock(core_->m);
    return core_->pauseOnBackground;
}

std::unique_ptr<BannerView> PrimaryNetwork::createBannerView(std::string adUnitId, AdSize size,
                                                             AdPosition position) {
    auto core = std::make_shared<detail::AdCore>(core_, detail::Kind::Banner, std::move(adUnitId));
    // No lock is needed yet: the core is still known only to this function.
    core->size = size;
    core->position = position;
    {
        std::lock_guard lock(core_->m);
        auto& list = core_->banners;
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }), list.end());
        list.push_back(core);
    }
    core_->bannersChanged();
    // BannerView's constructor is private and open to this class as a friend, which
    // std::make_unique could not use.
    return std::unique_ptr<BannerView>(new BannerView(std::move(core)));
}

// Full-screen ads are not added to the banner list; the host reaches them through the full-screen
// stack once they open.
std::unique_ptr<InterstitialAd> PrimaryNetwork::createInterstitialAd(std::string adUnitId) {
    return std::unique_ptr<InterstitialAd>(new InterstitialAd(
        std::make_shared<detail::AdCore>(core_, detail::Kind::Interstitial, std::move(adUnitId))));
}

std::unique_ptr<RewardedAd> PrimaryNetwork::createRewardedAd(std::string adUnitId) {
    return std::unique_ptr<RewardedAd>(
        new RewardedAd(std::make_shared<detail::AdCore>(core_, detail::Kind::Rewarded, std::move(adUnitId))));
}

// The ad object is created only when the load succeeds, so a pending load is cancelled through the
// owner key and cannot be cancelled through an ad. Fill and latency are fixed now, reachability is
// tested on completion.
void PrimaryNetwork::loadAppOpenAd(std::string adUnitId, ScreenOrientation orientation,
                                   const AdRequest& request, AppOpenLoadCallback callback,
                                   const void* owner) {
    os::PrimaryBehaviour b = core_->currentBehaviour();
    core_->trace("request", "app_open", adUnitId);
    core_->thread.post(
        b.loadSeconds,
        [core = core_, unit = std::move(adUnitId), orientation, request, fill = b.fill,
         callback = std::move(callback)]() mutable {
            bool online = core->device.internetReachable();
            if (!online || !fill) {
                core->trace("fail", "app_open", unit);
                AdError e;
                e.code = online ? AdError::kNoFill : AdError::kNetworkError;
                e.message = online ? "No fill." : "Network error: the internet is not reachable.";
                // The error is a local of this task, so the callback must copy what it wants to
                // keep.
                if (callback) callback(nullptr, &e);
                return;
            }
            auto ad = std::make_shared<detail::AdCore>(core, detail::Kind::AppOpen, std::move(unit));
            // Marked loaded directly, without completeLoad() or its loaded event; the callback
            // takes the place of that event.
            ad->loaded = true;
            ad->orientation = orientation;
            ad->request = std::move(request);
            ad->loadTime = core->wallClock();
            core->trace("load", "app_open", ad->unit);
            // The handle is built even when there is no callback; its destructor then destroys the
            // ad as the task ends, after "load" was traced.
            std::unique_ptr<AppOpenAd> handle(new AppOpenAd(std::move(ad)));
            if (callback) callback(std::move(handle), nullptr);
        },
        owner);
}

// App-state notifications are queued under their own entry's key, so this does not drop them;
// removeAppStateListener() does.
void PrimaryNetwork::cancelCallbacks(const void* owner) {
    core_->thread.cancel(owner);
}

void PrimaryNetwork::addAppStateListener(const void* owner, AppStateListener listener) {
    // An empty function is refused here because calling it later on the network's thread would
    // throw.
    if (!listener) return;
    std::lock_guard lock(core_->m);
    core_->listeners.push_back(
        std::make_shared<detail::AppStateEntry>(detail::AppStateEntry{owner, std::move(listener)}));
}

// Removes all entries of that owner, since one owner may have added several.
void PrimaryNetwork::removeAppStateListener(const void* owner) {
    std::vector<std::shared_ptr<detail::AppStateEntry>> removed;
    {
        std::lock_guard lock(core_->m);
        auto& list = core_->listeners;
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->owner == owner) {
                removed.push_back(*it);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Cancelled after the unlock: cancel waits for a running listener, and one that calls back
    // into the network for the same mutex would otherwise deadlock.
    for (auto& entry : removed) core_->thread.cancel(entry.get());
}

// Works on a copy of the list, so a listener may add or remove listeners while it runs. One added
// after the copy does not hear of this state.
void PrimaryNetwork::notifyAppState(AppState state) {
    std::vector<std::shared_ptr<detail::AppStateEntry>> listeners;
    {
        std::lock_guard lock(core_->m);
        listeners = core_->listeners;
    }
    for (auto& entry : listeners)
        core_->thread.post(
            0.0, [entry, state] { entry->listener(state); }, entry.get());
}

MainThreadDispatcher& PrimaryNetwork::dispatcher() {
    return core_->dispatcher;
}

// Loads already requested keep their old latency and fill, but the auto-close time is read on
// opening, so the new one applies to ads that open from now on.
void PrimaryNetwork::setBehaviour(const os::PrimaryBehaviour& behaviour) {
    std::lock_guard lock(core_->m);
    core_->behaviour = behaviour;
}

os::PrimaryBehaviour PrimaryNetwork::behaviour() const {
    return core_->currentBehaviour();
}

void PrimaryNetwork::setScreen(const ScreenMetrics& screen) {
    std::lock_guard lock(core_->m);
    core_->screen = screen;
}

ScreenMetrics PrimaryNetwork::screen() const {
    std::lock_guard lock(core_->m);
    return core_->screen;
}

// Only starts the close: the ad's events follow later from a task on its network's thread.
bool PrimaryNetwork::closeShowingAd(CloseKind kind) {
    return core_->fullScreen->closeTop(kind);
}

// The banner is looked up under the network's lock but clicked after it, since click() takes the
// banner's own lock. An unknown id gives false, as does a banner that is hidden, not loaded or
// already open.
bool PrimaryNetwork::clickBanner(std::uint64_t bannerId) {
    std::shared_ptr<detail::AdCore> target;
    {
        std::lock_guard lock(core_->m);
        for (auto& weak : core_->banners) {
            auto banner = weak.lock();
            if (banner && banner->id == bannerId) target = banner;
        }
    }
    return target && target->click();
}

// Strong references are collected under the network's lock first, then each banner is read under
// its own lock, so the two are not nested and no banner is freed while it is being copied.
std::vector<VisibleBanner> PrimaryNetwork::visibleBanners() const {
    std::vector<std::shared_ptr<detail::AdCore>> banners;
    {
        std::lock_guard lock(core_->m);
        for (auto& weak : core_->banners)
            if (auto b = weak.lock()) banners.push_back(std::move(b));
    }
    std::vector<VisibleBanner> out;
    for (auto& b : banners) {
        std::lock_guard lock(b->m);
        if (b->destroyed || !b->visible || !b->loaded) continue;
        out.push_back(VisibleBanner{b->id, std::string(b->format()), b->unit, b->size, b->position,
                                    os::test_ids::isPrimaryTestUnit(b->unit)});
    }
    return out;
}

// Read the stamp before copying the banners: a change during the copy then gives a different stamp
// next time and is not missed.
std::uint64_t PrimaryNetwork::bannersStamp() const {
    return core_->bannersStamp.load(std::memory_order_acquire);
}

FullScreenStack& PrimaryNetwork::fullScreen() {
    return *core_->fullScreen;
}
void PrimaryNetwork::advanceTo(double t) {
    core_->thread.advanceTo(t);
}
void PrimaryNetwork::waitIdle() {
    core_->thread.waitIdle();
}
double PrimaryNetwork::now() const {
    return core_->thread.now();
}

}  // namespace eng::sdk
