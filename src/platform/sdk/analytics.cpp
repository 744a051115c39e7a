/*
 * Keeps game events in an SQLite file and reads them back as a report. The constructor opens the
 * store and inserts a session row, whose id goes into each event of that run. logEvent turns the
 * parameters into JSON, Store::add writes the row on the caller's thread under a mutex, and then
 * the observer is told; the service's own thread runs the dependency callbacks.
 * readAnalyticsReport uses a separate read-only connection and works out mission counts from event
 * names alone, so the logged names must keep the patterns parseMissionEvent knows.
 */
#include "platform/sdk/analytics.h"

#include <sqlite3.h>

#include <charconv>
#include <ctime>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng::sdk {

std::string_view toString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {

// Compared with the file's user_version. There is no migration, so raising this makes open refuse
// existing files, and the constructor then moves them aside.
constexpr int kSchemaVersion = 1;

std::int64_t toMs(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::string errorOf(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool exec(sqlite3* db, const char* sql, std::string& why) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    why = message ? message : errorOf(db);
    sqlite3_free(message);
    return false;
}

std::string paramsToJson(const std::vector<EventParameter>& params) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& p : params) {
        std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
    }
    return j.dump();
}

std::vector<EventParameter> paramsFromJson(const char* text) {
    std::vector<EventParameter> out;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends as an empty list.
    auto j = nlohmann::ordered_json::parse(text ? text : "{}", nullptr, false);
    if (!j.is_object()) return out;
    for (const auto& [name, v] : j.items()) {
        // The integer test comes first because is_number is also true for integers, which would
        // then come back as doubles. Booleans, nulls and nested values fall to the last branch and
        // become their JSON text.
        if (v.is_number_integer())
            out.push_back({name, v.get<std::int64_t>()});
        else if (v.is_number())
            out.push_back({name, v.get<double>()});
        else if (v.is_string())
            out.push_back({name, v.get<std::string>()});
        else
            out.push_back({name, v.dump()});
    }
    return out;
}

std::string formatTime(std::int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms % 1000));
    return out;
}

// Reads an unsigned decimal number at the front of s and drops it from s.
bool takeNumber(std::string_view& s, int& out) {
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    // Nine digits reach at most 999999999, which fits an int, while ten could overflow, so
    // from_chars cannot fail below. s is unchanged when this returns false.
    if (n == 0 || n > 9) return false;
    std::from_chars(s.data(), s.data() + n, out);
    s.remove_prefix(n);
    return true;
}

bool take(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

}  // namespace

// Owns the connection and the prepared insert. A null insert marks the store as unusable, and
// problem then holds the reason. The mutex is taken by add only; open and close run while the
// service is being constructed or destroyed.
struct AnalyticsService::Store {
    ~Store() { close(); }

    // The statement goes first, since sqlite3_close refuses while one is still open. Nulling both
    // pointers lets close run twice and lets open be tried again.
    void close() {
        if (insert) sqlite3_finalize(insert);
        if (db) sqlite3_close(db);
        insert = nullptr;
        db = nullptr;
    }

    // An empty path keeps the events in memory, and they are gone once the connection closes. On
    // failure everything is closed again and why tells the reason.
    bool open(const std::filesystem::path& path, std::int64_t nowMs, std::string& why) {
        std::string name = path.empty() ? std::string(":memory:") : path.string();
        if (!path.empty() && path.has_parent_path()) {
            std::error_code ec;
            std::filesystem::create_directories(path.parent_path(), ec);
        }
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            why = errorOf(db);
            close();
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        // SQLite reads the file only when it first needs to, so a file that is no database fails
        // here and not at the open. WAL lets a report be read while events are being written.
        bool ok =
            exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", why) &&
            exec(db,
                 "CREATE TABLE IF NOT EXISTS sessions(id INTEGER PRIMARY KEY, started_ms INTEGER NOT NULL);"
                 "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, session INTEGER NOT NULL,"
                 " time_ms INTEGER NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL);",
                 why);
        if (ok) {
            sqlite3_stmt* st = nullptr;
            int version = -1;
            if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                version = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
            // A new file has version 0 and gets stamped. -1 means the version could not be read,
            // and it is refused like an unknown one.
            if (version == 0) {
                ok = exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), why);
            } else if (version != kSchemaVersion) {
                why = "unknown store version " + std::to_string(version);
                ok = false;
            }
        }
        if (ok) {
            std::string sql = "INSERT INTO sessions(started_ms) VALUES(" + std::to_string(nowMs) + ")";
            ok = exec(db, sql.c_str(), why);
            // Must be read before an event is inserted, because that insert changes the value.
            session = sqlite3_last_insert_rowid(db);
        }
        if (ok &&
            sqlite3_prepare_v2(db, "INSERT INTO events(session, time_ms, name, params) VALUES(?, ?, ?, ?)",
                               -1, &insert, nullptr) != SQLITE_OK) {
            why = errorOf(db);
            ok = false;
        }
        if (!ok) close();
        return ok;
    }

    void add(std::int64_t timeMs, std::string_view name, const std::string& params) {
        std::lock_guard lock(m);
        if (!insert) throw AnalyticsError("analytics store unavailable: " + problem);
        // The statement is still stepped from the previous call, and SQLite refuses new bindings
        // until it is reset.
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, session);
        sqlite3_bind_int64(insert, 2, timeMs);
        // A string_view need not end in a zero, so the length is passed. SQLITE_TRANSIENT makes
        // SQLite copy the text, as the bindings outlast this call.
        sqlite3_bind_text(insert, 3, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, params.data(), static_cast<int>(params.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            std::string why = errorOf(db);
            sqlite3_reset(insert);
            throw AnalyticsError("analytics event not stored: " + why);
        }
    }

    std::mutex m;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    std::filesystem::path file;
    std::string problem;
    std::int64_t session = 0;
};

