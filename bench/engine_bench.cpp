// Engine costs, each against a baseline measured in the same run; the ratios are printed at the end.
// - a message dispatched by name against a virtual call the compiler cannot see through;
// - the component loop of Engine::step at 1k and 10k components against a hand-written loop
//   calling the same virtual Update;
// - costs that must grow linearly, at three sizes each (the per-item time should stay flat):
//   repeating delayed calls due in one frame, building objects, destroying a few objects among many
//   live ones, and reading a world pose at several depths;
// - component and service lookups against the plain scans they replace;
// - the heap allocations of a steady frame (which should be zero).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "support/AllocationCounter.h"

// Outside the anonymous namespace: a type local to this file would let the compiler see every
// override of Damage and call it directly, which is not what a virtual call costs (the build also
// turns off guessing the target).
namespace bench {
struct Target : eng::Component {
    static constexpr std::string_view kTypeName = "BenchTarget";
    int hits = 0;
    virtual void Damage(int n);
    static void reflect(eng::TypeBuilder<Target>& b) { b.op("Damage", &Target::Damage); }
};
void Target::Damage(int n) {
    hits += n;
}
}  // namespace bench

namespace {

using bench::Target;
using Clock = std::chrono::steady_clock;

struct Ticker : eng::Component {
    static constexpr std::string_view kTypeName = "BenchTicker";
    float acc = 0;
    void Update() override { acc += 0.5f; }
};

// Overrides no per-frame callback: costs nothing in a frame.
struct Inert : eng::Component {
    static constexpr std::string_view kTypeName = "BenchInert";
};

struct Waiter : eng::Component {
    static constexpr std::string_view kTypeName = "BenchWaiter";
    int ticks = 0;
    eng::Routine loop() {
        for (;;) co_await eng::WaitForSeconds(0.5f);
    }
    void tick() { ++ticks; }
    static void reflect(eng::TypeBuilder<Waiter>& b) { b.op("tick", &Waiter::tick); }
};

// Distinct types for the lookup benchmarks.
constexpr std::string_view kFillerNames[] = {"BenchFiller0", "BenchFiller1", "BenchFiller2", "BenchFiller3",
                                             "BenchFiller4", "BenchFiller5", "BenchFiller6"};
template <int I>
struct Filler : eng::Component {
    static constexpr std::string_view kTypeName = kFillerNames[I];
};
template <int I>
struct Service {
    explicit Service(eng::Engine&) {}
    int value = I;
};

constexpr float kFrame = 1.f / 60.f;

template <int... I>
void registerFillers(std::integer_sequence<int, I...>) {
    eng::TypeRegistry::global().add<Filler<I>...>();
}

// A fresh engine, current for the benchmark, with this program's component types registered.
struct Bench {
    eng::Engine e;
    Bench() {
        eng::TypeRegistry::global().add<Target, Ticker, Inert, Waiter>();
        registerFillers(std::make_integer_sequence<int, 7>{});
        e.makeCurrent();
    }
};

// ---------------------------------------------------------------- dispatch

void BM_VirtualCall(benchmark::State& st) {
    Bench b;
    auto& t = b.e.createObject("t").AddComponent<Target>();
    eng::Component* base = &t;
    for (auto _ : st) {
        // The pointer is opaque to the compiler, so the call goes through the vtable.
        benchmark::DoNotOptimize(base);
        static_cast<Target*>(base)->Damage(1);
    }
    benchmark::DoNotOptimize(t.hits);
}
BENCHMARK(BM_VirtualCall);

void BM_MessageByName(benchmark::State& st) {
    Bench b;
    auto& go = b.e.createObject("t");
    auto& t = go.AddComponent<Target>();
    eng::Value arg = int32_t{1};
    for (auto _ : st) go.SendMessage("Damage", arg);
    benchmark::DoNotOptimize(t.hits);
}
BENCHMARK(BM_MessageByName);

// ---------------------------------------------------------------- the component loop

void BM_EngineStepLoop(benchmark::State& st) {
    Bench b;
    const auto n = static_cast<int>(st.range(0));
    for (int i = 0; i < n; ++i) b.e.createObject("o").AddComponent<Ticker>();
    b.e.step(kFrame);
    for (auto _ : st) b.e.step(kFrame);
    st.counters["n"] = n;
}
BENCHMARK(BM_EngineStepLoop)->Arg(1000)->Arg(10000);

// The same components' Update called by hand, through their base pointer.
[[gnu::noinline]] void updateAll(eng::Component* const* first, eng::Component* const* last) {
    for (; first != last; ++first) (*first)->Update();
}

void BM_HandWrittenLoop(benchmark::State& st) {
    Bench b;
    const auto n = static_cast<int>(st.range(0));
    std::vector<eng::Component*> all;
    for (int i = 0; i < n; ++i) all.push_back(&b.e.createObject("o").AddComponent<Ticker>());
    b.e.step(kFrame);
    for (auto _ : st) {
        eng::Component* const* data = all.data();
        benchmark::DoNotOptimize(data);
        updateAll(data, data + all.size());
    }
    st.counters["n"] = n;
}
BENCHMARK(BM_HandWrittenLoop)->Arg(1000)->Arg(10000);

// ---------------------------------------------------------------- costs that must stay linear

// n repeating delayed calls, all due in every frame.
void BM_DueRepeatingCalls(benchmark::State& st) {
    Bench b;
    const auto n = static_cast<int>(st.range(0));
    for (int i = 0; i < n; ++i)
        b.e.createObject("o").AddComponent<Waiter>().InvokeRepeating("tick", 0, kFrame);
    b.e.step(kFrame);
    for (auto _ : st) b.e.step(kFrame);
    st.counters["n"] = n;
}
BENCHMARK(BM_DueRepeatingCalls)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

// Building n objects with a component each; they are destroyed outside the timing.
void BM_BuildObjects(benchmark::State& st) {
    Bench b;
    const auto n = static_cast<int>(st.range(0));
    std::vector<eng::GameObject*> made;
    made.reserve(static_cast<size_t>(n));
    for (auto _ : st) {
        for (int i = 0; i < n; ++i) {
            auto& go = b.e.createObject("o");
            go.AddComponent<Ticker>();
            made.push_back(&go);
        }
        st.PauseTiming();
        for (auto* go : made) b.e.destroy(*go);
        made.clear();
        b.e.step(kFrame);
        st.ResumeTiming();
    }
    st.counters["n"] = n;
}
BENCHMARK(BM_BuildObjects)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// Destroying 16 objects in a frame among n live components; the frame's own cost, measured in the
// same run, is taken off, so "n" is the destruction's cost per destroyed object.
void BM_DestroyAmongLive(benchmark::State& st) {
    constexpr int kDoomed = 16;
    Bench b;
    const auto live = static_cast<int>(st.range(0));
    for (int i = 0; i < live; ++i) b.e.createObject("o").AddComponent<Inert>();
    b.e.step(kFrame);
    auto idle0 = Clock::now();
    for (int i = 0; i < 200; ++i) b.e.step(kFrame);
    const double idle = std::chrono::duration<double>(Clock::now() - idle0).count() / 200;
    std::vector<eng::GameObject*> doomed;
    double total = 0;
    for (auto _ : st) {
        st.PauseTiming();
        for (int i = 0; i < kDoomed; ++i) {
            auto& go = b.e.createObject("d");
            go.AddComponent<Inert>();
            doomed.push_back(&go);
        }
        st.ResumeTiming();
        auto t0 = Clock::now();
        for (auto* go : doomed) b.e.destroy(*go);
        b.e.step(kFrame);
        total += std::chrono::duration<double>(Clock::now() - t0).count();
        doomed.clear();
    }
    const double iters = static_cast<double>(st.iterations());
    st.counters["n"] = kDoomed;
    st.counters["ns_per_destroyed"] = (total / iters - idle) / kDoomed * 1e9;
}
BENCHMARK(BM_DestroyAmongLive)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// The world position and rotation of the deepest of a chain of objects, nothing having moved.
void BM_PoseRead(benchmark::State& st) {
    Bench b;
    const auto depth = static_cast<int>(st.range(0));
    eng::Transform* t = nullptr;
    for (int i = 0; i < depth; ++i) {
        auto& go = b.e.createObject("link", t);
        go.transform().setLocalPosition({0, 1, 0});
        go.transform().setLocalEulerAngles({0, 5, 0});
        t = &go.transform();
    }
    for (auto _ : st) {
        benchmark::DoNotOptimize(t->position());
        benchmark::DoNotOptimize(t->rotation());
    }
    st.counters["n"] = 1;
}
BENCHMARK(BM_PoseRead)->Arg(4)->Arg(16)->Arg(64);

// ---------------------------------------------------------------- lookups

template <int... I>
void addFillers(eng::GameObject& go, std::integer_sequence<int, I...>) {
    (go.AddComponent<Filler<I>>(), ...);
}

// Seven other components before the one looked up.
eng::GameObject& objectWithEightComponents(eng::Engine& e) {
    auto& go = e.createObject("many");
    addFillers(go, std::make_integer_sequence<int, 7>{});
    go.AddComponent<Target>();
    return go;
}

void BM_GetComponent(benchmark::State& st) {
    Bench b;
    auto& go = objectWithEightComponents(b.e);
    for (auto _ : st) {
        benchmark::DoNotOptimize(&go);
        benchmark::DoNotOptimize(go.GetComponent<Target>());
    }
}
BENCHMARK(BM_GetComponent);

// Baseline: the scan with dynamic_cast that a lookup without type ids has to do.
void BM_DynamicCastScan(benchmark::State& st) {
    Bench b;
    auto& go = objectWithEightComponents(b.e);
    for (auto _ : st) {
        benchmark::DoNotOptimize(&go);
        Target* found = nullptr;
        for (eng::Component* c : go.components())
            if ((found = dynamic_cast<Target*>(c))) break;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_DynamicCastScan);

void addServices(eng::Engine& e) {
    e.service<Service<0>>();
    e.service<Service<1>>();
    e.service<Service<2>>();
    e.service<Service<3>>();
    e.service<Service<4>>();
    e.service<Service<5>>();
    e.service<Service<6>>();
    e.service<Service<7>>();
}

void BM_ServiceLookup(benchmark::State& st) {
    Bench b;
    addServices(b.e);
    eng::Engine* e = &b.e;
    for (auto _ : st) {
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(e->findService<Service<7>>());
    }
}
BENCHMARK(BM_ServiceLookup);

// Baseline: a list of services keyed by type, scanned with type comparisons.
void BM_TypeIndexScan(benchmark::State& st) {
    std::vector<std::pair<std::type_index, int>> list;
    list.emplace_back(typeid(Service<0>), 0);
    list.emplace_back(typeid(Service<1>), 1);
    list.emplace_back(typeid(Service<2>), 2);
    list.emplace_back(typeid(Service<3>), 3);
    list.emplace_back(typeid(Service<4>), 4);
    list.emplace_back(typeid(Service<5>), 5);
    list.emplace_back(typeid(Service<6>), 6);
    list.emplace_back(typeid(Service<7>), 7);
    for (auto _ : st) {
        benchmark::DoNotOptimize(list.data());
        int found = -1;
        for (auto& [type, v] : list)
            if (type == std::type_index(typeid(Service<7>))) {
                found = v;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TypeIndexScan);

// ---------------------------------------------------------------- allocations

// A frame with updates, a repeating delayed call and waiting routines: after warm-up it must not
// touch the heap.
void BM_SteadyFrameAllocations(benchmark::State& st) {
    Bench b;
    for (int i = 0; i < 200; ++i) {
        auto& go = b.e.createObject("o");
        go.AddComponent<Ticker>();
        auto& w = go.AddComponent<Waiter>();
        w.StartCoroutine(w.loop());
        w.InvokeRepeating("tick", 0.1f, 0.1f);
    }
    for (int i = 0; i < 120; ++i) b.e.step(kFrame);
    long frames = 0;
    long before = testsupport::allocationCount();
    for (auto _ : st) {
        b.e.step(kFrame);
        ++frames;
    }
    st.counters["allocs_per_frame"] =
        frames ? double(testsupport::allocationCount() - before) / double(frames) : 0;
}
BENCHMARK(BM_SteadyFrameAllocations);

// ---------------------------------------------------------------- ratios

// The console output, then each benchmark against its baseline and each series per item.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            double perIter = r.real_accumulated_time / static_cast<double>(r.iterations);
            auto n = r.counters.find("n");
            double items = n == r.counters.end() ? 1.0 : n->second.value;
            auto own = r.counters.find("ns_per_destroyed");
            perItemNs_[r.benchmark_name()] =
                own != r.counters.end() ? own->second.value : perIter / items * 1e9;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nAgainst the baseline (time per item; goal in brackets):\n";
        ratio(out, "BM_MessageByName", "BM_VirtualCall", "<= 3");
        ratio(out, "BM_EngineStepLoop/1000", "BM_HandWrittenLoop/1000", "<= 2");
        ratio(out, "BM_EngineStepLoop/10000", "BM_HandWrittenLoop/10000", "<= 2");
        ratio(out, "BM_GetComponent", "BM_DynamicCastScan", "< 1");
        ratio(out, "BM_ServiceLookup", "BM_TypeIndexScan", "< 1");
        out << "\nSeries, time per item (flat when the cost is linear):\n";
        series(out, "BM_DueRepeatingCalls", {100, 400, 1600});
        series(out, "BM_BuildObjects", {1000, 4000, 16000});
        series(out, "BM_DestroyAmongLive", {1000, 4000, 16000});
        series(out, "BM_PoseRead", {4, 16, 64});
    }

  private:
    static std::string args(const Run& r) { return r.run_name.args.empty() ? "" : "/" + r.run_name.args; }
    void ratio(std::ostream& out, const std::string& a, const std::string& base, const char* goal) {
        auto x = perItemNs_.find(a), y = perItemNs_.find(base);
        if (x == perItemNs_.end() || y == perItemNs_.end() || y->second <= 0) return;
        out << "  " << a << " / " << base << " = " << fmt(x->second / y->second) << "x  (" << goal << ")\n";
    }
    void series(std::ostream& out, const std::string& name, std::vector<int> sizes) {
        std::vector<double> per;
        for (int s : sizes)
            if (auto it = perItemNs_.find(name + "/" + std::to_string(s)); it != perItemNs_.end())
                per.push_back(it->second);
        if (per.size() != sizes.size() || per.front() <= 0) return;
        out << "  " << name << ":";
        for (size_t i = 0; i < per.size(); ++i) out << "  " << sizes[i] << ": " << fmt(per[i]) << " ns";
        out << "  (largest / smallest size: " << fmt(per.back() / per.front()) << "x)\n";
    }
    static std::string fmt(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, v < 10 ? "%.2f" : "%.0f", v);
        return buf;
    }
    std::map<std::string, double> perItemNs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
