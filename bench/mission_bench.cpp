// Mission costs in the whole headless game (runtime, SDK layer, house ads, content), each against a
// baseline measured in the same run:
// - a frame of each mode's heaviest mission (the most enemies) in a fight, against a frame of the
//   same scene behind its briefing, with every allocation of the main thread counted;
// - a fixed step with 32 sniper bullets in flight through a level, against as many plain line casts
//   over the same segments;
// - the navigation mesh of each mission with chasers, built from scratch, against reading it back
//   from its cache file;
// - loading each mission for the first time (the slowest is what counts), against loading the
//   main menu;
// - a whole mission played headless, against real time.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Ratios.h"
#include "cli/Game.h"
#include "cli/Scenario.h"
#include "cli/Steps.h"
#include "cli/Trace.h"
#include "content/LevelData.h"
#include "content/LevelHazards.h"
#include "enemies/AIShoot.h"
#include "enemies/EnemyReactions.h"
#include "enemies/Health.h"
#include "mission/GameController.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Pointer.h"
#include "state/Progress.h"
#include "support/AllocationCounter.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A folder of its own for a game's save, removed afterwards.
struct TempFolder {
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "mission-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

// The headless game on a fresh save.
struct Game {
    TempFolder dir;
    std::unique_ptr<Runtime> rt;
    Game() {
        Log::setConsole(false);
        RuntimeOptions o;
        o.dataDir = dir.path;
        o.nothingDraws = true;  // as `sniper scenario` and the bot play
        rt = sniper::makeGame(o);
        Log::setEnabled(false);  // as the release game runs
    }
    Engine& e() { return rt->engine(); }
    void frame() { rt->frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    bool shown(const char* name) { return e().find(name) != nullptr; }
    void waitFor(const char* name) {
        for (int i = 0; i < 3600 && !shown(name); ++i) frame();
    }
    void press(const char* name) {
        waitFor(name);
        (void)ui::pressByName(name);
        frame();
    }
    // The mission as the menus leave it: loaded, with its first frame.
    void load(int mode, int level) {
        auto& p = rt->prefs();
        const std::string n = std::to_string(mode);
        p.setInt("battlemode", mode);
        p.setString("UnlockLevelModeString", "UnlockLevelMode" + n);
        p.setString("UnlockCurrentLevelString", "Mode" + n + "CurrentLevel");
        p.setInt("Mode" + n + "CurrentLevel", level);
        p.setInt("UnlockLevelMode" + n, level);
        e().loadSceneNow(game::modeRow(mode)->sceneName);
        frame();
    }
    // Past the briefing (and the tutorial), in play.
    void play() {
        press("OkButton");
        if (shown("tutorial_ob")) press("TutorialGotIt");
    }
    // Every armed enemy fires; the player lives through it.
    void fight(int mode) {
        if (auto* h = e().findObjectOfType<game::Health>()) h->curHealth = 1e9f;
        game::alertEnemies(e(), mode);
        for (auto* g : e().findObjectsOfType<game::AIShoot>()) g->isFireStart = true;
    }
};

// The level of the mode with the most enemies and chasers.
int heaviestLevel(int mode) {
    int best = 0;
    size_t most = 0;
    for (int l = 0; l < game::modeRow(mode)->levels; ++l)
        if (const auto* s = game::content::levelSpec(mode, l);
            s && s->enemies.size() + s->chasers.size() > most) {
            most = s->enemies.size() + s->chasers.size();
            best = l;
        }
    return best;
}

struct Mission {
    int mode, level;
};
std::vector<Mission> chaserMissions() {
    std::vector<Mission> v;
    for (int mode = 1; mode <= 3; ++mode)
        for (int l = 0; l < game::modeRow(mode)->levels; ++l)
            if (const auto* s = game::content::levelSpec(mode, l); s && !s->chasers.empty())
                v.push_back({mode, l});
    return v;
}

std::string missionName(int mode, int level) {
    return "mode " + std::to_string(mode) + " level index " + std::to_string(level);
}

// ---------------------------------------------------------------- frames

// Allocations of the main thread per timed iteration.
struct AllocationMeter {
    long start = testsupport::mallocCount();
    void report(benchmark::State& st) const {
        if (!testsupport::countingAllocations() || st.iterations() == 0) return;
        st.counters["allocs_per_frame"] =
            double(testsupport::mallocCount() - start) / double(st.iterations());
    }
};

// Baseline: a frame of the heaviest mission before play, its level on screen behind the briefing.
// Timed from the briefing on, since the cutscene builds its level part-way through in mode 3: that
// one frame's allocations, spread over the timed frames, read as a cost of every frame.
void BM_CutsceneFrame(benchmark::State& st) {
    const int mode = int(st.range(0)), level = heaviestLevel(mode);
    Game g;
    g.load(mode, level);
    g.waitFor("OkButton");
    g.frames(60);
    AllocationMeter m;
    for (auto _ : st) g.frame();
    m.report(st);
    st.SetLabel(missionName(mode, level));
}
BENCHMARK(BM_CutsceneFrame)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// A frame of the heaviest mission in a fight, after its first bullets have flown their course.
void BM_FightFrame(benchmark::State& st) {
    const int mode = int(st.range(0)), level = heaviestLevel(mode);
    Game g;
    g.load(mode, level);
    g.play();
    g.fight(mode);
    g.frames(300);
    AllocationMeter m;
    for (auto _ : st) g.frame();
    m.report(st);
    st.SetLabel(missionName(mode, level));
    // A fixed number of frames, so that the fight is still on at the end: left to run on, the
    // mission's clock runs out and the frames measured would be the fail panel's.
    const auto* gc = g.e().findObjectOfType<game::GameController>(true);
    if (!gc || gc->outcome() != game::GameController::Outcome::None)
        st.SkipWithError("the fight ended before the frames were counted");
}
BENCHMARK(BM_FightFrame)->DenseRange(1, 3)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- sniper bullets

ballistics::BulletSpec sniperBullet(int i) {
    ballistics::BulletSpec s;
    s.origin = {0, 9.6f, 0};
    const float a = float(i) * 0.7f;
    s.velocity = Vec3{std::sin(a), 0.02f, std::cos(a)} * 450.f;
    s.maxLifetime = 1e9f;
    s.maxDistance = 1e9f;
    return s;
}

// Baseline: 32 plain line casts over the segments the bullets fly in one step.
void BM_PlainLinecasts32(benchmark::State& st) {
    Game g;
    g.load(1, 17);
    g.play();
    std::vector<std::pair<Vec3, Vec3>> segments;
    for (int i = 0; i < 32; ++i) {
        const auto s = sniperBullet(i);
        segments.push_back({s.origin, s.origin + s.velocity * 0.02f});
    }
    for (auto _ : st)
        for (auto& [a, b] : segments) benchmark::DoNotOptimize(physics::Physics::Linecast(a, b));
}
BENCHMARK(BM_PlainLinecasts32)->Unit(benchmark::kMicrosecond);

// One fixed step of 32 bullets swept through the level, starting where the segments start.
void BM_SniperBulletsInFlight32(benchmark::State& st) {
    Game g;
    g.load(1, 17);
    g.play();
    auto& w = ballistics::BallisticsWorld::of(g.e());
    for (auto _ : st) {
        st.PauseTiming();
        w.clear();
        for (int i = 0; i < 32; ++i) w.fire(sniperBullet(i));
        st.ResumeTiming();
        w.step(0.02f);
    }
}
BENCHMARK(BM_SniperBulletsInFlight32)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- navigation meshes

// The mesh of the n-th mission with chasers, built from scratch.
void BM_ChaserNavMeshBuild(benchmark::State& st) {
    const auto missions = chaserMissions();
    if (size_t(st.range(0)) >= missions.size()) return st.SkipWithError("no such mission with chasers");
    const Mission m = missions[size_t(st.range(0))];
    const auto* layout = game::content::levelSpec(m.mode, m.level);
    const auto ground = game::content::chaseGround(*layout);
    const auto settings = game::content::chaseGroundSettings();
    for (auto _ : st) benchmark::DoNotOptimize(nav::NavMeshData::build(ground, settings));
    st.SetLabel(missionName(m.mode, m.level));
}

// Baseline: the same mesh read back from its cache file.
void BM_ChaserNavMeshRead(benchmark::State& st) {
    const auto missions = chaserMissions();
    if (size_t(st.range(0)) >= missions.size()) return st.SkipWithError("no such mission with chasers");
    const Mission m = missions[size_t(st.range(0))];
    const auto* layout = game::content::levelSpec(m.mode, m.level);
    auto built =
        nav::NavMeshData::build(game::content::chaseGround(*layout), game::content::chaseGroundSettings());
    TempFolder dir;
    const fs::path file = dir.path / "ground.navmesh";
    if (!built || !built->save(file)) return st.SkipWithError("the mesh could not be stored");
    for (auto _ : st) benchmark::DoNotOptimize(nav::NavMeshData::load(file, built->key()));
    st.SetLabel(missionName(m.mode, m.level));
}

// ---------------------------------------------------------------- loads

// Baseline: loading the main menu, with its first frame.
void BM_MainMenuLoad(benchmark::State& st) {
    Game g;
    for (auto _ : st) {
        g.e().loadSceneNow("MainMenu");
        g.frame();
    }
}
BENCHMARK(BM_MainMenuLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every mission loaded once, each for the first time in the process (no mesh kept from before):
// the time is the slowest load's, with its first frame; the label says which it was.
void BM_SlowestFirstMissionLoad(benchmark::State& st) {
    double slowest = 0, total = 0;
    int count = 0;
    std::string which;
    for (auto _ : st) {
        Game g;
        nav::NavMesh::clearMemoryCache();
        for (int mode = 1; mode <= 3; ++mode)
            for (int l = 0; l < game::modeRow(mode)->levels; ++l) {
                const auto t0 = Clock::now();
                g.load(mode, l);
                const double s = secondsSince(t0);
                total += s;
                ++count;
                if (s > slowest) {
                    slowest = s;
                    which = missionName(mode, l);
                }
            }
        st.SetIterationTime(slowest);
    }
    st.counters["mean_ms"] = count ? total / count * 1e3 : 0;
    st.SetLabel("slowest: " + which);
}
BENCHMARK(BM_SlowestFirstMissionLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---------------------------------------------------------------- a whole mission

// The heaviest snow mission from its load to its win screen, as a player would play it: the
// cutscene, the briefing, then a kill every three seconds. The time is wall time per second of
// the game's; a game second is the baseline.
void BM_WholeMissionHeadless(benchmark::State& st) {
    const int level = heaviestLevel(1);
    const auto* layout = game::content::levelSpec(1, level);
    nlohmann::json steps = nlohmann::json::array({
        {{"pref", {{"key", "battlemode"}, {"int", 1}}}},
        {{"pref", {{"key", "UnlockLevelModeString"}, {"string", "UnlockLevelMode1"}}}},
        {{"pref", {{"key", "UnlockCurrentLevelString"}, {"string", "Mode1CurrentLevel"}}}},
        {{"pref", {{"key", "Mode1CurrentLevel"}, {"int", level}}}},
        {{"pref", {{"key", "UnlockLevelMode1"}, {"int", level}}}},
        {{"load", "Snow GP"}},
        {{"wait", 8}},
        {{"press", "OkButton"}},
    });
    for (size_t i = 0; i < layout->enemies.size(); ++i) {
        steps.push_back({{"wait", 3}});
        steps.push_back({{"kill", {{"enemy", "nearest"}, {"headshot", i % 2 == 0}}}});
    }
    steps.push_back({{"wait", 5}});
    double gameSeconds = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Game g;
        std::FILE* out = std::fopen("/dev/null", "w");
        sniper::Trace trace(out);
        sniper::ScenarioRunner runner(*g.rt, trace);
        sniper::registerGameSteps(runner);
        const double before = g.e().time().unscaledTime;
        st.ResumeTiming();
        const auto t0 = Clock::now();
        runner.run(steps);
        const double wall = secondsSince(t0);
        st.PauseTiming();
        gameSeconds = g.e().time().unscaledTime - before;
        st.counters["x_real_time"] = gameSeconds / wall;
        const auto* gc = g.e().findObjectOfType<game::GameController>(true);
        if (!gc || gc->outcome() != game::GameController::Outcome::Completing)
            st.SkipWithError("the mission was not won");
        std::fclose(out);
        st.ResumeTiming();
    }
    st.counters["game_s"] = gameSeconds;
    st.counters["n"] = gameSeconds;  // per game second
    st.SetLabel(missionName(1, level));
}
BENCHMARK(BM_WholeMissionHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

// A game second, the baseline of a whole mission.
void BM_RealTimeSecond(benchmark::State& st) {
    for (auto _ : st) st.SetIterationTime(1.0);
}
BENCHMARK(BM_RealTimeSecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    const auto chasers = chaserMissions();
    for (size_t i = 0; i < chasers.size(); ++i) {
        benchmark::RegisterBenchmark("BM_ChaserNavMeshBuild", BM_ChaserNavMeshBuild)
            ->Arg(int(i))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ChaserNavMeshRead", BM_ChaserNavMeshRead)
            ->Arg(int(i))
            ->Unit(benchmark::kMillisecond);
    }
    std::vector<bench::Ratio> ratios;
    for (int mode = 1; mode <= 3; ++mode) {
        const std::string m = "/" + std::to_string(mode);
        ratios.push_back({"BM_FightFrame" + m, "BM_CutsceneFrame" + m, ""});
    }
    ratios.push_back({"BM_SniperBulletsInFlight32", "BM_PlainLinecasts32", ""});
    for (size_t i = 0; i < chasers.size(); ++i) {
        const std::string a = "/" + std::to_string(i);
        ratios.push_back({"BM_ChaserNavMeshBuild" + a, "BM_ChaserNavMeshRead" + a, ""});
    }
    ratios.push_back({"BM_SlowestFirstMissionLoad", "BM_MainMenuLoad", ""});
    ratios.push_back({"BM_WholeMissionHeadless", "BM_RealTimeSecond", "<= 1/400: 400 times real time"});
    return bench::runWithRatios(argc, argv, std::move(ratios));
}