// A store that cannot be opened does not make this throw: the file is moved aside, opening is
// tried once more, and the outcome is left in problem. For a file events.db and time 1500 the old
// one becomes events.db.broken-1500.
AnalyticsService::AnalyticsService(AnalyticsOptions options)
    : store_(std::make_unique<Store>()),
      observer_(options.observer ? options.observer : std::make_shared<ObserverHub>()),
      wallClock_(options.wallClock ? options.wallClock
                                   : WallClock([] { return std::chrono::system_clock::now(); })),
      collection_(options.settings.collectionDefault),
      dependencyStatus_(options.settings.dependencyStatus),
      dependencySeconds_(options.settings.dependencySeconds),
      thread_("sdk-analytics", options.clock) {
    store_->file = options.databaseFile;
    std::int64_t now = toMs(wallClock_());
    std::string why;
    if (store_->open(store_->file, now, why)) return;
    // Keep the unreadable file for inspection and start a fresh store beside it.
    std::string first = why;
    std::filesystem::path aside = store_->file;
    aside += ".broken-" + std::to_string(now);
    std::error_code ec;
    std::filesystem::rename(store_->file, aside, ec);
    // These side files belong to the old database and must not be found by a new one of the same
    // name.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = store_->file;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
    // problem is filled even when the second attempt works, so a non-empty openProblem does not by
    // itself mean that events are not stored.
    if (store_->open(store_->file, now, why)) {
        store_->problem = "analytics store " + store_->file.string() + " could not be opened (" + first +
                          "); moved aside to " + aside.string() + " and started afresh";
    } else {
        store_->problem = "analytics store " + store_->file.string() + " could not be opened (" + why +
                          "); events are not stored in this run";
    }
}

// Stops the thread before the members go, because posted callbacks read dependencyStatus_ through
// this.
AnalyticsService::~AnalyticsService() {
    thread_.stop();
}

void AnalyticsService::checkAndFixDependencies(std::function<void(DependencyStatus)> continuation,
                                               const void* owner) {
    thread_.post(
        dependencySeconds_,
        [this, continuation = std::move(continuation)] {
            // The status is read when the callback runs, so a setDependencyStatus made during the
            // delay still counts.
            if (continuation) continuation(static_cast<DependencyStatus>(dependencyStatus_.load()));
        },
        owner);
}

void AnalyticsService::cancelCallbacks(const void* owner) {
    thread_.cancel(owner);
}
void AnalyticsService::setDependencyStatus(DependencyStatus status) {
    dependencyStatus_ = static_cast<int>(status);
}
void AnalyticsService::setCollectionEnabled(bool enabled) {
    collection_ = enabled;
}
bool AnalyticsService::collectionEnabled() const {
    return collection_;
}

void AnalyticsService::logEvent(std::string_view name) {
    logEvent(name, {});
}

// With collection off nothing is written and the observer hears nothing. The row is written first,
// so if add throws, the observer is not told of an event that was not stored.
void AnalyticsService::logEvent(std::string_view name, const std::vector<EventParameter>& params) {
    if (!collection_) return;
    store_->add(toMs(wallClock_()), name, paramsToJson(params));
    observer_->event(name, params);
}

std::int64_t AnalyticsService::sessionId() const {
    return store_->session;
}
const std::filesystem::path& AnalyticsService::databaseFile() const {
    return store_->file;
}
const std::string& AnalyticsService::openProblem() const {
    return store_->problem;
}
void AnalyticsService::advanceTo(double t) {
    thread_.advanceTo(t);
}
void AnalyticsService::waitIdle() {
    thread_.waitIdle();
}

// ---- Report

