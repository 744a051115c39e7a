/*
 * Exercises the analytics service against a real store file: what is logged, what a later session
 * still finds, and how a report sums it up. Each test opens a service on the fixture's file, logs
 * events and reads the file back through readAnalyticsReport, mostly after the service is closed.
 * Both clocks are in the test's hands: the wall clock stamps events from a variable, and the
 * manual clock moves only when a test advances it. An observer notes the events that the service
 * accepted, which lets the tests compare what was announced with what was stored.
 */
#include "platform/sdk/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "sdk_test_support.h"

namespace eng::sdk {
namespace {

using testing::Lines;
using testing::Log;
namespace fs = std::filesystem;

class sdkAnalytics : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sdk-analytics-" + std::to_string(std::random_device{}()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        file = dir / "analytics.db";
        // Keeps the event's name and its parameters' names in order but not their values, which
        // are checked in the stored report instead.
        observer->setEventObserver([this](const EventTrace& e) {
            std::string line(e.name);
            for (const auto& p : e.params) line += " " + p.name;
            seen.add(line);
        });
    }
    void TearDown() override { fs::remove_all(dir); }

    // Uses `file` as it is at the time of the call, so a test can point it elsewhere first.
    // Calling it again after closing a service stands for a restart of the game.
    std::unique_ptr<AnalyticsService> open(os::AnalyticsSettings settings = {}) {
        AnalyticsOptions o;
        o.clock = ClockMode::Manual;
        o.databaseFile = file;
        o.settings = settings;
        o.observer = observer;
        // Reads nowMs at each call, so a test that changes it moves the time of later events in a
        // service that is already open.
        o.wallClock = [this] {
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs));
        };
        return std::make_unique<AnalyticsService>(o);
    }

    fs::path dir, file;
    std::int64_t nowMs = 1'700'000'000'000;
    Log seen;
    std::shared_ptr<ObserverHub> observer = std::make_shared<ObserverHub>();
};

TEST_F(sdkAnalytics, EventsSurviveARestartWithTheirTimeSessionAndParameters) {
    {
        auto a = open();
        EXPECT_TRUE(a->openProblem().empty()) << a->openProblem();
        EXPECT_EQ(a->sessionId(), 1);
        a->logEvent("mode_1_level_0");
        // Puts the second event at 1'700'000'001'500, so the report must keep a time for each
        // event and not one for the session.
        nowMs += 1500;
        a->logEvent(AnalyticsService::kEventScreenView,
                    {{std::string(AnalyticsService::kParameterScreenName), std::string("MainMenu")},
                     {"count", std::int64_t(3)},
                     {"ratio", 0.25}});
    }
    // The first service was closed with its scope; the number 2 has to come from what that one
    // left in the file.
    auto b = open();
    EXPECT_EQ(b->sessionId(), 2);
    b->logEvent("winlevel_1mode_1");

    AnalyticsReport r = readAnalyticsReport(file);
    EXPECT_EQ(r.sessions, 2);
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0].name, "mode_1_level_0");
    EXPECT_EQ(r.events[0].session, 1);
    EXPECT_EQ(r.events[0].timeMs, 1'700'000'000'000);
    EXPECT_TRUE(r.events[0].params.empty());
    EXPECT_EQ(r.events[1].name, "screen_view");
    EXPECT_EQ(r.events[1].params,
              (std::vector<EventParameter>{
                  {"screen_name", std::string("MainMenu")}, {"count", std::int64_t(3)}, {"ratio", 0.25}}));
    EXPECT_EQ(r.events[1].timeMs, 1'700'000'001'500);
    EXPECT_EQ(r.events[2].session, 2);
    EXPECT_EQ(seen.lines(),
              (Lines{"mode_1_level_0", "screen_view screen_name count ratio", "winlevel_1mode_1"}));
}

