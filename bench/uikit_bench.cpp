// UI and tween costs against baselines of the same run: a frame of 1,000 tweened objects against
// 1,000 objects moved by hand in Update (and 100 curved paths), and a tap on a menu of 200 buttons
// against a plain walk over the same objects.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTypes.h"

namespace {

// A constant step makes each iteration advance the same simulated time, so 60 iterations play one
// second.
constexpr float kFrame = 1.f / 60.f;

// The hand-written animation a tween replaces.
struct Mover : eng::Component {
    float t = 0;
    void Update() override {
        t += eng::Time::deltaTime();
        // Subtracting the whole seconds leaves the fraction fed to the ease: t = 2.25 gives 0.25.
        // The motion therefore starts again from x = 0 every second, while t itself keeps growing.
        transform().setPosition(
            {10.f * eng::tween::evaluate(eng::tween::Ease::OutBack, t - float(int(t))), 0, 0});
    }
};
// The component types this program builds with, registered while it starts.
const bool kRegistered =
    (eng::ui::registerUiTypes(), eng::tween::registerTweenTypes(), eng::registerTypes<Mover>());

// Objects are created before the timed loop, so an iteration measures one engine step with 1,000
// Mover updates and no setup.
void BM_FrameBaselineUpdate(benchmark::State& st) {
    eng::Engine e;
    e.makeCurrent();
    for (int i = 0; i < 1000; ++i) e.createObject("o").AddComponent<Mover>();
    for (auto _ : st) e.step(kFrame);
}
BENCHMARK(BM_FrameBaselineUpdate);

void BM_FrameWithTweens(benchmark::State& st) {
    eng::Engine e;
    e.makeCurrent();
    for (int i = 0; i < 1000; ++i) {
        auto& go = e.createObject("o");
        // Same distance, duration and ease as Mover, but looping as PingPong instead of jumping
        // back to the start.
        eng::tween::move(go, {10, 0, 0}, 1.f)
            .setEase(eng::tween::Ease::OutBack)
            .setLoops(eng::tween::LoopType::PingPong);
    }
    for (auto _ : st) e.step(kFrame);
    // Read after the timed loop and while the engine still exists, so the report shows how many
    // tweens remained active at the end of the run.
    st.counters["tweens"] = static_cast<double>(eng::tween::activeCount());
}
BENCHMARK(BM_FrameWithTweens);

void BM_FrameWithCurvedPaths(benchmark::State& st) {
    eng::Engine e;
    e.makeCurrent();
    // These objects get no component here; they only add to the scene that the 100 path followers
    // share.
    for (int i = 0; i < 1000; ++i) e.createObject("o");
    for (int i = 0; i < 100; ++i) {
        auto& p = e.createObject("car").AddComponent<eng::tween::TweenPath>();
        // Twelve points, 10 apart in x, with y cycling through 0, 1, 2 and z through 0, 2, 4, 1,
        // 3, so the path keeps bending. For k = 4 the point is (40, 1, 3).
        for (int k = 0; k < 12; ++k) p.points.push_back({float(k * 10), float(k % 3), float((k * 7) % 5)});
        p.pathType = eng::tween::PathType::CatmullRom;
        p.orientToPath = true;
        p.loopType = eng::tween::LoopType::Restart;
        p.loops = -1;
        p.playForward();
    }
    for (auto _ : st) e.step(kFrame);
}
BENCHMARK(BM_FrameWithCurvedPaths);

// 10 panels of 20 buttons, each with a label child.
void buildMenu(eng::Engine& e) {
    auto& c = e.createObject("canvas");
    c.AddComponent<eng::ui::Canvas>();
    c.AddComponent<eng::ui::GraphicRaycaster>();
    for (int p = 0; p < 10; ++p) {
        auto& panel = e.createObject("panel", &c.transform());
        for (int b = 0; b < 20; ++b) {
            auto& go = e.createObject("button", &panel.transform());
            auto& pl = go.AddComponent<eng::ui::RectPlacement>();
            pl.anchorMin = pl.anchorMax = {0, 0};
            // Steps of 60 across and 70 down exceed the 50 x 50 size, so neighbouring buttons
            // don't overlap. The last one, b = 19 and p = 9, is placed at (1200, 670).
            pl.anchoredPosition = {60.f + 60 * b, 40.f + 70 * p};
            pl.sizeDelta = {50, 50};
            go.AddComponent<eng::ui::Image>();
            go.AddComponent<eng::ui::Button>();
            e.createObject("label", &go.transform());
        }
    }
}

void BM_WalkMenuBaseline(benchmark::State& st) {
    eng::Engine e;
    e.makeCurrent();
    buildMenu(e);
    for (auto _ : st) {
        int n = 0;
        // Visits every object without any rectangle test; the count exists to give the loop a
        // result that can't be optimised away.
        e.forEachObject([&](eng::GameObject& go) { n += go.activeInHierarchy() ? 1 : 0; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_WalkMenuBaseline);

void BM_HitTestMenu(benchmark::State& st) {
    eng::Engine e;
    e.makeCurrent();
    buildMenu(e);
    eng::ui::setScreenSize({1280, 720});
    // The tapped point lies close to the anchoredPosition of button b = 9 in panel p = 5, which is
    // (600, 390). The 1280 x 720 screen size set above exceeds the largest button position.
    for (auto _ : st) benchmark::DoNotOptimize(eng::ui::hitTest({600, 400}));
}
BENCHMARK(BM_HitTestMenu);

}  // namespace

BENCHMARK_MAIN();
