// The local analytics service: a dependency check that completes on the service's thread, a
// collection switch, and named events (with optional parameters) stored durably in an SQLite file
// in the data folder, each with its time and the session (one per run) it was logged in.
// The report side reads that file for the `sniper analytics` command.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/config.h"
#include "platform/sdk/observer.h"
#include "platform/sdk/task_thread.h"

namespace eng::sdk {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
std::string_view toString(DependencyStatus status);  // "Available", "UnavailableDisabled", ...

// Raised by logEvent when the event cannot be stored, and by the report when the file is unreadable.
class AnalyticsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct AnalyticsOptions {
    ClockMode clock = ClockMode::Real;
    // The event store. Empty: events are kept in memory for this run only.
    std::filesystem::path databaseFile{};
    os::AnalyticsSettings settings{};
    std::shared_ptr<ObserverHub> observer{};  // optional
    WallClock wallClock{};                    // optional; event times
};

class AnalyticsService {
  public:
    static constexpr std::string_view kEventScreenView = "screen_view";
    static constexpr std::string_view kParameterScreenName = "screen_name";
    static constexpr std::string_view kDefaultAppName = "[DEFAULT]";

    // Opens (or creates) the store and starts a new session. A store that cannot be opened is moved
    // aside and created afresh; if even that fails the service runs without a store and logEvent
    // throws (openProblem() says why).
    explicit AnalyticsService(AnalyticsOptions options);
    ~AnalyticsService();  // joins the service's thread
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Completes on the service's thread with the configured status.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> continuation,
                                 const void* owner = nullptr);
    void cancelCallbacks(const void* owner);
    void setDependencyStatus(DependencyStatus status);  // what later checks report

    std::string_view defaultAppName() const { return kDefaultAppName; }
    void setCollectionEnabled(bool enabled);
    bool collectionEnabled() const;

    // Stores the event (dropped while collection is off) and then reports it to the observer, on
    // the calling thread. Safe from any thread. Throws AnalyticsError when it cannot be stored.
    void logEvent(std::string_view name);
    void logEvent(std::string_view name, const std::vector<EventParameter>& params);

    std::int64_t sessionId() const;
    const std::filesystem::path& databaseFile() const;
    const std::string& openProblem() const;

    void advanceTo(double t);
    void waitIdle();

  private:
    struct Store;
    std::unique_ptr<Store> store_;
    std::shared_ptr<ObserverHub> observer_;
    WallClock wallClock_;
    std::atomic<bool> collection_;
    std::atomic<int> dependencyStatus_;
    double dependencySeconds_;
    TaskThread thread_;  // last: joined first
};

// ---- Report

struct StoredEvent {
    std::int64_t id = 0;
    std::int64_t session = 0;
    std::int64_t timeMs = 0;  // milliseconds since 1970-01-01 UTC
    std::string name{};
    std::vector<EventParameter> params{};
};

// Missions of one mode and level (the level as the player sees it, from 1).
struct MissionStats {
    int mode = 0;
    int level = 0;
    int selected = 0;  // chosen in the level list ("mode_M_level_I", I = level - 1)
    int started = 0;   // mission begun ("weapon_W_mode_M_level_L"), replays and next levels included
    int won = 0;       // "winlevel_LmodeM" ... "winlevel_" L "mode_" M
    int failed = 0;    // "faillevel_" L "mode_" M
    bool operator==(const MissionStats&) const = default;
};

struct MissionEvent {
    enum class Kind { Selected, Started, Won, Failed };
    Kind kind;
    int mode;
    int level;  // from 1
    bool operator==(const MissionEvent&) const = default;
};
// Recognises the game's progress events; anything else is nullopt.
std::optional<MissionEvent> parseMissionEvent(std::string_view name);

struct AnalyticsReport {
    std::int64_t sessions = 0;
    std::int64_t totalEvents = 0;
    std::vector<StoredEvent> events;       // oldest first, at most the limit asked for (the newest ones)
    std::vector<MissionStats> missions{};  // by mode, then level
};

// Reads a store without changing it. Throws AnalyticsError when the file is missing or unreadable.
AnalyticsReport readAnalyticsReport(const std::filesystem::path& databaseFile,
                                    std::size_t eventLimit = std::numeric_limits<std::size_t>::max());
// Plain-text form of a report: a summary line, the events, then the mission table.
std::string formatReport(const AnalyticsReport& report);

}  // namespace eng::sdk
