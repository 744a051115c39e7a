// Preference store costs: a read against the plain map lookup a naive store would do, and the durable
// commit of a typical frame, also while another program holds the save's write lock (the frame then
// keeps its writes in memory; it must cost no more than the commit it stands in for).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// Keys of the size and number the game uses.
std::string keyName(int n) {
    return "CompletedMode1level" + std::to_string(n);
}
constexpr std::string_view kKey = "UnlockCurrentLevelString";

void BM_PrefStoreGetInt(benchmark::State& state) {
    auto s = eng::PrefStore::inMemory();
    for (int n = 0; n < 200; ++n) s->setInt(keyName(n), n);
    s->setInt(kKey, 1);
    s->commit();
    std::string_view key = kKey;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(s->getInt(key));
    }
}
BENCHMARK(BM_PrefStoreGetInt);

// Baseline: std::unordered_map<std::string, int> looked up with a string built from the view.
void BM_StdMapFindWithStringKey(benchmark::State& state) {
    std::unordered_map<std::string, int> m;
    for (int n = 0; n < 200; ++n) m.emplace(keyName(n), n);
    m.emplace(std::string(kKey), 1);
    std::string_view key = kKey;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        auto it = m.find(std::string(key));
        benchmark::DoNotOptimize(it == m.end() ? 0 : it->second);
    }
}
BENCHMARK(BM_StdMapFindWithStringKey);

void BM_PrefStoreSetInt(benchmark::State& state) {
    auto s = eng::PrefStore::inMemory();
    for (int n = 0; n < 200; ++n) s->setInt(keyName(n), n);
    int32_t v = 0;
    for (auto _ : state) s->setInt(kKey, ++v);
}
BENCHMARK(BM_PrefStoreSetInt);

// One frame: five writes (new values each time) and the commit that makes them durable, or, with
// `held`, the commit that finds the save's write lock taken by another connection.
void commitFrame(benchmark::State& state, eng::PrefSync sync, bool held = false) {
    std::string tmpl = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        const fs::path file = fs::path(tmpl) / "prefs.db";
        auto s = eng::PrefStore::open(file, sync);
        for (int n = 0; n < 200; ++n) s->setInt(keyName(n), n);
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
    std::error_code ec;
    fs::remove_all(tmpl, ec);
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

BENCHMARK_MAIN();
