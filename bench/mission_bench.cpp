// Mission costs, each as a ratio against a baseline measured in the same run:
// - a frame of the heaviest mission (snow level index 17: fourteen enemies to shoot) in a fire
//   fight, against a frame of the same scene during its cutscene;
// - a fixed step with 32 sniper bullets in flight through that level, against the same number of
//   plain line casts over the same segments;
// - building the mission scene and its level, against building the main menu;
// - building each of the ninety levels in turn (its scene, its scenery, its people, and for the
//   new city the level loaded at the mission's start), against building the main menu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "content/GameContent.h"
#include "enemies/AIShoot.h"
#include "mission/GameController.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;

// Mean seconds of `n` runs of `fn`.
double timeOf(int n, const std::function<void()>& fn) {
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) fn();
    return std::chrono::duration<double>(Clock::now() - t0).count() / n;
}

struct Mission {
    Engine e;
    std::unique_ptr<PrefStore> store = PrefStore::inMemory();
    Mission() {
        Log::setEnabled(false);
        Log::setConsole(false);
        e.makeCurrent();
        setPrefs(store.get());
        game::registerContent(e);
        auto& p = prefs();
        p.setInt("battlemode", 1);
        p.setString("UnlockCurrentLevelString", "Mode1CurrentLevel");
        p.setString("UnlockLevelModeString", "UnlockLevelMode1");
        p.setInt("Mode1CurrentLevel", 17);
    }
    ~Mission() { setPrefs(nullptr); }
    void frame() { e.step(1.f / 60.f); }
    void load() {
        e.loadSceneNow("Snow GP");
        frame();
    }
    void choose(int mode, int level) {
        auto& p = prefs();
        const std::string m = std::to_string(mode);
        p.setInt("battlemode", mode);
        p.setString("UnlockCurrentLevelString", "Mode" + m + "CurrentLevel");
        p.setString("UnlockLevelModeString", "UnlockLevelMode" + m);
        p.setInt("Mode" + m + "CurrentLevel", level);
    }
    void play() {
        e.findObjectOfType<game::GameController>()->okbutton_Pressed();
        for (int i = 0; i < 30; ++i) frame();
    }
    void fight() {
        for (auto* g : e.findObjectsOfType<game::AIShoot>()) g->isFireStart = true;
        for (int i = 0; i < 120; ++i) frame();  // bullets in the air
    }
};

void BM_HeaviestMissionFrame(benchmark::State& st) {
    Mission m;
    m.load();
    for (int i = 0; i < 10; ++i) m.frame();
    const double cutscene = timeOf(300, [&] { m.frame(); });
    m.play();
    m.fight();
    for (auto _ : st) m.frame();
    const double fight = timeOf(300, [&] { m.frame(); });
    st.counters["x_cutscene_frame"] = fight / cutscene;
}
BENCHMARK(BM_HeaviestMissionFrame)->Unit(benchmark::kMicrosecond);

void BM_SniperBulletsInFlight(benchmark::State& st) {
    Mission m;
    m.load();
    m.play();
    auto& w = ballistics::BallisticsWorld::of(m.e);
    auto params = [](int i) {
        ballistics::BulletSpec s;
        s.origin = {0, 9.6f, 0};
        float a = static_cast<float>(i) * 0.7f;
        s.velocity = Vec3{std::sin(a), 0.02f, std::cos(a)} * 450.f;
        s.maxLifetime = 1e9f;
        s.maxDistance = 1e9f;
        return s;
    };
    std::vector<std::pair<Vec3, Vec3>> segments;
    for (int i = 0; i < 32; ++i) {
        Vec3 o = params(i).origin, v = params(i).velocity;
        segments.push_back({o, o + v * 0.02f});
    }
    const double plain = timeOf(2000, [&] {
        for (auto& [a, b] : segments) benchmark::DoNotOptimize(physics::Physics::Linecast(a, b));
    });
    // Bullets that never land: they fly up and away over the level.
    for (auto _ : st) {
        st.PauseTiming();
        w.clear();
        for (int i = 0; i < 32; ++i) {
            auto s = params(i);
            s.velocity.y = 60.f;
            w.fire(s);
        }
        st.ResumeTiming();
        w.step(0.02f);
    }
    const double swept = timeOf(2000, [&] {
        if (w.bullets().size() < 32) {
            w.clear();
            for (int i = 0; i < 32; ++i) w.fire(params(i));
        }
        w.step(0.02f);
    });
    st.counters["x_plain_linecasts"] = swept / plain;
}
BENCHMARK(BM_SniperBulletsInFlight)->Unit(benchmark::kMicrosecond);

void BM_MissionSceneBuild(benchmark::State& st) {
    Mission m;
    const double menu = timeOf(5, [&] {
        m.e.loadSceneNow("MainMenu");
        m.frame();
    });
    for (auto _ : st) {
        m.load();
        m.play();
    }
    const double mission = timeOf(5, [&] {
        m.load();
        m.play();
    });
    st.counters["x_main_menu"] = mission / menu;
}
BENCHMARK(BM_MissionSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EveryLevelBuild(benchmark::State& st) {
    Mission m;
    const double menu = timeOf(5, [&] {
        m.e.loadSceneNow("MainMenu");
        m.frame();
    });
    static const char* kScenes[] = {"", "Snow GP", "City GP", "City GP New"};
    double worst = 0, total = 0;
    int levels = 0;
    for (auto _ : st) {
        worst = total = 0;
        levels = 0;
        for (int mode = 1; mode <= 3; ++mode)
            for (int level = 0; level < (mode == 1 ? 30 : mode == 2 ? 40 : 20); ++level) {
                m.choose(mode, level);
                const double t = timeOf(1, [&] {
                    m.e.loadSceneNow(kScenes[mode]);
                    m.frame();
                    // The new city's level comes from its resource when the mission starts.
                    if (mode == 3) m.e.findObjectOfType<game::GameController>()->okbutton_Pressed();
                });
                worst = std::max(worst, t);
                total += t;
                ++levels;
            }
    }
    st.counters["mean_ms"] = total / levels * 1e3;
    st.counters["worst_ms"] = worst * 1e3;
    st.counters["x_main_menu"] = total / levels / menu;
}
BENCHMARK(BM_EveryLevelBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
