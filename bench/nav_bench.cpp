// Navigation and touch input costs. Frame costs are measured against an engine frame with the same
// number of inert components (the baseline), so the ratio is what navigation or the touch pads add.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavTypes.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/touchpad/TouchpadTypes.h"

namespace {

using namespace eng;

// A 200 × 200 level with a grid of 64 blocks, about the size of a mission's ground.
nav::NavGeometry level() {
    nav::NavGeometry g;
    g.addQuad({-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100});
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            g.addBox({-87.5f + 25.f * i, 2, -87.5f + 25.f * j}, {6, 4, 10}, nav::kNotWalkable);
    return g;
}

void BM_NavMeshBuild(benchmark::State& state) {
    auto g = level();
    nav::NavBuildSettings s;
    for (auto _ : state) {
        auto m = nav::NavMeshData::build(g, s);
        benchmark::DoNotOptimize(m);
        state.counters["tiles"] = m ? m->tileCount() : 0;
        state.counters["polys"] = m ? m->polyCount() : 0;
    }
    state.SetLabel("one level, built from scratch");
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// The same level read back from its cache file, as every later load of the mission does.
void BM_NavMeshLoadFromFile(benchmark::State& state) {
    auto g = level();
    nav::NavBuildSettings s;
    auto built = nav::NavMeshData::build(g, s);
    auto file = std::filesystem::temp_directory_path() / "nav_bench_level.navmesh";
    built->save(file);
    for (auto _ : state) benchmark::DoNotOptimize(nav::NavMeshData::load(file, built->key()));
    std::filesystem::remove(file);
}
BENCHMARK(BM_NavMeshLoadFromFile)->Unit(benchmark::kMillisecond);

void BM_CalculatePathAcrossLevel(benchmark::State& state) {
    Engine e;
    e.makeCurrent();
    nav::NavMesh::Load("bench-level", level());
    nav::NavMeshPath path;
    for (auto _ : state) {
        nav::NavMesh::CalculatePath({-95, 0, -95}, {95, 0, 95}, nav::kAllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_CalculatePathAcrossLevel)->Unit(benchmark::kMicrosecond);

struct Inert : Component {
    void Update() override { benchmark::ClobberMemory(); }
};

// The component types this program builds with, registered while it starts.
const bool kRegistered = (nav::registerNavTypes(), touchpad::registerTouchpadTypes(), registerTypes<Inert>());

// Baseline: a frame with n inert components.
void BM_FrameBaseline(benchmark::State& state) {
    Engine e;
    e.makeCurrent();
    for (int i = 0; i < state.range(0); ++i) e.createObject("x").AddComponent<Inert>();
    for (auto _ : state) e.step(1.f / 60.f);
}
BENCHMARK(BM_FrameBaseline)->Arg(30)->Unit(benchmark::kMicrosecond);

// n agents crossing the level, re-planning every 30 frames as a chasing enemy would.
void BM_FrameWithWalkingAgents(benchmark::State& state) {
    Engine e;
    e.makeCurrent();
    nav::NavMesh::Load("bench-level", level());
    std::vector<nav::NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        auto& go = e.createObject("agent");
        go.transform().setPosition({-95.f + static_cast<float>(i), 0, -95});
        agents.push_back(&go.AddComponent<nav::NavMeshAgent>());
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0)
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->SetDestination(
                    {95.f - static_cast<float>(i), 0, 95.f - static_cast<float>(frame % 60)});
        e.step(1.f / 60.f);
    }
}
BENCHMARK(BM_FrameWithWalkingAgents)->Arg(30)->Unit(benchmark::kMicrosecond);

// Ten touch areas with two fingers dragging, against the baseline of ten inert components.
void BM_FrameWithTouchPads(benchmark::State& state) {
    Engine e;
    e.makeCurrent();
    auto& in = input::InputState::of(e);
    auto layout = touchpad::gridLayout();
    touchpad::create(e, "TouchPad", layout);
    in.touchDown(1, {100, 100});
    in.touchDown(2, {1800, 900});
    e.step(1.f / 60.f);
    float x = 100;
    for (auto _ : state) {
        x += 1;
        in.touchMove(1, {x, 100});
        in.touchMove(2, {1800, 900 - (x - 100) * 0.01f});
        e.step(1.f / 60.f);
        benchmark::DoNotOptimize(touchpad::getAxis("Touchpad1"));
    }
}
BENCHMARK(BM_FrameWithTouchPads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBaseline)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
