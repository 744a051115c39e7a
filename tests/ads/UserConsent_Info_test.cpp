/*
 * Runs the consent component against a simulated consent service and watches the form it holds,
 * the service's status and the error log. Where a test needs particular answers, it sets them on
 * the service before adding the component, then advances frames so that the delayed replies
 * arrive. Between them the tests cover the request's parameters, the loop of loading and showing
 * while consent is required, the cases without a form, and a failure at each stage.
 */
#include "ads/UserConsent_Info.h"

#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace game::testing {
namespace {

using eng::sdk::ConsentStatus;

// No frame has run when this returns, so the caller must advance the world before it looks for
// results.
UserConsent_Info& addConsent(AdsWorld& w) {
    return w.engine().createObject("consent").AddComponent<UserConsent_Info>();
}

// The numbers are the values of `ConsentStatus`: 0 unknown, 1 not required, 2 required, 3
// obtained. `after` is the status that a dismissed form leaves behind.
eng::os::ConsentSettings settings(int status, bool available, int after) {
    eng::os::ConsentSettings s;
    s.status = status;
    s.formAvailable = available;
    s.statusAfterForm = after;
    s.latencySeconds = 0.1;
    return s;
}

// How many times the component took a newly loaded form over `seconds`, sampled every frame. (A
// new form is made before the one it replaces is released, so two in a row never share an address.)
int formsLoaded(AdsWorld& w, UserConsent_Info& c, double seconds) {
    int loads = 0;
    // A form already held at the start is not counted, only those that replace it.
    eng::sdk::ConsentForm* last = c.consentForm().get();
    const double until = w.engine().time().unscaledTime + seconds;
    while (w.engine().time().unscaledTime < until) {
        w.frames(1);
        auto* now = c.consentForm().get();
        if (now && now != last) ++loads;
        // Null is remembered too, so a form that follows a gap counts as new.
        last = now;
    }
    return loads;
}

TEST(UserConsent_Info, AsksAsInsideTheEeaWithoutTheUnderAgeTag) {
    AdsWorld w;
    addConsent(w);
    w.frames(1);
    auto p = w.sdk().consent().lastParameters();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->debugSettings.debugGeography, eng::sdk::DebugGeography::Eea);
    EXPECT_TRUE(p->debugSettings.testDeviceHashedIds.empty());
    EXPECT_FALSE(p->tagForUnderAgeOfConsent);
}

TEST(UserConsent_Info, TheFormComesBackWhileConsentIsRequiredAndStopsOnceObtained) {
    AdsWorld w;
    // Dismissing the form leaves the status at 2, required, so the cycle has no reason to end.
    w.sdk().consent().setSettings(settings(2, true, 2));
    UserConsent_Info& c = addConsent(w);
    EXPECT_GE(formsLoaded(w, c, 1.5), 4) << "loaded, shown, dismissed, loaded again ...";
    EXPECT_EQ(w.sdk().consent().consentStatus(), ConsentStatus::Required);

    // Changed while the cycle is running: the next dismissal gives 3, obtained. The 0.5 s window
    // takes in that dismissal and the load after it, so the 1.5 s count that follows starts from a
    // settled state.
    w.sdk().consent().setSettings(settings(2, true, 3));
    EXPECT_GE(formsLoaded(w, c, 0.5), 1) << "the dismissal that obtains consent still loads the form";
    EXPECT_EQ(w.sdk().consent().consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(formsLoaded(w, c, 1.5), 0) << "that form is not shown, so nothing follows";
    EXPECT_TRUE(w.errors().all().empty());
}

struct NoForm {
    const char* name;
    int status;
    bool available;
};

class ConsentWithoutForm : public ::testing::TestWithParam<NoForm> {};

// `statusAfterForm` is 3 and no case starts at 3, so an unchanged status means that no form was
// shown.
TEST_P(ConsentWithoutForm, NoFormIsShown) {
    AdsWorld w;
    w.sdk().consent().setSettings(settings(GetParam().status, GetParam().available, 3));
    UserConsent_Info& c = addConsent(w);
    w.wait(1.0);
    EXPECT_EQ(w.sdk().consent().consentStatus(), static_cast<ConsentStatus>(GetParam().status))
        << "a shown form would have changed the status";
    // Only an unavailable form must be absent. In the other cases the component may hold a loaded
    // form, as long as it does not show it.
    if (!GetParam().available) {
        EXPECT_FALSE(c.consentForm());
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, ConsentWithoutForm,
                         ::testing::Values(NoForm{"NotRequired", 1, true}, NoForm{"Unknown", 0, true},
                                           NoForm{"RequiredButNoForm", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Failure {
    const char* name;
    // A pointer to member lets each case name the stage that fails, by choosing which error text
    // of the settings is filled in.
    std::string eng::os::ConsentSettings::*error;
};

class ConsentErrors : public ::testing::TestWithParam<Failure> {};

TEST_P(ConsentErrors, AnErrorIsWrittenToTheErrorLogAndEndsTheFlow) {
    AdsWorld w;  // a release build: the consent errors are written all the same
    // Status 2 before and after would keep the form coming back, so only the error can end the
    // flow. With replies after 0.1 s, a retry within the 1 s wait would write a second line and
    // break the count of one.
    auto s = settings(2, true, 2);
    s.*(GetParam().error) = "consent service unavailable";
    w.sdk().consent().setSettings(s);
    addConsent(w);
    w.wait(1.0);
    const auto errors = w.errors().all();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("consent service unavailable"), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Ads, ConsentErrors,
                         ::testing::Values(Failure{"Update", &eng::os::ConsentSettings::updateError},
                                           Failure{"Load", &eng::os::ConsentSettings::loadError},
                                           Failure{"Show", &eng::os::ConsentSettings::showError}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
