// Particle costs per frame at the pixel dispersal effect's default budget (3,000 particles), each
// against a plain loop over the same arrays in the same run:
// - the simulation step (ageing, gravity, dropping the dead, emitting replacements), plain and with
//   noise, against a loop that moves and ages the same arrays;
// - the billboards built for drawing;
// - homecoming steering in a running engine (the frame with it minus the frame without), against a
//   loop that steers the same particle buffer.
// Each reports the heap allocations per frame, which should be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "effects/EffectsTypes.h"
#include "effects/particleHomecoming.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace {
std::atomic<long> g_allocs{0};
}

// Out of line, so that the compiler never pairs an inlined malloc with an inlined free.
[[gnu::noinline]] void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace eng;
using namespace eng::render;

// The component types this program builds with, registered while it starts.
const bool kRegistered = (game::effects::registerEffectsTypes(), true);

constexpr int kCount = 3000;
constexpr float kFrame = 1.f / 60.f;

void reportAllocs(benchmark::State& st, long before) {
    st.counters["allocs_per_frame"] =
        st.iterations() ? double(g_allocs.load() - before) / double(st.iterations()) : 0.0;
}

// A system kept full: particles live a second and are replaced as fast as they die.
ParticleSystem& fullSystem(Engine& e, bool withNoise) {
    auto& ps = e.createObject("ps").AddComponent<ParticleSystem>([&](ParticleSystem& s) {
        s.main.maxParticles = kCount;
        s.main.startLifetime = 1;
        s.main.startSpeed = 2;
        s.main.gravityModifier = 0.3f;
        s.main.simulationSpace = SimulationSpace::World;
        s.shape.type = ShapeType::Sphere;
        s.emission.rateOverTime = kCount * 2;
        s.noise.enabled = withNoise;
    });
    for (int i = 0; i < 90; ++i) ps.step(kFrame);
    return ps;
}

void BM_SimBaselineLoop(benchmark::State& st) {
    std::vector<Vec3> pos(kCount), vel(kCount, Vec3{0, 0, 1});
    std::vector<float> life(kCount, 1e9f);
    const Vec3 g{0, -9.81f * 0.3f * kFrame, 0};
    for (auto _ : st) {
        for (size_t i = 0; i < pos.size(); ++i) {
            vel[i] += g;
            pos[i] += vel[i] * kFrame;
            life[i] -= kFrame;
        }
        benchmark::DoNotOptimize(pos.data());
        benchmark::DoNotOptimize(life.data());
    }
}
BENCHMARK(BM_SimBaselineLoop);

void BM_SimStep(benchmark::State& st) {
    Engine e;
    e.makeCurrent();
    ParticleSystem& ps = fullSystem(e, st.range(0) != 0);
    long before = g_allocs.load();
    for (auto _ : st) {
        ps.step(kFrame);
        benchmark::DoNotOptimize(ps.particleCount(false));
    }
    reportAllocs(st, before);
    st.counters["particles"] = ps.particleCount(false);
}
BENCHMARK(BM_SimStep)->ArgName("noise")->Arg(0)->Arg(1);

void BM_BillboardQuads(benchmark::State& st) {
    Engine e;
    e.makeCurrent();
    ParticleSystem& ps = fullSystem(e, false);
    auto& r = ps.gameObject().AddComponent<ParticleSystemRenderer>();
    r.renderMode = st.range(0) ? ParticleRenderMode::Stretch : ParticleRenderMode::Billboard;
    CameraView view;
    view.position = {0, 0, -10};
    std::vector<ParticleVertex> quads;
    buildParticleQuads(ps, r, view, quads);
    long before = g_allocs.load();
    for (auto _ : st) {
        quads.clear();
        buildParticleQuads(ps, r, view, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    reportAllocs(st, before);
}
BENCHMARK(BM_BillboardQuads)->ArgName("stretch")->Arg(0)->Arg(1);

void BM_HomingBaselineLoop(benchmark::State& st) {
    std::vector<Particle> buf(kCount);
    std::vector<Vec3> home(kCount, Vec3{1, 2, 3});
    for (auto _ : st) {
        for (size_t k = 0; k < buf.size(); ++k) {
            Vec3 desired = (home[k] - buf[k].position) * 10.f;
            buf[k].velocity = buf[k].velocity + (desired - buf[k].velocity) * 0.5f;
        }
        benchmark::DoNotOptimize(buf.data());
    }
}
BENCHMARK(BM_HomingBaselineLoop);

// A full engine frame with a 3,000-particle system that stays alive; with homecoming steering every
// particle (arg 1) or without (arg 0).
void BM_FrameHoming(benchmark::State& st) {
    Engine e;
    e.makeCurrent();
    auto& ps = e.createObject("ps").AddComponent<ParticleSystem>([&](ParticleSystem& s) {
        s.main.maxParticles = kCount;
        s.main.startLifetime = 1e6f;
        s.main.startSpeed = 2;
        s.main.simulationSpace = SimulationSpace::World;
        s.main.loop = false;
        s.shape.type = ShapeType::Sphere;
        s.emission.rateOverTime = 0;
        s.emission.bursts = {{0, kCount}};
    });
    if (st.range(0))
        ps.gameObject().AddComponent<game::effects::particleHomecoming>(
            [](game::effects::particleHomecoming& h) { h.homingDelay = 0.1f; });
    for (int i = 0; i < 30; ++i) e.step(kFrame);  // recorded and steering
    long before = g_allocs.load();
    for (auto _ : st) e.step(kFrame);
    reportAllocs(st, before);
    st.counters["particles"] = ps.particleCount(false);
}
BENCHMARK(BM_FrameHoming)->ArgName("homing")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
