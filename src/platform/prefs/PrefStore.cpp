#include "platform/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <ctime>
#include <optional>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Waiting for another process (the save tool) to finish its write: long at open, a couple of
// milliseconds per frame (enough for another program's single commit, short enough not to stall the
// frame).
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kFrameBusyTimeoutMs = 2;
// After a failure that is not a held lock (a full disk, an I/O error) an attempt may cost a good part
// of a frame: try again only this often.
constexpr std::chrono::seconds kRetryAfterFailure{1};

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID";
const char* const kSelectAll = "SELECT key, type, ival, fval, sval FROM prefs";
const char* const kUpsert =
    "INSERT INTO prefs(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key) DO UPDATE "
    "SET type = excluded.type, ival = excluded.ival, fval = excluded.fval, sval = excluded.sval";
const char* const kDelete = "DELETE FROM prefs WHERE key = ?1";

std::string errorText(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (msg.empty()) msg = sqlite3_errstr(rc);
    return msg;
}

bool exec(sqlite3* db, const char* sql, int& rc, std::string& reason) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    reason = errorText(db, rc);
    return false;
}

// Floats are kept as their bit pattern in ival as well as a readable REAL: SQLite turns NaN into NULL
// and stores integral reals as integers, which loses the sign of -0.0.
int32_t floatBits(float f) {
    return std::bit_cast<int32_t>(f);
}

struct Loaded {
    std::unordered_map<std::string, PrefValue> rows;
    std::vector<std::string> warnings;  // one per row that could not be used
};

bool isInteger(sqlite3_stmt* st, int col, sqlite3_int64 lo, sqlite3_int64 hi) {
    if (sqlite3_column_type(st, col) != SQLITE_INTEGER) return false;
    sqlite3_int64 i = sqlite3_column_int64(st, col);
    return i >= lo && i <= hi;
}

// The value of one row, or why it cannot be one. Rows are written by this store, but the save tool
// of another version or a hand edit may leave others.
std::optional<PrefValue> rowValue(sqlite3_stmt* st, std::string& why) {
    PrefValue v;
    const int type = sqlite3_column_int(st, 1);
    switch (type) {
        case static_cast<int>(PrefType::Int):
            if (!isInteger(st, 2, INT32_MIN, INT32_MAX)) {
                why = "an int row without a 32-bit integer";
                return std::nullopt;
            }
            v.type = PrefType::Int;
            v.i = static_cast<int32_t>(sqlite3_column_int64(st, 2));
            return v;
        case static_cast<int>(PrefType::Float):
            v.type = PrefType::Float;
            if (isInteger(st, 2, INT32_MIN, INT32_MAX)) {
                v.f = std::bit_cast<float>(static_cast<int32_t>(sqlite3_column_int64(st, 2)));
            } else if (int t = sqlite3_column_type(st, 3); t == SQLITE_FLOAT || t == SQLITE_INTEGER) {
                v.f = static_cast<float>(sqlite3_column_double(st, 3));
            } else {
                why = "a float row without a number";
                return std::nullopt;
            }
            return v;
        case static_cast<int>(PrefType::String): {
            const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
            if (!s) {
                why = "a string row without text";
                return std::nullopt;
            }
            v.type = PrefType::String;
            v.s.assign(s, static_cast<size_t>(sqlite3_column_bytes(st, 4)));
            return v;
        }
        default:
            why = "type " + std::to_string(type) + ", which is none of int (1), float (2) and string (3)";
            return std::nullopt;
    }
}

// Reads every row into `out`. Rows with an empty key are skipped; rows that hold no usable value are
// skipped with a warning naming the key.
bool loadRows(sqlite3* db, Loaded& out, int& rc, std::string& reason) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, kSelectAll, -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        reason = errorText(db, rc);
        return false;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        int kn = sqlite3_column_bytes(st, 0);
        if (!k || kn == 0) continue;
        std::string key(k, static_cast<size_t>(kn));
        std::string why;
        if (auto v = rowValue(st, why)) {
            out.rows.insert_or_assign(std::move(key), std::move(*v));
        } else {
            out.warnings.push_back("The save's row \"" + key + "\" cannot be used (" + why +
                                   "): the key reads as missing, and the row is kept as it is.");
        }
    }
    if (rc != SQLITE_DONE) reason = errorText(db, rc);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// A full structural check of every page; the save is small, so this costs little at open and catches
// damage that a plain read of the table would not reach (the key index, free pages).
bool quickCheck(sqlite3* db, int& rc, std::string& reason) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        reason = errorText(db, rc);
        return false;
    }
    rc = sqlite3_step(st);
    bool ok = false;
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string first = t ? t : "";
        ok = first == "ok";
        if (!ok) {
            rc = SQLITE_CORRUPT;
            reason = "database disk image is malformed (" + first + ")";
        }
    } else {
        reason = errorText(db, rc);
    }
    sqlite3_finalize(st);
    return ok;
}

