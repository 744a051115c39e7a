// Costs of the SDK layer on the main thread: queuing and draining dispatcher actions, and storing
// an analytics event (durable file store against the in-memory store as the baseline).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/sdk/analytics.h"
#include "platform/sdk/main_thread_dispatcher.h"

namespace {

using namespace eng::sdk;

void BM_DispatcherFrameOf64Actions(benchmark::State& state) {
    MainThreadDispatcher d;
    int sink = 0;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) d.enqueue([&sink] { ++sink; });
        d.drain();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_DispatcherFrameOf64Actions);

void logEvents(benchmark::State& state, const std::filesystem::path& file) {
    AnalyticsOptions o;
    o.databaseFile = file;
    AnalyticsService service(o);
    for (auto _ : state) service.logEvent("winlevel_12mode_2");
    state.SetItemsProcessed(state.iterations());
}

void BM_AnalyticsEventInMemory(benchmark::State& state) {
    logEvents(state, {});
}
BENCHMARK(BM_AnalyticsEventInMemory);

void BM_AnalyticsEventStoredInFile(benchmark::State& state) {
    auto dir =
        std::filesystem::temp_directory_path() / ("sdk-bench-" + std::to_string(std::random_device{}()));
    logEvents(state, dir / "analytics.db");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsEventStoredInFile);

}  // namespace
