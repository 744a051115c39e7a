// The analytics side of the ad manager (LogEvent, the service start) and the screen-view logger.
#include "platform/sdk/analytics.h"

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/ScreenViewLogger.h"

namespace game::testing {
namespace {

using eng::sdk::DependencyStatus;

TEST(LogEvent, NamesReachTheServiceExactlyAsGiven) {
    AdsWorld w;
    AllAdsSettings& ads = w.manager();
    // The mix of cases, outer spaces, a dash, a dot and a 120-character name would expose any
    // trimming, case folding, cleaning or shortening on the way to the service. The comparison
    // below is exact and also covers the order.
    const std::vector<std::string> names = {
        "weapon_1_mode_1_level_1", "winlevel_12mode_2", "faillevel_5mode_3",   "mode_2_level_4",
        " spaced name ",           "UPPER_case",        std::string(120, 'x'), "dash-and.dot"};
    for (const auto& n : names) ads.LogEvent(n);
    EXPECT_EQ(w.events().all(), names);

    const auto report = eng::sdk::readAnalyticsReport(w.rt().dataDir() / eng::sdk::SdkLayer::kAnalyticsFile);
    // A fatal check, because the next lines index the second event and must not run on a shorter
    // list.
    ASSERT_EQ(report.events.size(), names.size()) << "stored durably";
    EXPECT_EQ(report.events[1].name, "winlevel_12mode_2");
    EXPECT_TRUE(report.events[1].params.empty()) << "events carry no parameters";
}

TEST(LogEvent, WithoutInternetTheEventIsDroppedSilently) {
    AdsWorld w({.development = true});
    AllAdsSettings& ads = w.manager();
    // The first event proves that logging works in this world, so the absence of the second can
    // only come from the lost connection.
    ads.LogEvent("before");
    w.device().setInternet(false);
    ads.LogEvent("winlevel_1mode_1");
    EXPECT_EQ(w.events().all(), (std::vector<std::string>{"before"}));
    // The offline call must stop before its log line too, so only the first event leaves a trace
    // here.
    EXPECT_EQ(w.logs().starting("Logging an Event: "),
              (std::vector<std::string>{"Logging an Event: before"}));
}

TEST(LogEvent, EventsBeforeTheDependencyCheckAreSentAllTheSame) {
    // Five seconds keeps the dependency check pending while the test runs; the assertion on
    // UnavailableOther confirms that the event really is early.
    AdsWorld w({.configure = [](eng::os::Config& c) { c.analytics.dependencySeconds = 5.0; }});
    AllAdsSettings& ads = w.manager();
    ASSERT_EQ(ads.dependencyStatus.load(), DependencyStatus::UnavailableOther);
    ads.LogEvent("early");
    EXPECT_EQ(w.events().all(), (std::vector<std::string>{"early"}));
}

// One dependency result, as the raw number of a DependencyStatus, and whether collection should
// end up enabled for it.
struct Check {
    int status;
    bool collects;
};

class DependencyCheck : public ::testing::TestWithParam<Check> {};

TEST_P(DependencyCheck, CollectionIsSwitchedOnOnlyWhenTheDependenciesAreAvailable) {
    const Check c = GetParam();
    AdsWorld w({.development = true, .configure = [c](eng::os::Config& cfg) {
                    cfg.analytics.dependencyStatus = c.status;
                    // Collection starts off, so finding it on afterwards shows that the manager
                    // enabled it rather than inherited it.
                    cfg.analytics.collectionDefault = false;
                }});
    AllAdsSettings& ads = w.manager();
    EXPECT_EQ(static_cast<int>(ads.dependencyStatus.load()), c.status);
    EXPECT_EQ(w.sdk().analytics().collectionEnabled(), c.collects);
    EXPECT_EQ(w.logs().has("Enabling data collection."), c.collects);
    // Exactly one error line is expected on failure and none on success: status 3 gives 1, status
    // 0 gives 0.
    EXPECT_EQ(w.errors().starting("Could not resolve all analytics dependencies: ").size(),
              c.collects ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Ads, DependencyCheck,
                         ::testing::Values(Check{0, true}, Check{3, false}, Check{5, false}, Check{7, false}),
                         [](const auto& info) {
                             // The status text becomes the test name suffix, so it must be unique
                             // for each value and use only characters that GoogleTest accepts in
                             // names.
                             return std::string(eng::sdk::toString(
                                 static_cast<eng::sdk::DependencyStatus>(info.param.status)));
                         });

TEST(LogEvent, TheCheckFailureLineNamesTheStatus) {
    AdsWorld w(
        {.development = true, .configure = [](eng::os::Config& c) { c.analytics.dependencyStatus = 3; }});
    w.manager();
    // The parameterized test matches only the start of this line; here the status name at its end
    // is pinned as well.
    EXPECT_TRUE(w.errors().has("Could not resolve all analytics dependencies: UnavailableMissing"));
}

// The name is set in the setup callback because adding the component already reports a screen
// view, which must carry it.
ScreenViewLogger& addScreen(AdsWorld& w, const std::string& name) {
    return w.engine().createObject("screen").AddComponent<ScreenViewLogger>(
        [&](ScreenViewLogger& s) { s._ScreenName = name; });
}

TEST(ScreenViewLogger, EachEnableReportsOneScreenViewWithTheScreenName) {
    AdsWorld w;
    std::vector<std::vector<eng::sdk::EventParameter>> params;
    // The observer has to be in place before the screen is added, or the first report would be
    // missed.
    w.sdk().setEventObserver([&](const eng::sdk::EventTrace& e) {
        EXPECT_EQ(e.name, "screen_view");
        params.push_back(e.params);
    });
    ScreenViewLogger& s = addScreen(w, "LevelSelection");
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    // Two reports: one from adding the component and one from reactivating its object.
    // Deactivating sends nothing.
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0],
              (std::vector<eng::sdk::EventParameter>{{"screen_name", std::string("LevelSelection")}}));
    EXPECT_EQ(params[1], params[0]);
}

TEST(ScreenViewLogger, WithoutInternetNoScreenViewIsSent) {
    AdsWorld w({.internet = false});
    addScreen(w, "MainMenu");
    EXPECT_TRUE(w.events().all().empty());
}

TEST(ScreenViewLogger, ForwardsNamedEventsToTheAdManager) {
    AdsWorld w;
    ScreenViewLogger& s = addScreen(w, "MainMenu");
    // Discards the screen view sent when the component was added, so the final list holds only
    // forwarded events.
    w.events().take();
    // No manager exists yet, so this call must return quietly and leave no event; the exact list
    // at the end would reveal one.
    s.LogEvent_Analytics("without a manager");
    w.manager(0.1);
    // The method is looked up by its name as a string, so the compiler would not notice a rename
    // here.
    ASSERT_TRUE(w.engine().call(s, "LogEvent_Analytics", std::string("mode_1_level_0")));
    EXPECT_EQ(w.events().all(), (std::vector<std::string>{"mode_1_level_0"}));
}

}  // namespace
}  // namespace game::testing