// SQLite always writes whole pages and reads the missing part of a cut-off last page as zeros, so a
// file cut short inside a page passes every structural check with some values silently changed.
bool wholePages(sqlite3* db, const fs::path& file, int& rc, std::string& reason) {
    std::error_code ec;
    uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0) return true;
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        reason = errorText(db, rc);
        return false;
    }
    sqlite3_int64 page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    if (page <= 0 || size % static_cast<uintmax_t>(page) == 0) return true;
    rc = SQLITE_CORRUPT;
    reason = "the file is cut short: " + std::to_string(size) + " bytes is not a whole number of " +
             std::to_string(page) + "-byte pages";
    return false;
}

bool tableExists(sqlite3* db, bool& exists, int& rc, std::string& reason) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1,
                            &st, nullptr);
    if (rc != SQLITE_OK) {
        reason = errorText(db, rc);
        return false;
    }
    rc = sqlite3_step(st);
    exists = rc == SQLITE_ROW;
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!ok) reason = errorText(db, rc);
    sqlite3_finalize(st);
    return ok;
}

std::string uriEscape(const std::string& p) {
    std::string out;
    for (char c : p) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Reads a save that cannot be opened for writing (read-only file or folder). The immutable form is only
// safe when there is no write-ahead log that still holds committed data.
bool readOnlyLoad(const fs::path& file, Loaded& out) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::string base = "file:" + uriEscape(fs::absolute(file, ec).string());
    std::vector<std::string> uris{base + "?mode=ro"};
    if (!fs::exists(file.string() + "-wal", ec)) uris.push_back(base + "?immutable=1");
    for (const auto& uri : uris) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::string reason;
        Loaded rows;
        bool ok = rc == SQLITE_OK && wholePages(db, file, rc, reason) && quickCheck(db, rc, reason) &&
                  loadRows(db, rows, rc, reason);
        sqlite3_close_v2(db);
        if (ok) {
            out = std::move(rows);
            return true;
        }
    }
    return false;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path withSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

// Renames the file (or whatever is in its place) and its log files to a fresh name next to it.
bool moveAside(const fs::path& file, fs::path& aside, std::string& reason) {
    std::error_code ec;
    std::string base = file.filename().string() + ".corrupt-" + timeStamp();
    aside = file.parent_path() / base;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(withSuffix(aside, "-wal"), ec); ++n) {
        aside = file.parent_path() / (base + "-" + std::to_string(n));
    }
    fs::rename(file, aside, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The log holds the old file's latest commits: it goes with it (SQLite would delete it beside a new
    // file).
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = withSuffix(file, suffix);
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, withSuffix(aside, suffix), ec);
        if (ec) fs::remove(side, ec);
    }
    return true;
}

// Failures that say nothing about the file itself: it must not be moved aside for them.
bool transient(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

}  // namespace

const char* typeName(PrefType t) {
    switch (t) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
        case PrefType::None:
            break;
    }
    return "none";
}

std::unique_ptr<PrefStore> PrefStore::inMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore());
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& file, PrefSync sync) {
    std::unique_ptr<PrefStore> store(new PrefStore());
    // Without a file name the path names a folder (perhaps the working one), which must never be moved.
    const fs::path name = file.filename();
    if (name.empty() || name == "." || name == "..") {
        store->openMessage_ =
            "The save path '" + file.string() +
            "' names no file; starting with defaults, and changes in this session will not be saved.";
        return store;
    }
    std::error_code ec;
    fs::path abs = fs::absolute(file, ec);
    if (ec) abs = file;
    store->path_ = abs;
    const std::string shown = "'" + abs.string() + "'";

    if (abs.has_parent_path()) fs::create_directories(abs.parent_path(), ec);

    std::string reason;
    int rc = store->attach(abs, sync, reason);
    if (rc == SQLITE_OK) return store;

    Loaded salvaged;
    bool readable = readOnlyLoad(abs, salvaged);
    bool present = fs::exists(fs::symlink_status(abs, ec));
    fs::path aside;
    std::string moveReason;
    bool moved = present && !transient(rc) && moveAside(abs, aside, moveReason);

    std::string reason2;
    if (moved && store->attach(abs, sync, reason2) == SQLITE_OK) {
        if (readable) {
            // The old file could be read but not written: carry its contents into the new one.
            for (auto& [k, v] : salvaged.rows) store->values_.insert_or_assign(k, std::move(v));
            for (const auto& kv : store->values_) store->dirty_.insert(kv.first);
            store->loadWarnings_ = std::move(salvaged.warnings);
            store->commit();
            store->openMessage_ =
                "The save " + shown + " could not be opened for writing (" + reason +
                "); its contents were copied to a new save and the old file was moved to '" + aside.string() +
                "'.";
        } else {
            store->openMessage_ = "The save " + shown + " could not be read (" + reason +
                                  "); it was moved to '" + aside.string() +
                                  "' and a new, empty save was started.";
        }
        return store;
    }

    // No file can be written: keep whatever could be read, in memory only.
    for (auto& [k, v] : salvaged.rows) store->values_.insert_or_assign(k, std::move(v));
    store->loadWarnings_ = std::move(salvaged.warnings);
    std::string msg =
        "The save " + shown + " could not be " + (present ? "opened" : "created") + " (" + reason + ")";
    if (moved) {
        msg += "; the old file was moved to '" + aside.string() + "' but a new one could not be created (" +
               reason2 + ")";
    } else if (present && !transient(rc)) {
        msg += "; it could not be moved aside (" + moveReason + ")";
    }
    msg += readable ? "; its contents were loaded, but" : "; starting with defaults, and";
    msg += " changes in this session will not be saved.";
    store->openMessage_ = std::move(msg);
    return store;
}

