/*
 * Simulates a video ad network: load and show requests are traced on the caller's thread, then
 * decided later on one worker thread, which also makes the listener callbacks. A placement must be
 * loaded after initialisation before it can be shown, and a successful show uses up that load. The
 * open show is known by its id, which ties together the full-screen stack, the auto-close timer
 * and the completion, so the first close to arrive ends it and later ones find nothing to do.
 * Core's mutex is released before listeners or the full-screen stack are called.
 */
#include "platform/sdk/secondary_network.h"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/os/test_ids.h"

namespace eng::sdk {

std::string_view toString(SecondaryInitError e) {
    switch (e) {
        case SecondaryInitError::InternalError:
            return "INTERNAL_ERROR";
        case SecondaryInitError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryInitError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    return "INTERNAL_ERROR";
}

std::string_view toString(SecondaryLoadError e) {
    switch (e) {
        case SecondaryLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case SecondaryLoadError::InternalError:
            return "INTERNAL_ERROR";
        case SecondaryLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryLoadError::NoFill:
            return "NO_FILL";
        case SecondaryLoadError::Timeout:
            return "TIMEOUT";
    }
    return "INTERNAL_ERROR";
}

std::string_view toString(SecondaryShowError e) {
    switch (e) {
        case SecondaryShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case SecondaryShowError::NotReady:
            return "NOT_READY";
        case SecondaryShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case SecondaryShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryShowError::NoConnection:
            return "NO_CONNECTION";
        case SecondaryShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case SecondaryShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "INTERNAL_ERROR";
}

std::string_view toString(SecondaryCompletion c) {
    switch (c) {
        case SecondaryCompletion::Skipped:
            return "SKIPPED";
        case SecondaryCompletion::Completed:
            return "COMPLETED";
        case SecondaryCompletion::Error:
            return "ERROR";
    }
    // Reached by a value outside the enumerators, which the integer cast in show() could produce.
    return "ERROR";
}

// State shared by the public methods and the worker's tasks. It is held by shared_ptr so that the
// close callback left in the full-screen stack can refer to it weakly and do nothing once the
// network is gone.
struct SecondaryNetwork::Core {
    Core(const os::Device& d, SecondaryNetworkOptions& o)
        : device(d),
          observer(o.observer ? o.observer : std::make_shared<ObserverHub>()),
          fullScreen(o.fullScreen ? o.fullScreen : std::make_shared<FullScreenStack>()),
          behaviour(o.behaviour),
          thread("sdk-secondary", o.clock) {
        // Later lines win when names coincide: a name configured for both formats ends up
        // rewarded.
        placements[std::string(os::test_ids::kInterstitialPlacement)].rewarded = false;
        placements[std::string(os::test_ids::kRewardedPlacement)].rewarded = true;
        if (!o.interstitialPlacement.empty()) placements[o.interstitialPlacement].rewarded = false;
        if (!o.rewardedPlacement.empty()) placements[o.rewardedPlacement].rewarded = true;
    }

    struct Placement {
        bool rewarded = false;
        // A flag, not a count: loading the same placement twice still allows one show.
        bool loaded = false;
    };
    struct OpenShow {
        std::uint64_t id = 0;
        std::string placement;
        SecondaryShowListener* listener = nullptr;
        // Most-derived address of the listener, the key that removeOwner() compares.
        const void* owner = nullptr;
        // Fixed when show() is called; finish() may turn Completed into Skipped.
        SecondaryCompletion result = SecondaryCompletion::Completed;
    };

    // Returns a copy, so a request keeps the settings it started with even if setBehaviour() runs
    // before its task does.
    os::SecondaryBehaviour currentBehaviour() const {
        std::lock_guard lock(m);
        return behaviour;
    }
    // Takes m, which is not recursive, so neither this nor trace() may be called with m held. An
    // unknown placement counts as "interstitial".
    std::string_view format(std::string_view placement) const {
        std::lock_guard lock(m);
        auto it = placements.find(std::string(placement));
        return it != placements.end() && it->second.rewarded ? "rewarded" : "interstitial";
    }
    void trace(std::string_view kind, std::string_view placement) {
        observer->ad(kind, Network::Secondary, format(placement), placement);
    }

    // Ends the open show (when id still names it) and reports its completion; a show skipped
    // before its video ended completes as skipped.
    void finish(std::uint64_t showId, bool fromStack, bool skipped = false) {
        OpenShow done;
        {
            std::lock_guard lock(m);
            // A late close ends here. If the player closes show 1 and show 2 opens before show 1's
            // auto-close timer fires, the timer's id no longer matches and show 2 stays open.
            if (!open || open->id != showId) return;
            done = *open;
            // Cleared before the listener is told, so a show() made from onShowComplete is not
            // refused as already showing.
            open.reset();
            if (skipped && done.result == SecondaryCompletion::Completed)
                done.result = SecondaryCompletion::Skipped;
        }
        // Skipped when the stack's own close callback led here; the other ways of ending a show
        // must take the entry off themselves.
        if (!fromStack) fullScreen->remove(showId);
        if (done.listener) done.listener->onShowComplete(done.placement, done.result);
    }

    const os::Device& device;
    std::shared_ptr<ObserverHub> observer;
    std::shared_ptr<FullScreenStack> fullScreen;
    std::atomic<bool> initialized{false};
    std::atomic<std::uint64_t> nextShowId{1};

    mutable std::mutex m;  // guards the fields below
    os::SecondaryBehaviour behaviour;
    bool testMode = false;
    std::string gameId;
    std::map<std::string, Placement, std::less<>> placements;
    std::optional<OpenShow> open;

    TaskThread thread;  // last: stopped and joined before the rest goes
};

namespace {
// Full-screen ids of this network are kept apart from the primary network's.
constexpr std::uint64_t kShowIdBase = std::uint64_t(1) << 62;

// An object implementing several listener interfaces has a different address for each base. The
// cast to void gives the address of the whole object, so tasks posted through any of its
// interfaces share one key and a single removal finds them all.
template <class T>
const void* ownerOf(T* listener) {
    return listener ? dynamic_cast<const void*>(listener) : nullptr;
}
}  // namespace

SecondaryNetwork::SecondaryNetwork(const os::Device& device, SecondaryNetworkOptions options)
    : core_(std::make_shared<Core>(device, options)) {}

// Stops the thread here instead of leaving it to Core: a close callback that has just locked its
// weak pointer can keep Core alive a little longer, and post() drops whatever arrives after the
// stop.
SecondaryNetwork::~SecondaryNetwork() {
    core_->thread.stop();
}

void SecondaryNetwork::initialize(std::string gameId, bool testMode, SecondaryInitListener* listener) {
    os::SecondaryBehaviour b = core_->currentBehaviour();
    {
        std::lock_guard lock(core_->m);
        core_->gameId = gameId;
        core_->testMode = testMode;
    }
    // Initialising again answers without the delay, and from then on only an empty game id can
    // fail. The id and test mode above are stored at once, whatever the outcome.
    double delay = core_->initialized ? 0.0 : b.initSeconds;
    // A raw Core pointer is enough in the task, because the thread that runs it is a member of
    // that Core.
    core_->thread.post(
        delay,
        [core = core_.get(), gameId = std::move(gameId), listener, ok = b.initSucceeds] {
            if (gameId.empty()) {
                if (listener)
                    listener->onInitializationFailed(SecondaryInitError::InvalidArgument, "empty game id");
                return;
            }
            if (!core->initialized && (!ok || !core->device.internetReachable())) {
                if (listener)
                    listener->onInitializationFailed(SecondaryInitError::InternalError,
                                                     ok ? "no connection" : "initialisation failed");
                return;
            }
            core->initialized = true;
            if (listener) listener->onInitializationComplete();
        },
        ownerOf(listener));
}

bool SecondaryNetwork::isInitialized() const {
    return core_->initialized;
}

bool SecondaryNetwork::isTestMode() const {
    std::lock_guard lock(core_->m);
    return core_->testMode;
}

std::string SecondaryNetwork::gameId() const {
    std::lock_guard lock(core_->m);
    return core_->gameId;
}

void SecondaryNetwork::load(std::string placementId, SecondaryLoadListener* listener) {
    os::SecondaryBehaviour b = core_->currentBehaviour();
    core_->trace("request", placementId);
    // The delay and the fill are fixed now, but initialisation, the placement and the connection
    // are checked when the task runs. With initSeconds 1 and loadSeconds 2, a load requested right
    // after initialize() therefore finds the network ready.
    core_->thread.post(
        b.loadSeconds,
        [core = core_.get(), placement = std::move(placementId), listener, fill = b.fill] {
            auto fail = [&](SecondaryLoadError e, const char* message) {
                core->trace("fail", placement);
                if (listener) listener->onAdFailedToLoad(placement, e, message);
            };
            if (!core->initialized) return fail(SecondaryLoadError::InitializeFailed, "not initialized");
            bool known;
            {
                std::lock_guard lock(core->m);
                known = core->placements.count(placement) > 0;
            }
            if (!known) return fail(SecondaryLoadError::InvalidArgument, "unknown placement");
            if (!core->device.internetReachable())
                return fail(SecondaryLoadError::InternalError, "no connection");
            if (!fill) return fail(SecondaryLoadError::NoFill, "no fill");
            {
                std::lock_guard lock(core->m);
                core->placements[placement].loaded = true;
            }
            core->trace("load", placement);
            if (listener) listener->onAdLoaded(placement);
        },
        ownerOf(listener));
}

void SecondaryNetwork::show(std::string placementId, SecondaryShowListener* listener) {
    os::SecondaryBehaviour b = core_->currentBehaviour();
    core_->trace("show", placementId);
    // The number is carried over unchanged, so the configuration's enum must keep the same values
    // as SecondaryCompletion: 0 skipped, 1 completed, 2 error.
    SecondaryCompletion result = static_cast<SecondaryCompletion>(static_cast<int>(b.result));
    const void* owner = ownerOf(listener);
    core_->thread.post(
        0.0,
        [core = core_, placement = std::move(placementId), listener, owner, result,
         autoClose = b.autoCloseSeconds] {
            // The refusal is only recorded under the lock and reported after it, so that the
            // listener may call back into the network.
            std::optional<SecondaryShowError> refusal;
            const char* message = "";
            std::uint64_t showId = 0;
            {
                std::lock_guard lock(core->m);
                auto it = core->placements.find(placement);
                // The order decides which error is reported: a placement that is not loaded,
                // requested while another is open, gets AlreadyShowing and not NotReady.
                if (!core->initialized) {
                    refusal = SecondaryShowError::NotInitialized;
                    message = "not initialized";
                } else if (it == core->placements.end()) {
                    refusal = SecondaryShowError::InvalidArgument;
                    message = "unknown placement";
                } else if (core->open) {
                    refusal = SecondaryShowError::AlreadyShowing;
                    message = "another placement is showing";
                } else if (!it->second.loaded) {
                    refusal = SecondaryShowError::NotReady;
                    message = "placement not ready";
                } else {
                    // Checking and claiming happen under one lock, so the load is spent and the
                    // show opened together. The first id is 2^62 + 1.
                    it->second.loaded = false;
                    showId = kShowIdBase + core->nextShowId++;
                    core->open = Core::OpenShow{showId, placement, listener, owner, result};
                }
            }
            if (refusal) {
                if (listener) listener->onShowFailure(placement, *refusal, message);
                return;
            }
            std::weak_ptr<Core> weak = core;
            core->fullScreen->push(
                FullScreenAdInfo{showId, Network::Secondary, std::string(core->format(placement)), placement},
                [weak, showId, owner](CloseKind how) {
                    // The close may come from any thread, so it is posted to the worker, where the
                    // other callbacks run. The owner goes with it, which lets removeOwner() drop a
                    // completion that is still queued.
                    if (auto c = weak.lock())
                        c->thread.post(
                            0.0,
                            [c = c.get(), showId, skipped = how == CloseKind::Skipped] {
                                c->finish(showId, true, skipped);
                            },
                            owner);
                });
            if (listener) listener->onShowStart(placement);
            // The listener may have removed itself during onShowStart; finish() then finds no open
            // show and reports nothing. With an autoClose of 5 the show ends 5 seconds from here,
            // and with 0 it waits for a close.
            if (result == SecondaryCompletion::Error) {
                core->finish(showId, false);
            } else if (autoClose > 0.0) {
                core->thread.post(
                    autoClose, [c = core.get(), showId] { c->finish(showId, false); }, owner);
            }
        },
        owner);
}

// The open show is cleared before the tasks are cancelled, so a close arriving in between finds
// nothing to finish. cancel() then drops the queued tasks and, when called from another thread,
// waits for one of this owner's that is already running. It is called without m, which that task
// may need in order to end.
void SecondaryNetwork::removeOwner(const void* mostDerived) {
    if (!mostDerived) return;
    // A show open for this listener ends without a completion: nobody is left to hear it.
    std::optional<std::uint64_t> ended;
    {
        std::lock_guard lock(core_->m);
        if (core_->open && core_->open->owner == mostDerived) {
            ended = core_->open->id;
            core_->open.reset();
        }
    }
    if (ended) core_->fullScreen->remove(*ended);
    core_->thread.cancel(mostDerived);
}

void SecondaryNetwork::setBehaviour(const os::SecondaryBehaviour& behaviour) {
    std::lock_guard lock(core_->m);
    core_->behaviour = behaviour;
}

os::SecondaryBehaviour SecondaryNetwork::behaviour() const {
    return core_->currentBehaviour();
}
// Acts on the top of the stack, which may be the primary network's ad when the stack is shared.
bool SecondaryNetwork::closeShowingAd(CloseKind kind) {
    return core_->fullScreen->closeTop(kind);
}
FullScreenStack& SecondaryNetwork::fullScreen() {
    return *core_->fullScreen;
}
void SecondaryNetwork::advanceTo(double t) {
    core_->thread.advanceTo(t);
}
void SecondaryNetwork::waitIdle() {
    core_->thread.waitIdle();
}
double SecondaryNetwork::now() const {
    return core_->thread.now();
}
std::string_view SecondaryNetwork::formatOf(std::string_view placementId) const {
    return core_->format(placementId);
}

}  // namespace eng::sdk
