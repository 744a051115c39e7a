// The pixel dispersal's cost, as a ratio against a baseline measured in the same run: what one run
// adds (the software capture at a quarter of 1280 by 720, the particle set-up, and the recolouring
// of 3,000 particles through the capture) to the two frames it takes, against a plain loop that
// reads the same particle arrays, puts one colour on each particle and writes them back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "effects/EffectsTypes.h"
#include "effects/dispersalSetup.h"
#include "effects/dispersePixels.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectPlacement.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;

// The component types this program builds with, registered while it starts.
const bool kRegistered = (game::effects::registerEffectsTypes(), true);

double timeOf(int n, const std::function<void()>& fn) {
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) fn();
    return std::chrono::duration<double>(Clock::now() - t0).count() / n;
}

struct World {
    Engine e;
    GameObject* target = nullptr;
    game::effects::dispersePixels* d = nullptr;
    World() {
        Log::setConsole(false);
        e.makeCurrent();
        ui::setScreenSize({1280, 720});
        auto& cam = e.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<render::Camera>();
        target = &e.createObject("Target");
        render::addMesh(*target, render::meshes::sphere(2), {0.8f, 0.3f, 0.2f}, render::ShaderKind::Unlit);
        target->transform().setPosition({0, 0, 8});
        auto& host = e.createObject("Dispersal");
        d = &host.AddComponent<game::effects::dispersePixels>([&](game::effects::dispersePixels& x) {
            x.targetObject = {target};
            x.disperseParticle = game::effects::dispersalParticles(e);
            x.fadingMode = game::effects::FOM::none;
            x.setEnabled(false);
        });
    }
    // One run: capture and particle set-up at once, the recolouring two frames later.
    void run() {
        d->setEnabled(true);
        e.step(1.f / 60.f);
        e.step(1.f / 60.f);
        d->setEnabled(false);
    }
    render::ParticleSystem& system() { return *d->particleClone(0)->GetComponent<render::ParticleSystem>(); }
};

void BM_DispersalRun(benchmark::State& st) {
    World w;
    w.run();
    w.d->setEnabled(true);
    w.e.step(1.f / 60.f);
    w.e.step(1.f / 60.f);
    auto& ps = w.system();
    const int n = ps.particleCount();
    std::vector<render::Particle> buf(size_t(ps.main.maxParticles));
    const double plain = timeOf(200, [&] {
        int got = ps.getParticles(buf);
        for (int k = 0; k < got; ++k) buf[size_t(k)].startColor = render::Color{0.5f, 0.5f, 0.5f, 1};
        ps.setParticles(buf, got);
        benchmark::DoNotOptimize(buf.data());
    });
    w.d->setEnabled(false);
    // The same two frames with the particles alive and no run.
    const double frames = timeOf(50, [&] {
        w.e.step(1.f / 60.f);
        w.e.step(1.f / 60.f);
    });
    for (auto _ : st) w.run();
    const double run = timeOf(50, [&] { w.run(); });
    // The capture on its own, as the run asks for it.
    auto& cam = *render::Camera::main();
    auto req = render::captureRequest(cam, 320, 180, render::layerMask(31), {0, 1, 0, 0});
    w.target->layer = 31;
    const double capture = timeOf(50, [&] { benchmark::DoNotOptimize(render::capture(req).data()); });
    w.target->layer = 0;
    // A fresh burst of the same particles from the mesh, which the run's first frame emits.
    const double burst = timeOf(50, [&] {
        ps.stop(true, render::StopBehavior::StopEmittingAndClear);
        ps.emit(ps.main.maxParticles);
    });
    st.counters["capture_us"] = capture * 1e6;
    st.counters["emit_us"] = burst * 1e6;
    st.counters["particles"] = n;
    st.counters["run_us"] = (run - frames) * 1e6;
    st.counters["x_plain_loop"] = (run - frames) / plain;
}
BENCHMARK(BM_DispersalRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