int PrefStore::attach(const fs::path& file, PrefSync sync, std::string& reason) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        reason = "a folder is in the way";
        return SQLITE_CANTOPEN;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code, std::string why) {
        reason = std::move(why);
        sqlite3_close_v2(db);
        return code == SQLITE_OK ? SQLITE_ERROR : code;
    };
    if (rc != SQLITE_OK) return fail(rc, errorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // Everything is checked and read before anything is written, so that a file that turns out to be
    // bad is moved aside exactly as it was found.
    std::string why;
    if (!wholePages(db, file, rc, why) || !quickCheck(db, rc, why)) return fail(rc, why);
    bool hasTable = false;
    if (!tableExists(db, hasTable, rc, why)) return fail(rc, why);
    Loaded rows;
    if (hasTable && !loadRows(db, rows, rc, why)) return fail(rc, why);
    if (!exec(db, "PRAGMA journal_mode=WAL", rc, why)) return fail(rc, why);
    if (!exec(db, sync == PrefSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", rc,
              why)) {
        return fail(rc, why);
    }
    if (!hasTable && !exec(db, kCreateTable, rc, why)) return fail(rc, why);

    sqlite3_stmt* stmts[5] = {};
    const char* sql[5] = {"BEGIN IMMEDIATE", kUpsert, kDelete, "COMMIT", "ROLLBACK"};
    for (int n = 0; n < 5; ++n) {
        rc = sqlite3_prepare_v3(db, sql[n], -1, SQLITE_PREPARE_PERSISTENT, &stmts[n], nullptr);
        if (rc != SQLITE_OK) {
            why = errorText(db, rc);
            for (auto* st : stmts) sqlite3_finalize(st);
            return fail(rc, why);
        }
    }
    sqlite3_busy_timeout(db, kFrameBusyTimeoutMs);

    db_ = db;
    begin_ = stmts[0];
    upsert_ = stmts[1];
    erase_ = stmts[2];
    end_ = stmts[3];
    rollback_ = stmts[4];
    values_.clear();
    for (auto& [k, v] : rows.rows) values_.emplace(k, std::move(v));
    loadWarnings_ = std::move(rows.warnings);
    return SQLITE_OK;
}

