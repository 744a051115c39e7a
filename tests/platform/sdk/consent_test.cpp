/*
 * Drives the consent service through update, form load, show and dismissal on a manual clock. The
 * fixture's runFlow() and loadForm() chain these calls and write each outcome to a log, which the
 * tests compare with the lines they expect. An answer arrives once step() has moved the clock past
 * the latency, so a test needs one step for each answer it waits for. make() has to come first,
 * because service is null until then.
 */
#include "platform/sdk/consent.h"

#include <gtest/gtest.h>

#include "sdk_test_support.h"

namespace eng::sdk {
namespace {

using testing::Lines;
using testing::Log;

class sdkConsent : public ::testing::Test {
  protected:
    void make(os::ConsentSettings s) {
        // This overrides any latency in the case. At 0.1 s against steps of 1 s, a single step is
        // enough to answer a request. t is not reset here, so a service made later in the same
        // test simply sees a larger first jump.
        s.latencySeconds = 0.1;
        service = std::make_unique<ConsentService>(ConsentOptions{ClockMode::Manual, s});
    }
    void step() { service->advanceTo(t += 1); }

    ConsentRequestParameters eea() {
        ConsentRequestParameters p;
        p.debugSettings.debugGeography = DebugGeography::Eea;
        return p;
    }

    // The game's consent flow: update; if a form is available load it; show it while required;
    // after each dismissal load it again.
    void runFlow() {
        service->requestConsentInfoUpdate(eea(), [this](const FormError* e) {
            if (e) return log.add("update error " + e->message);
            if (service->isConsentFormAvailable())
                loadForm();
            else
                log.add("no form");
        });
    }
    void loadForm() {
        service->loadConsentForm([this](std::shared_ptr<ConsentForm> form, const FormError* e) {
            if (e) return log.add("load error " + e->message);
            // This ends the loop between loadForm() and show(). The status is read after the load,
            // so a player who has already answered costs one more load but is not shown the form.
            if (service->consentStatus() != ConsentStatus::Required)
                return log.add("done " + std::string(toString(service->consentStatus())));
            log.add("show");
            form->show([this](const FormError* e) {
                if (e) return log.add("show error " + e->message);
                loadForm();
            });
        });
    }

    std::unique_ptr<ConsentService> service;
    Log log;
    double t = 0;
};

TEST_F(sdkConsent, UpdateReportsTheConfiguredStatusAndFormAvailability) {
    struct Case {
        int status;
        bool form;
        DebugGeography geography;
        ConsentStatus expected;
    };
    // In the last row status 2 turns into NotRequired because the geography is NotEea, yet the
    // form is still expected to be available: availability follows the setting, not the resulting
    // status.
    const Case cases[] = {
        {0, false, DebugGeography::Eea, ConsentStatus::Unknown},
        {1, false, DebugGeography::Eea, ConsentStatus::NotRequired},
        {2, true, DebugGeography::Eea, ConsentStatus::Required},
        {3, true, DebugGeography::Disabled, ConsentStatus::Obtained},
        {2, true, DebugGeography::NotEea, ConsentStatus::NotRequired},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        make({.status = c.status, .formAvailable = c.form});
        EXPECT_EQ(service->consentStatus(), ConsentStatus::Unknown);
        EXPECT_FALSE(service->isConsentFormAvailable());
        ConsentRequestParameters p;
        p.debugSettings.debugGeography = c.geography;
        bool done = false;
        service->requestConsentInfoUpdate(p, [&](const FormError* e) { done = !e; });
        step();
        EXPECT_TRUE(done);
        EXPECT_EQ(service->consentStatus(), c.expected);
        EXPECT_EQ(service->isConsentFormAvailable(), c.form);
        EXPECT_EQ(service->lastParameters()->debugSettings.debugGeography, c.geography);
    }
}

TEST_F(sdkConsent, TheFormComesBackWhileConsentStaysRequired) {
    make({.status = 2, .formAvailable = true, .statusAfterForm = 2});
    runFlow();
    // Step 1 answers the update, then loads and dismissals alternate, so forms show at steps 2, 4
    // and 6. The third is still open when the loop ends.
    for (int i = 0; i < 6; ++i) step();
    EXPECT_EQ(log.take(), (Lines{"show", "show", "show"}))
        << "a dismissed form that is still required must return";

    os::ConsentSettings s = service->settings();
    s.statusAfterForm = 3;  // the player agrees at the next showing
    service->setSettings(s);
    for (int i = 0; i < 6; ++i) step();
    EXPECT_EQ(log.take(), (Lines{"done Obtained"}))
        << "the form showing when the player agreed must not return";

    // An obtained consent stays obtained when the information is updated again.
    runFlow();
    // The configured status is still 2, so the update by itself would give Required; the answer
    // already obtained has to win over it.
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(log.take(), (Lines{"done Obtained"}));
    EXPECT_EQ(service->consentStatus(), ConsentStatus::Obtained);
}

TEST_F(sdkConsent, ErrorsEndTheFlowAtTheirStep) {
    struct Case {
        os::ConsentSettings settings;
        const char* expected;
    };
    const Case cases[] = {
        {{.status = 2, .formAvailable = true, .updateError = "offline"}, "update error offline"},
        {{.status = 2, .formAvailable = true, .loadError = "bad form"}, "load error bad form"},
        {{.status = 2, .formAvailable = true, .showError = "cannot show"}, "show error cannot show"},
        {{.status = 2, .formAvailable = false}, "no form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        make(c.settings);
        runFlow();
        for (int i = 0; i < 5; ++i) step();
        Lines lines = log.take();
        ASSERT_FALSE(lines.empty());
        // Compares the last line because the show error comes after a "show" line, while the other
        // cases log a single line.
        EXPECT_EQ(lines.back(), c.expected);
    }
}

TEST_F(sdkConsent, ResetForgetsTheAnswer) {
    make({.status = 3});
    service->requestConsentInfoUpdate({}, nullptr);
    step();
    EXPECT_EQ(service->consentStatus(), ConsentStatus::Obtained);
    service->reset();
    EXPECT_EQ(service->consentStatus(), ConsentStatus::Unknown);
}

}  // namespace
}  // namespace eng::sdk
