/*
 * Answers consent requests from configured settings rather than from a real provider. An update
 * sets the status and the form-available flag, a load hands out a form only if that flag is set,
 * and showing the form sets the status again. So the working order is update, load, show. The
 * service and its forms share one core holding the state, a mutex and the task thread. Each
 * request is posted with the configured latency, and its callback runs outside the mutex, so it
 * may call back into the service.
 */
#include "platform/sdk/consent.h"

#include <mutex>

namespace eng::sdk {

std::string_view toString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // Statuses are cast from integers in the settings, so a value outside the enumerators can
    // arrive here.
    return "Unknown";
}

namespace detail {

struct ConsentCore {
    explicit ConsentCore(ConsentOptions& o) : settings(o.settings), thread("sdk-consent", o.clock) {}

    // Returns a copy taken under the lock. Callers must not already hold m, which is not
    // recursive.
    os::ConsentSettings current() const {
        std::lock_guard lock(m);
        return settings;
    }

    mutable std::mutex m;  // guards the fields below
    os::ConsentSettings settings;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    bool obtained = false;
    std::optional<ConsentRequestParameters> lastParameters;

    TaskThread thread;  // last: joined first
};

}  // namespace detail

void ConsentForm::show(std::function<void(const FormError*)> onDismissed, const void* owner) {
    auto core = core_;
    double latency = core->current().latencySeconds;
    // The latency is fixed now, but the outcome is read when the task runs, so settings changed in
    // between still decide it.
    core->thread.post(
        latency,
        [c = core.get(), onDismissed = std::move(onDismissed)] {
            os::ConsentSettings s = c->current();
            if (!s.showError.empty()) {
                FormError e{3, s.showError};
                if (onDismissed) onDismissed(&e);
                return;
            }
            {
                std::lock_guard lock(c->m);
                c->status = static_cast<ConsentStatus>(s.statusAfterForm);
                // Remembered apart from status, so later updates keep reporting Obtained until
                // reset() clears it.
                if (c->status == ConsentStatus::Obtained) c->obtained = true;
            }
            if (onDismissed) onDismissed(nullptr);
        },
        owner);
}

ConsentService::ConsentService(ConsentOptions options)
    : core_(std::make_shared<detail::ConsentCore>(options)) {}

ConsentService::~ConsentService() {
    // Forms may keep the core alive after the service is gone, so the thread is stopped here and
    // not left to the core's destructor.
    core_->thread.stop();
}

void ConsentService::requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                              UpdateCallback onComplete, const void* owner) {
    {
        // This scope must end before current() below locks the same mutex.
        std::lock_guard lock(core_->m);
        core_->lastParameters = parameters;
    }
    core_->thread.post(
        core_->current().latencySeconds,
        [c = core_.get(), geography = parameters.debugSettings.debugGeography,
         onComplete = std::move(onComplete)] {
            os::ConsentSettings s = c->current();
            // A configured error leaves the status and form availability as they were.
            if (!s.updateError.empty()) {
                FormError e{1, s.updateError};
                if (onComplete) onComplete(&e);
                return;
            }
            {
                std::lock_guard lock(c->m);
                // Earlier consent wins over debug geography, which wins over the configured
                // status. After a form gave Obtained, an update with NotEea still reports
                // Obtained.
                if (c->obtained)
                    c->status = ConsentStatus::Obtained;
                else if (geography == DebugGeography::NotEea)
                    c->status = ConsentStatus::NotRequired;
                else
                    c->status = static_cast<ConsentStatus>(s.status);
                c->formAvailable = s.formAvailable;
            }
            if (onComplete) onComplete(nullptr);
        },
        owner);
}

bool ConsentService::isConsentFormAvailable() const {
    std::lock_guard lock(core_->m);
    return core_->formAvailable;
}

ConsentStatus ConsentService::consentStatus() const {
    std::lock_guard lock(core_->m);
    return core_->status;
}

void ConsentService::loadConsentForm(LoadCallback onLoaded, const void* owner) {
    core_->thread.post(
        core_->current().latencySeconds,
        [core = core_, onLoaded = std::move(onLoaded)]() {
            os::ConsentSettings s = core->current();
            bool available;
            {
                std::lock_guard lock(core->m);
                available = core->formAvailable;
            }
            FormError e;
            // An empty message means success, and a configured error takes precedence over a
            // missing form.
            if (!s.loadError.empty())
                e = FormError{2, s.loadError};
            else if (!available)
                e = FormError{2, "no consent form is available"};
            if (!e.message.empty()) {
                // The error is a local, so the pointer is valid only during the callback.
                if (onLoaded) onLoaded(nullptr, &e);
                return;
            }
            if (onLoaded) onLoaded(std::shared_ptr<ConsentForm>(new ConsentForm(core)), nullptr);
        },
        owner);
}

// Settings and the last parameters are kept. An update already queued can still set the status
// afterwards.
void ConsentService::reset() {
    std::lock_guard lock(core_->m);
    core_->status = ConsentStatus::Unknown;
    core_->formAvailable = false;
    core_->obtained = false;
}

void ConsentService::cancelCallbacks(const void* owner) {
    core_->thread.cancel(owner);
}

void ConsentService::setSettings(const os::ConsentSettings& settings) {
    std::lock_guard lock(core_->m);
    core_->settings = settings;
}

os::ConsentSettings ConsentService::settings() const {
    return core_->current();
}

std::optional<ConsentRequestParameters> ConsentService::lastParameters() const {
    std::lock_guard lock(core_->m);
    return core_->lastParameters;
}

void ConsentService::advanceTo(double t) {
    core_->thread.advanceTo(t);
}
void ConsentService::waitIdle() {
    core_->thread.waitIdle();
}

}  // namespace eng::sdk
