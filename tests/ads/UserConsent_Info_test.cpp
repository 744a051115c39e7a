#include "ads/UserConsent_Info.h"

#include <gtest/gtest.h>

#include <set>

#include "AdsWorld.h"

namespace game::testing {
namespace {

using eng::sdk::ConsentStatus;

UserConsent_Info& addConsent(AdsWorld& w) {
    return w.engine().createObject("consent").AddComponent<UserConsent_Info>();
}

eng::os::ConsentSettings settings(int status, bool available, int after) {
    eng::os::ConsentSettings s;
    s.status = status;
    s.formAvailable = available;
    s.statusAfterForm = after;
    s.latencySeconds = 0.1;
    return s;
}

// The distinct forms the component held over `seconds`, sampled every frame.
size_t formsLoaded(AdsWorld& w, UserConsent_Info& c, double seconds) {
    std::set<eng::sdk::ConsentForm*> seen;
    const double until = w.engine().time().unscaledTime + seconds;
    while (w.engine().time().unscaledTime < until) {
        w.frames(1);
        if (auto f = c.consentForm()) seen.insert(f.get());
    }
    return seen.size();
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
    w.sdk().consent().setSettings(settings(2, true, 2));
    UserConsent_Info& c = addConsent(w);
    EXPECT_GE(formsLoaded(w, c, 1.5), 4u) << "loaded, shown, dismissed, loaded again ...";
    EXPECT_EQ(w.sdk().consent().consentStatus(), ConsentStatus::Required);

    w.sdk().consent().setSettings(settings(2, true, 3));
    w.wait(0.5);
    EXPECT_EQ(w.sdk().consent().consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(formsLoaded(w, c, 1.5), 1u) << "the form loaded after the last dismissal is not shown";
    EXPECT_TRUE(w.errors().all().empty());
}

struct NoForm {
    const char* name;
    int status;
    bool available;
};

class ConsentWithoutForm : public ::testing::TestWithParam<NoForm> {};

TEST_P(ConsentWithoutForm, NoFormIsShown) {
    AdsWorld w;
    w.sdk().consent().setSettings(settings(GetParam().status, GetParam().available, 3));
    UserConsent_Info& c = addConsent(w);
    w.wait(1.0);
    EXPECT_EQ(w.sdk().consent().consentStatus(), static_cast<ConsentStatus>(GetParam().status))
        << "a shown form would have changed the status";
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
    std::string eng::os::ConsentSettings::*error;
};

class ConsentErrors : public ::testing::TestWithParam<Failure> {};

TEST_P(ConsentErrors, AnErrorIsWrittenToTheErrorLogAndEndsTheFlow) {
    AdsWorld w;  // a release build: the consent errors are written all the same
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
