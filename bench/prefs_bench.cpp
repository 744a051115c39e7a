// Preference store costs against what the same work costs without the store, in the same run:
// - a read against a hash-map find that builds no key (a prebuilt key, and a transparent find by
//   string view), the least a store held in memory can cost, and against a prepared SQLite select
//   of the same row from a file database, the cost of a store that reads through to its file;
// - a write, and the durable commit of a typical frame, also while another program holds the
//   save's write lock (the frame then keeps its writes in memory; it must cost no more than the
//   commit it stands in for).

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Ratios.h"
#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// Keys of the size and number the game uses.
std::string keyName(int n) {
    return "CompletedMode1level" + std::to_string(n);
}
constexpr std::string_view kKey = "UnlockCurrentLevelString";
constexpr int kKeys = 200;

// A folder of its own for a benchmark's files, removed afterwards.
struct TempFolder {
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

void BM_PrefStoreGetInt(benchmark::State& state) {
    auto s = eng::PrefStore::inMemory();
    for (int n = 0; n < kKeys; ++n) s->setInt(keyName(n), n);
    s->setInt(kKey, 1);
    s->commit();
    std::string_view key = kKey;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(s->getInt(key));
    }
}
BENCHMARK(BM_PrefStoreGetInt);

// Baseline: the map holds the key, the reader brings its own std::string.
void BM_HashMapFindPrebuiltKey(benchmark::State& state) {
    std::unordered_map<std::string, int> m;
    for (int n = 0; n < kKeys; ++n) m.emplace(keyName(n), n);
    m.emplace(std::string(kKey), 1);
    const std::string key(kKey);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&key);
        auto it = m.find(key);
        benchmark::DoNotOptimize(it == m.end() ? 0 : it->second);
    }
}
BENCHMARK(BM_HashMapFindPrebuiltKey);

// Baseline: a find by string view in a map with a transparent hash, as the store reads.
struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view k) const noexcept { return std::hash<std::string_view>{}(k); }
};
void BM_HashMapFindByView(benchmark::State& state) {
    std::unordered_map<std::string, int, ViewHash, std::equal_to<>> m;
    for (int n = 0; n < kKeys; ++n) m.emplace(keyName(n), n);
    m.emplace(std::string(kKey), 1);
    std::string_view key = kKey;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        auto it = m.find(key);
        benchmark::DoNotOptimize(it == m.end() ? 0 : it->second);
    }
}
BENCHMARK(BM_HashMapFindByView);

// Baseline: the row read from a file database through a prepared statement, as a store that kept
// nothing in memory would read it.
void BM_SqlitePreparedSelect(benchmark::State& state) {
    TempFolder dir;
    sqlite3* db = nullptr;
    if (dir.path.empty() || sqlite3_open((dir.path / "prefs.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("no database file");
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, ival INTEGER)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs(key, ival) VALUES(?, ?)", -1, &insert, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    auto add = [&](const std::string& k, int v) {
        sqlite3_bind_text(insert, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, v);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    };
    for (int n = 0; n < kKeys; ++n) add(keyName(n), n);
    add(std::string(kKey), 1);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);

    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v3(db, "SELECT ival FROM prefs WHERE key = ?", -1, SQLITE_PREPARE_PERSISTENT, &select,
                       nullptr);
    std::string_view key = kKey;
    int found = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) found = sqlite3_column_int(select, 0);
        sqlite3_reset(select);
        benchmark::DoNotOptimize(found);
    }
    if (found != 1) state.SkipWithError("the select did not find the row");
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_SqlitePreparedSelect);

void BM_PrefStoreSetInt(benchmark::State& state) {
    auto s = eng::PrefStore::inMemory();
    for (int n = 0; n < kKeys; ++n) s->setInt(keyName(n), n);
    int32_t v = 0;
    for (auto _ : state) s->setInt(kKey, ++v);
}
BENCHMARK(BM_PrefStoreSetInt);

// One frame: five writes (new values each time) and the commit that makes them durable, or, with
// `held`, the commit that finds the save's write lock taken by another connection.
void commitFrame(benchmark::State& state, eng::PrefSync sync, bool held = false) {
    TempFolder dir;
    if (dir.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path file = dir.path / "prefs.db";
    auto s = eng::PrefStore::open(file, sync);
    for (int n = 0; n < kKeys; ++n) s->setInt(keyName(n), n);
    s->commit();
    sqlite3* other = nullptr;
    if (held) {
        sqlite3_open(file.c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    int32_t v = 0;
    for (auto _ : state) {
        ++v;
        s->setInt("TotalCash", v);
        s->setInt("Headshotreward", v);
        s->setInt("gameplaycoins", v);
        s->setFloat("Volume", static_cast<float>(v));
        s->setString("UnlockCurrentLevelString", std::to_string(v));
        s->commit();
    }
    if (held != s->heldByOther()) state.SkipWithError("the lock was not held as meant");
    if (!held && !s->lastError().empty()) state.SkipWithError(s->lastError().c_str());
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
}

void BM_CommitFrameOf5Writes(benchmark::State& state) {
    commitFrame(state, eng::PrefSync::Normal);
}
BENCHMARK(BM_CommitFrameOf5Writes)->Unit(benchmark::kMicrosecond);

void BM_CommitFrameOf5WritesWhileHeld(benchmark::State& state) {
    commitFrame(state, eng::PrefSync::Normal, true);
}
BENCHMARK(BM_CommitFrameOf5WritesWhileHeld)->Unit(benchmark::kMicrosecond);

void BM_CommitFrameOf5WritesFullSync(benchmark::State& state) {
    commitFrame(state, eng::PrefSync::Full);
}
BENCHMARK(BM_CommitFrameOf5WritesFullSync)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_PrefStoreGetInt", "BM_HashMapFindByView", "about 1"},
                                 {"BM_PrefStoreGetInt", "BM_HashMapFindPrebuiltKey", "about 1"},
                                 {"BM_PrefStoreGetInt", "BM_SqlitePreparedSelect", "< 1"},
                                 {"BM_CommitFrameOf5WritesWhileHeld", "BM_CommitFrameOf5Writes", "<= 1"}});
}
