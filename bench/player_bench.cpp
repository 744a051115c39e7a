// What the player's aim and the enemies' brains add to a frame. Each is measured against an engine
// frame with the same number of inert components (the baseline), so the ratio is their own cost.

#include <benchmark/benchmark.h>

#include "enemies/EnemiesTypes.h"
#include "enemies/SimpleEnemyAIBehavior.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/touchpad/TouchPad.h"
#include "player/FirstPersonExample.h"
#include "player/PlayerTypes.h"

namespace {

using namespace eng;

struct Inert : Component {
    void Update() override { benchmark::ClobberMemory(); }
};

// The component types this program builds with, registered while it starts.
const bool kRegistered = (game::registerPlayerTypes(), game::registerEnemiesTypes(), registerTypes<Inert>());

void BM_FrameBaseline(benchmark::State& state) {
    Engine e;
    e.makeCurrent();
    for (int i = 0; i < state.range(0); ++i) e.createObject("x").AddComponent<Inert>();
    for (auto _ : state) e.step(1.f / 60.f);
}
BENCHMARK(BM_FrameBaseline)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

// The sniper's look loop: ten touch areas read and ten limit lookups through the save per frame,
// with a finger dragging.
void BM_FrameWithSniperAim(benchmark::State& state) {
    auto store = PrefStore::inMemory();
    setPrefs(store.get());
    store->setInt("battlemode", 2);
    store->setString("UnlockCurrentLevelString", "Mode2CurrentLevel");
    store->setInt("Mode2CurrentLevel", 33);
    {
        Engine e;
        e.makeCurrent();
        touchpad::create(e, "TouchPad", touchpad::gridLayout());
        auto& player = e.createObject("Player");
        e.createObject("Main Camera", &player.transform()).tag = "MainCamera";
        player.AddComponent<game::FirstPersonExample>();
        float dx = 3;
        for (auto _ : state) {
            dx = -dx;
            touchpad::drag("Touchpad1", dx, 1);
            e.step(1.f / 60.f);
        }
    }
    setPrefs(nullptr);
}
BENCHMARK(BM_FrameWithSniperAim)->Unit(benchmark::kMicrosecond);

// n enemies on a floor, alerted and closing in on a visible player: a line of sight, two ground
// rays at most and a controller move each per frame.
void BM_FrameWithEnemyBrains(benchmark::State& state) {
    Engine e;
    e.makeCurrent();
    auto& floor = e.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {1000, 1, 1000}; });
    auto& player = e.createObject("Player");
    player.transform().setPosition({0, 1, 0});
    player.AddComponent<physics::SphereCollider>();
    for (int i = 0; i < state.range(0); ++i) {
        auto b = e.batch();
        auto& u = e.createObject("Enemy");
        float a = 6.2832f * static_cast<float>(i) / static_cast<float>(state.range(0));
        u.transform().setPosition({60 * std::sin(a), 1.05f, 60 * std::cos(a)});
        u.AddComponent<physics::CharacterController>();
        u.AddComponent<game::SimpleEnemyAIBehavior>([&](game::SimpleEnemyAIBehavior& ai) {
            ai.target = &player;
            ai.walkSpeed = 1;
        });
    }
    for (auto _ : state) e.step(1.f / 60.f);
}
BENCHMARK(BM_FrameWithEnemyBrains)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
