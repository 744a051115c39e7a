// The local consent service: a consent-information update (with debug settings), whether a form is
// available, loading and showing the form, and the consent status. Its answers come from
// configuration (os::ConsentSettings); every callback runs later on the service's own thread.
//
// The form is answered by itself after the configured latency: the status becomes
// settings.statusAfterForm (3, obtained, by default), and an obtained consent stays obtained for the
// rest of the run. Debug geography "not EEA" makes the update report "not required"; otherwise the
// update reports settings.status.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/config.h"
#include "platform/sdk/task_thread.h"

namespace eng::sdk {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string_view toString(ConsentStatus status);  // "Unknown", "NotRequired", "Required", "Obtained"

enum class DebugGeography { Disabled = 0, Eea = 1, NotEea = 2 };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds{};
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings{};
};

struct FormError {
    int code = 0;
    std::string message{};
};

namespace detail {
struct ConsentCore;
}

class ConsentForm {
  public:
    // onDismissed gets null, or the error when the form could not be shown.
    void show(std::function<void(const FormError*)> onDismissed, const void* owner = nullptr);

  private:
    friend class ConsentService;
    explicit ConsentForm(std::shared_ptr<detail::ConsentCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::ConsentCore> core_;
};

struct ConsentOptions {
    ClockMode clock = ClockMode::Real;
    os::ConsentSettings settings{};
};

class ConsentService {
  public:
    using UpdateCallback = std::function<void(const FormError*)>;
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm> form, const FormError* error)>;

    explicit ConsentService(ConsentOptions options = {});
    ~ConsentService();  // joins the service's thread
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;

    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters, UpdateCallback onComplete,
                                  const void* owner = nullptr);
    bool isConsentFormAvailable() const;  // after an update
    ConsentStatus consentStatus() const;  // Unknown before the first update
    void loadConsentForm(LoadCallback onLoaded, const void* owner = nullptr);
    void reset();  // back to Unknown, consent forgotten
    void cancelCallbacks(const void* owner);

    void setSettings(const os::ConsentSettings& settings);
    os::ConsentSettings settings() const;
    std::optional<ConsentRequestParameters> lastParameters() const;

    void advanceTo(double t);
    void waitIdle();

  private:
    std::shared_ptr<detail::ConsentCore> core_;
};

}  // namespace eng::sdk