std::optional<MissionEvent> parseMissionEvent(std::string_view s) {
    // r is set back to s before each further pattern, because a failed attempt may already have
    // consumed part of it. r.empty() rejects names with something left over.
    int a = 0, b = 0, c = 0;
    std::string_view r = s;
    // Selected names count levels from 0 and the others from 1: mode_2_level_4 is mode 2, level 5,
    // the same mission as weapon_3_mode_2_level_5.
    if (take(r, "mode_") && takeNumber(r, a) && take(r, "_level_") && takeNumber(r, b) && r.empty())
        return MissionEvent{MissionEvent::Kind::Selected, a, b + 1};
    r = s;
    if (take(r, "weapon_") && takeNumber(r, c) && take(r, "_mode_") && takeNumber(r, a) &&
        take(r, "_level_") && takeNumber(r, b) && r.empty())
        return MissionEvent{MissionEvent::Kind::Started, a, b};
    r = s;
    // No underscore stands between the level's number and mode_: winlevel_5mode_2 is mode 2, level
    // 5.
    if (take(r, "winlevel_") && takeNumber(r, b) && take(r, "mode_") && takeNumber(r, a) && r.empty())
        return MissionEvent{MissionEvent::Kind::Won, a, b};
    r = s;
    if (take(r, "faillevel_") && takeNumber(r, b) && take(r, "mode_") && takeNumber(r, a) && r.empty())
        return MissionEvent{MissionEvent::Kind::Failed, a, b};
    return std::nullopt;
}

AnalyticsReport readAnalyticsReport(const std::filesystem::path& file, std::size_t eventLimit) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) throw AnalyticsError("no event store at " + file.string());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string why = errorOf(db);
        sqlite3_close(db);
        throw AnalyticsError("cannot open " + file.string() + ": " + why);
    }
    // Declared before stGuard so that it is destroyed after it; the connection can only close once
    // the statement is finalized.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, sqlite3_close);
    sqlite3_busy_timeout(db, 2000);
    auto fail = [&](const std::string& what) {
        throw AnalyticsError("cannot read " + file.string() + ": " + what);
    };

    AnalyticsReport report;
    auto count = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::int64_t n = 0;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) fail(errorOf(db));
        if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    report.sessions = count("SELECT count(*) FROM sessions");
    report.totalEvents = count("SELECT count(*) FROM events");

    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, session, time_ms, name, params FROM events ORDER BY id", -1, &st,
                           nullptr) != SQLITE_OK)
        fail(errorOf(db));
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stGuard(st, sqlite3_finalize);
    std::map<std::pair<int, int>, MissionStats> missions;
    // With 100 events and a limit of 30, skip is 70. The cap at INT64_MAX keeps a huge limit from
    // turning negative in the comparison.
    std::int64_t skip = report.totalEvents > std::int64_t(std::min<std::size_t>(eventLimit, INT64_MAX))
                            ? report.totalEvents - std::int64_t(eventLimit)
                            : 0;
    int rc;
    // Rows before the limit are read too, because mission counts cover the whole store while the
    // event list holds only the newest.
    for (std::int64_t row = 0; (rc = sqlite3_step(st)) == SQLITE_ROW; ++row) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        std::string_view nameView = name ? name : "";
        if (auto m = parseMissionEvent(nameView)) {
            auto& stats = missions[{m->mode, m->level}];
            stats.mode = m->mode;
            stats.level = m->level;
            switch (m->kind) {
                case MissionEvent::Kind::Selected:
                    ++stats.selected;
                    break;
                case MissionEvent::Kind::Started:
                    ++stats.started;
                    break;
                case MissionEvent::Kind::Won:
                    ++stats.won;
                    break;
                case MissionEvent::Kind::Failed:
                    ++stats.failed;
                    break;
            }
        }
        if (row < skip) continue;
        StoredEvent e;
        e.id = sqlite3_column_int64(st, 0);
        e.session = sqlite3_column_int64(st, 1);
        e.timeMs = sqlite3_column_int64(st, 2);
        e.name = std::string(nameView);
        e.params = paramsFromJson(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
        report.events.push_back(std::move(e));
    }
    // The loop also ends on an error, and then the report is dropped rather than returned half
    // filled.
    if (rc != SQLITE_DONE) fail(errorOf(db));
    for (auto& [key, stats] : missions) report.missions.push_back(stats);
    return report;
}

std::string formatReport(const AnalyticsReport& report) {
    std::ostringstream out;
    out << "sessions: " << report.sessions << ", events: " << report.totalEvents << "\n";
    if (!report.events.empty()) {
        if (std::int64_t(report.events.size()) < report.totalEvents)
            out << "(the last " << report.events.size() << " events)\n";
        for (const auto& e : report.events) {
            out << formatTime(e.timeMs) << "  session " << e.session << "  " << e.name;
            if (!e.params.empty()) out << "  " << paramsToJson(e.params);
            out << "\n";
        }
    }
    if (!report.missions.empty()) {
        out << "missions:\n";
        out << "  mode  level  selected  started  won  failed\n";
        for (const auto& m : report.missions) {
            char line[96];
            // Six ints of up to 11 characters, with their spaces and the newline, need at most 79
            // characters, so 96 is enough. The widths line up with the heading above and must
            // change with it.
            std::snprintf(line, sizeof line, "  %4d  %5d  %8d  %7d  %3d  %6d\n", m.mode, m.level, m.selected,
                          m.started, m.won, m.failed);
            out << line;
        }
    }
    return out.str();
}

}  // namespace eng::sdk
