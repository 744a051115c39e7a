#pragma once
// The persistent preference store: the game's save.
//
// Every read is answered from an in-memory table; every write is visible to the next read at once and
// is written to an SQLite database by commit(), all changes of one frame in one transaction. The store
// belongs to the main thread and takes no locks.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class PrefType { None, Int, Float, String };

struct PrefValue {
    PrefType type = PrefType::None;
    int32_t i = 0;
    float f = 0;
    std::string s;
};

// "int", "float", "string" or "none".
const char* typeName(PrefType t);

// How hard a commit pushes data to the disk.
enum class PrefSync {
    // Survives the process being killed at any moment; after a power loss the file is still consistent
    // but the last commits may be missing. One fsync per WAL checkpoint, none per commit.
    Normal,
    // Also survives power loss: one fsync per commit.
    Full,
};

class PrefStore {
  public:
    // Opens or creates the database file (parent folders created). Never throws and never crashes for a
    // bad file: a database that cannot be opened or read is renamed aside to a unique
    // "<name>.corrupt-YYYYMMDD-HHMMSS" and the store starts empty. When even that is impossible (a
    // read-only folder, say) the store keeps what it could read in memory only. openMessage() says
    // what happened and where the old file went.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& file,
                                           PrefSync sync = PrefSync::Normal);
    // Nothing durable: for tests and tools.
    static std::unique_ptr<PrefStore> inMemory();

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    // Tries once more to write what is pending.
    ~PrefStore();

    // Each read yields the default when the key is missing or holds another type (a key holding another
    // type is reported once to the warning sink). The empty key is always missing.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    // The same without a copy, for reads on every frame: the view is valid until the key is next
    // written or deleted (or the store goes), so use it at once.
    std::string_view getStringView(std::string_view key, std::string_view def = {}) const;

    // A write replaces the key's value and type and is visible to the next read at once. Writes to the
    // empty key are reported to the observer but not kept.
    void setInt(std::string_view key, int32_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);

    bool hasKey(std::string_view key) const;
    // Type None when missing.
    PrefValue get(std::string_view key) const;
    // Every key, sorted by key.
    std::vector<std::pair<std::string, PrefValue>> entries() const;
    // For the save editing tool; returns whether the key existed. Not reported to the observer.
    bool deleteKey(std::string_view key);

    // Writes every change since the last commit in one transaction. Called at the end of each frame and
    // on going to the background, so it waits at most a couple of milliseconds for another process's
    // lock, and not at all while that lock is known to be held. Does nothing, and runs no SQL, when
    // nothing changed. When the transaction fails (the file is held by another process, the disk is
    // full) the changes stay pending, reads keep seeing them, and lastError() says why; later commits
    // try again until they land (after other failures than a held lock, at most once a second).
    void commit();
    // Tries to write what is pending now, waiting up to `wait` for another process's lock (quit, the
    // save tool). True when nothing is left pending.
    bool flush(std::chrono::milliseconds wait);
    // Keys changed or deleted that have not reached the file. A store whose file could not be opened
    // keeps them all; one made by inMemory() has nowhere to write and keeps none.
    size_t pendingWrites() const { return dirty_.size(); }
    // Keys that have not reached the file, sorted.
    std::vector<std::string> pendingKeys() const;
    // The last commit failed because another process holds the file's write lock.
    bool heldByOther() const { return held_; }

    // Called on every set, after the value is applied (for the scenario trace of writes).
    void setWriteObserver(std::function<void(std::string_view key, const PrefValue&)> fn);
    // Where the store's warnings go (the log, in a game): rows of the file it could not use and keys
    // read as another type. Nothing is reported without a sink.
    void setWarningSink(std::function<void(const std::string&)> fn);
    // Reports `text` to the warning sink unless a warning about `key` was reported before, so that a
    // bad value read every frame is reported once.
    void warnOnce(std::string_view key, const std::string& text) const;

    // Empty when the open was clean.
    const std::string& openMessage() const { return openMessage_; }
    // One line per row of the file that could not be read as a value (a type it does not know, an
    // integer too large): those keys read as missing and their rows are left as they are.
    const std::vector<std::string>& loadWarnings() const { return loadWarnings_; }
    // Empty after a successful commit; the reason of the last failed one otherwise.
    const std::string& lastError() const { return lastError_; }
    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    // False when changes cannot reach a file (in-memory store, or a file that could not be opened).
    bool durable() const { return db_ != nullptr; }

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const noexcept { return std::hash<std::string_view>{}(k); }
    };
    using Map = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    PrefStore() = default;
    const PrefValue* find(std::string_view key) const;
    void set(std::string_view key, PrefValue v);
    // Opens the file read-write, loads every row and prepares the statements. Returns the SQLite result
    // code; on failure the store stays closed and `reason` says why.
    int attach(const std::filesystem::path& file, PrefSync sync, std::string& reason);
    void detach();
    // Runs the transaction; on failure `failure` is the SQLite result code.
    bool runCommit(int& failure);
    void tryCommit(int busyTimeoutMs);
    void warnType(std::string_view key, const PrefValue& v, PrefType wanted) const;

    Map values_;
    KeySet dirty_;
    std::function<void(std::string_view, const PrefValue&)> observer_;
    std::filesystem::path path_;
    std::string openMessage_;
    std::string lastError_;
    std::vector<std::string> loadWarnings_;
    std::function<void(const std::string&)> warningSink_;
    mutable KeySet warned_;
    bool held_ = false;
    // After a failure other than a held lock, commit() does not try again before this.
    std::chrono::steady_clock::time_point nextAttempt_{};

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace eng