void PrefStore::detach() {
    for (sqlite3_stmt** st : {&begin_, &upsert_, &erase_, &end_, &rollback_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefStore::~PrefStore() {
    flush(std::chrono::milliseconds(kFrameBusyTimeoutMs));
    detach();
}

const PrefValue* PrefStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t PrefStore::getInt(std::string_view key, int32_t def) const {
    const PrefValue* v = find(key);
    if (v && v->type == PrefType::Int) return v->i;
    if (v) warnType(key, *v, PrefType::Int);
    return def;
}

float PrefStore::getFloat(std::string_view key, float def) const {
    const PrefValue* v = find(key);
    if (v && v->type == PrefType::Float) return v->f;
    if (v) warnType(key, *v, PrefType::Float);
    return def;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
    const PrefValue* v = find(key);
    if (v && v->type == PrefType::String) return v->s;
    if (v) warnType(key, *v, PrefType::String);
    return std::string(def);
}

void PrefStore::warnType(std::string_view key, const PrefValue& v, PrefType wanted) const {
    if (!warningSink_ || warned_.find(key) != warned_.end()) return;
    warnOnce(key, "The save holds \"" + std::string(key) + "\" as " +
                      (v.type == PrefType::Int ? "an " : "a ") + typeName(v.type) +
                      ", but the game reads it as " + (wanted == PrefType::Int ? "an " : "a ") +
                      typeName(wanted) + ": the default is used.");
}

void PrefStore::warnOnce(std::string_view key, const std::string& text) const {
    if (!warningSink_ || warned_.find(key) != warned_.end()) return;
    warned_.emplace(key);
    warningSink_(text);
}

void PrefStore::setWarningSink(std::function<void(const std::string&)> fn) {
    warningSink_ = std::move(fn);
}

std::vector<std::string> PrefStore::pendingKeys() const {
    std::vector<std::string> out(dirty_.begin(), dirty_.end());
    std::sort(out.begin(), out.end());
    return out;
}

std::string_view PrefStore::getStringView(std::string_view key, std::string_view def) const {
    const PrefValue* v = find(key);
    return v && v->type == PrefType::String ? std::string_view(v->s) : def;
}

bool PrefStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

PrefValue PrefStore::get(std::string_view key) const {
    const PrefValue* v = find(key);
    return v ? *v : PrefValue{};
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> out(values_.begin(), values_.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void PrefStore::setInt(std::string_view key, int32_t v) {
    set(key, PrefValue{PrefType::Int, v, 0.f, {}});
}

void PrefStore::setFloat(std::string_view key, float v) {
    set(key, PrefValue{PrefType::Float, 0, v, {}});
}

void PrefStore::setString(std::string_view key, std::string_view v) {
    set(key, PrefValue{PrefType::String, 0, 0.f, std::string(v)});
}

void PrefStore::set(std::string_view key, PrefValue v) {
    if (!key.empty()) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            it = values_.emplace(std::string(key), std::move(v)).first;
            dirty_.emplace(key);
        } else {
            PrefValue& cur = it->second;
            // Rewriting the value already held changes nothing on disk.
            bool same =
                cur.type == v.type && cur.i == v.i && floatBits(cur.f) == floatBits(v.f) && cur.s == v.s;
            if (!same) {
                cur = std::move(v);
                if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
            }
        }
        if (observer_) observer_(key, it->second);
    } else if (observer_) {
        observer_(key, v);
    }
}

bool PrefStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    return true;
}

void PrefStore::setWriteObserver(std::function<void(std::string_view, const PrefValue&)> fn) {
    observer_ = std::move(fn);
}

void PrefStore::commit() {
    if (dirty_.empty()) return;
    if (!db_) {
        // Only a store without a file to write drops its changes; one whose file could not be opened
        // keeps them pending, so that what was not saved can be told.
        if (path_.empty()) dirty_.clear();
        return;
    }
    if (!held_ && !lastError_.empty() && std::chrono::steady_clock::now() < nextAttempt_) return;
    // While the lock is known to be held, a try costs one failed lock request and no wait.
    tryCommit(held_ ? 0 : kFrameBusyTimeoutMs);
}

bool PrefStore::flush(std::chrono::milliseconds wait) {
    if (dirty_.empty()) return true;
    if (!db_) {
        if (path_.empty()) dirty_.clear();
        return dirty_.empty();
    }
    tryCommit(static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(), INT32_MAX)));
    return dirty_.empty();
}

void PrefStore::tryCommit(int busyTimeoutMs) {
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    int rc = SQLITE_OK;
    const bool ok = runCommit(rc);
    if (ok) {
        dirty_.clear();
        lastError_.clear();
        held_ = false;
        return;
    }
    held_ = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
    nextAttempt_ = std::chrono::steady_clock::now() + kRetryAfterFailure;
}

bool PrefStore::runCommit(int& failure) {
    auto stepOnce = [this, &failure](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) {
            lastError_ = errorText(db_, rc);
            failure = rc;
            return false;
        }
        return true;
    };
    if (!stepOnce(begin_)) return false;
    bool ok = true;
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        sqlite3_stmt* st = it == values_.end() ? erase_ : upsert_;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            const PrefValue& v = it->second;
            sqlite3_bind_int(st, 2, static_cast<int>(v.type));
            switch (v.type) {
                case PrefType::Int:
                    sqlite3_bind_int(st, 3, v.i);
                    break;
                case PrefType::Float:
                    sqlite3_bind_int(st, 3, floatBits(v.f));
                    sqlite3_bind_double(st, 4, static_cast<double>(v.f));
                    break;
                case PrefType::String:
                    sqlite3_bind_text(st, 5, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
                    break;
                case PrefType::None:
                    break;
            }
        }
        if (!stepOnce(st)) {
            ok = false;
            break;
        }
    }
    if (ok && stepOnce(end_)) return true;
    std::string err = lastError_;
    const int code = failure;
    if (sqlite3_get_autocommit(db_) == 0) stepOnce(rollback_);
    lastError_ = std::move(err);
    failure = code;
    return false;
}

}  // namespace eng
