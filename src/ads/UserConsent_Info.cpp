/*
 * Runs the consent flow as a chain of callbacks: update the consent information, load a form if
 * one is available, show it while consent is required, and load again after dismissal. Each
 * request carries this as its owner, which lets release() cancel whatever is still pending.
 */
#include "ads/UserConsent_Info.h"

#include <fmt/format.h>

#include "ads/AdContext.h"
#include "platform/core/Log.h"

namespace game {

using namespace eng::sdk;

namespace {
void logError(const FormError& e) {
    eng::Log::error(fmt::format("Consent error {}: {}", e.code, e.message));
}
}  // namespace

UserConsent_Info::~UserConsent_Info() {
    release();
}

void UserConsent_Info::OnDestroy() {
    release();
}

void UserConsent_Info::release() {
    if (released_) return;
    released_ = true;
    if (sdk_) sdk_->consent().cancelCallbacks(this);
}

// Returns a shared owner, so the caller's form stays alive even if a later load replaces it.
std::shared_ptr<ConsentForm> UserConsent_Info::consentForm() const {
    std::lock_guard lock(m_);
    return _consentForm;
}

void UserConsent_Info::Start() {
    sdk_ = ads::servicesOf(*this).sdk;
    if (!sdk_) return;
    ConsentDebugSettings debug;
    debug.debugGeography = DebugGeography::Eea;
    debug.testDeviceHashedIds = {};
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugSettings = debug;
    sdk_->consent().requestConsentInfoUpdate(
        parameters,
        [this](const FormError* error) {
            if (error) return logError(*error);
            if (sdk_->consent().isConsentFormAvailable()) LoadForm();
        },
        this);
}

void UserConsent_Info::LoadForm() {
    sdk_->consent().loadConsentForm(
        [this](std::shared_ptr<ConsentForm> form, const FormError* error) {
            if (error) return logError(*error);
            {
                std::lock_guard lock(m_);
                _consentForm = form;
            }
            // The form is stored before this check, so consentForm() returns it even when it need
            // not be shown.
            if (!form || sdk_->consent().consentStatus() != ConsentStatus::Required) return;
            form->show(
                [this](const FormError* dismissError) {
                    if (dismissError) return logError(*dismissError);
                    // The loop ends once the status is no longer Required, no form arrives or an
                    // error is reported.
                    LoadForm();
                },
                this);
        },
        this);
}

}  // namespace game