TEST_F(sdkAnalytics, MissionEventNamesAreRecognisedExactly) {
    using K = MissionEvent::Kind;
    struct Case {
        const char* name;
        std::optional<MissionEvent> expected;
    };
    // The expected values give the mode before the level, whatever the order in the name:
    // "winlevel_12mode_2" is mode 2, level 12. The weapon's number is not kept. An extra
    // underscore, an absent number or trailing text makes the whole name no mission event.
    const Case cases[] = {
        {"mode_2_level_4", MissionEvent{K::Selected, 2, 5}},  // stored index is 0-based
        {"weapon_2_mode_1_level_5", MissionEvent{K::Started, 1, 5}},
        {"winlevel_12mode_2", MissionEvent{K::Won, 2, 12}},
        {"faillevel_5mode_3", MissionEvent{K::Failed, 3, 5}},
        {"winlevel_12_mode_2", std::nullopt},
        {"mode_2_level_", std::nullopt},
        {"mode_2_level_4x", std::nullopt},
        {"faillevel_mode_3", std::nullopt},
        {"weapon_1_mode_1", std::nullopt},
        {"screen_view", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseMissionEvent(c.name), c.expected) << c.name;
}

TEST_F(sdkAnalytics, ReportCountsMissionsPerModeAndLevel) {
    {
        auto a = open();
        for (const char* name :
             {"mode_1_level_0", "weapon_1_mode_1_level_1", "faillevel_1mode_1", "weapon_1_mode_1_level_1",
              "winlevel_1mode_1", "weapon_1_mode_1_level_2", "mode_2_level_11", "weapon_3_mode_2_level_12",
              "winlevel_12mode_2", "screen_view"})
            a->logEvent(name);
    }
    AnalyticsReport r = readAnalyticsReport(file, 2);
    // The limit of 2 cuts only the list of events; this total and the mission counts still cover
    // all ten.
    EXPECT_EQ(r.totalEvents, 10);
    ASSERT_EQ(r.events.size(), 2u) << "the limit keeps the newest events";
    // The two kept events stay oldest first, so the last one logged, screen_view, comes second.
    EXPECT_EQ(r.events[0].name, "winlevel_12mode_2");
    // "mode_1_level_0" and "mode_2_level_11" count as selections of levels 1 and 12. Level 2 of
    // mode 1 was started without being selected and still gets a row, while screen_view gets none.
    // Rows go by mode, then level.
    EXPECT_EQ(r.missions, (std::vector<MissionStats>{
                              {.mode = 1, .level = 1, .selected = 1, .started = 2, .won = 1, .failed = 1},
                              {.mode = 1, .level = 2, .selected = 0, .started = 1, .won = 0, .failed = 0},
                              {.mode = 2, .level = 12, .selected = 1, .started = 1, .won = 1, .failed = 0},
                          }));
    std::string text = formatReport(r);
    EXPECT_NE(text.find("sessions: 1, events: 10"), std::string::npos) << text;
    EXPECT_NE(text.find("winlevel_12mode_2"), std::string::npos) << text;
}

TEST_F(sdkAnalytics, EventsAreDroppedWhileCollectionIsOff) {
    auto a = open({.collectionDefault = false});
    a->logEvent("dropped");
    a->setCollectionEnabled(true);
    a->logEvent("kept");
    // The dropped event doesn't reach the observer either, and turning collection on doesn't bring
    // it back.
    EXPECT_EQ(seen.lines(), (Lines{"kept"}));
    a.reset();
    EXPECT_EQ(readAnalyticsReport(file).totalEvents, 1);
}

TEST_F(sdkAnalytics, DependencyCheckCompletesLaterOnTheServicesThread) {
    // Status 3 is UnavailableMissing, and the answer is due 0.5 s into the manual clock.
    auto a = open({.dependencyStatus = 3, .dependencySeconds = 0.5});
    std::optional<DependencyStatus> status;
    std::thread::id on;
    a->checkAndFixDependencies([&](DependencyStatus s) {
        status = s;
        on = std::this_thread::get_id();
    });
    a->advanceTo(0.4);
    EXPECT_FALSE(status);
    a->advanceTo(0.5);
    // Read straight after advanceTo without waiting, so that call must not return before the
    // callback has run on the other thread.
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, DependencyStatus::UnavailableMissing);
    EXPECT_NE(on, std::this_thread::get_id());
    EXPECT_EQ(toString(DependencyStatus::UnavailableOther), "UnavailableOther");
    EXPECT_EQ(static_cast<int>(DependencyStatus::UnavailableOther), 7);
}

TEST_F(sdkAnalytics, AnUnreadableStoreIsMovedAsideAndANewOneStarted) {
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(4096, 'x');
    }
    auto a = open();
    EXPECT_NE(a->openProblem().find("moved aside"), std::string::npos) << a->openProblem();
    a->logEvent("after");
    a.reset();
    EXPECT_EQ(readAnalyticsReport(file).totalEvents, 1);
    int aside = 0;
    // Adds 1 for each name that begins with the prefix, so exactly one old store must have been
    // kept.
    for (const auto& entry : fs::directory_iterator(dir))
        aside += entry.path().filename().string().find("analytics.db.broken-") == 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(sdkAnalytics, WithoutAnyStoreLoggingThrowsAndTheReportSaysWhy) {
    { std::ofstream blocker(dir / "not-a-folder"); }
    // A plain file stands where the folder should be, so neither the store nor a replacement for
    // it can be created.
    file = dir / "not-a-folder" / "analytics.db";
    // Opening doesn't throw: the problem is kept for openProblem, and the error comes with the
    // first event.
    auto a = open();
    EXPECT_FALSE(a->openProblem().empty());
    EXPECT_THROW(a->logEvent("lost"), AnalyticsError);
    // An event that could not be stored is not announced to the observer.
    EXPECT_EQ(seen.size(), 0u);
    EXPECT_THROW(readAnalyticsReport(dir / "missing.db"), AnalyticsError);
}

}  // namespace
}  // namespace eng::sdk
