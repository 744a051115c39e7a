// Engine costs: a message dispatched by name against a direct virtual call, an empty frame with
// 1,000 components, and the heap allocations of a steady-state frame (which should be zero).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"

namespace {
std::atomic<long> g_allocs{0};
}

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Target : eng::Component {
    static constexpr std::string_view kTypeName = "BenchTarget";
    int hits = 0;
    virtual void Damage(int n) { hits += n; }
    static void reflect(eng::TypeBuilder<Target>& b) { b.op("Damage", &Target::Damage); }
};

struct Ticker : eng::Component {
    float acc = 0;
    void Update() override { acc += eng::Time::deltaTime(); }
};

struct Waiter : eng::Component {
    eng::Routine loop() {
        for (;;) co_await eng::WaitForSeconds(0.5f);
    }
    void tick() {}
    static void reflect(eng::TypeBuilder<Waiter>& b) { b.op("tick", &Waiter::tick); }
};

void BM_DirectVirtualCall(benchmark::State& st) {
    eng::Engine e;
    e.makeCurrent();
    auto& t = e.createObject("t").AddComponent<Target>();
    eng::Component* base = &t;
    for (auto _ : st) {
        static_cast<Target*>(base)->Damage(1);
        benchmark::DoNotOptimize(t.hits);
    }
}
BENCHMARK(BM_DirectVirtualCall);

void BM_MessageByName(benchmark::State& st) {
    eng::Engine e;
    e.makeCurrent();
    auto& go = e.createObject("t");
    auto& t = go.AddComponent<Target>();
    eng::Value arg = int32_t{1};
    for (auto _ : st) {
        go.SendMessage("Damage", arg);
        benchmark::DoNotOptimize(t.hits);
    }
}
BENCHMARK(BM_MessageByName);

void BM_EmptyFrame1000Components(benchmark::State& st) {
    eng::Engine e;
    e.makeCurrent();
    for (int i = 0; i < 1000; ++i) e.createObject("o").AddComponent<Ticker>();
    e.step(1 / 60.f);
    for (auto _ : st) e.step(1 / 60.f);
}
BENCHMARK(BM_EmptyFrame1000Components);

// A frame with updates, a repeating delayed call and waiting routines: after warm-up it must not
// touch the heap.
void BM_SteadyFrameAllocations(benchmark::State& st) {
    eng::Engine e;
    e.makeCurrent();
    for (int i = 0; i < 200; ++i) {
        auto& go = e.createObject("o");
        go.AddComponent<Ticker>();
        auto& w = go.AddComponent<Waiter>();
        w.StartCoroutine(w.loop());
        w.InvokeRepeating("tick", 0.1f, 0.1f);
    }
    for (int i = 0; i < 120; ++i) e.step(1 / 60.f);
    long frames = 0;
    long before = g_allocs.load();
    for (auto _ : st) {
        e.step(1 / 60.f);
        ++frames;
    }
    st.counters["allocs_per_frame"] = frames ? double(g_allocs.load() - before) / double(frames) : 0;
}
BENCHMARK(BM_SteadyFrameAllocations);

}  // namespace

BENCHMARK_MAIN();
