// Render costs that matter without a GPU, each against a baseline of the same run: a software
// capture at the pixel dispersal effect's default size (a quarter of 1920 x 1080) against filling
// an image of that size; laying out a mission line against decoding it; drawing a menu of 100
// labelled buttons into the overlay against walking the same objects' rects; and a frame of the
// heaviest mission at 1280 x 720 as play begins (the view `sniper --stats` measures), drawn and
// finished by the GL renderer at each quality, against the same frame with plain lighting (no
// shadows, surface detail or lamps). The mission frames need a display (run under xvfb-run); they
// are skipped without one. Finding what a frame draws (the main camera, every camera, the lights and
// each kind of renderer) in scenes of 1,000 / 5,000 / 20,000 components that draw nothing beside a
// fixed set that does: from the kept lists, against scanning every component as the renderer once did.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

#include "Ratios.h"
#include "cli/WindowGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/Drawables.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiDraw.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Text.h"

namespace {

using namespace eng;
using namespace eng::render;

// The component types this program builds with, registered while it starts.
const bool kRegistered = (registerRenderTypes(), true);

constexpr int kW = 480, kH = 270;
constexpr const char* kLine =
    "The Policeman are in fight with the <color=#00ffffff> Terrorists</color> , help them clear the location "
    "asap";

void BM_CaptureBaselineFill(benchmark::State& st) {
    for (auto _ : st) {
        Image img(kW, kH, {0, 255, 0, 0});
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_CaptureBaselineFill);

void BM_CaptureSoftwarePerson(benchmark::State& st) {
    Engine e;
    e.makeCurrent();
    auto& cam = e.createObject("cam").AddComponent<Camera>();
    cam.transform().setPosition({0, 1.2f, -3});
    PersonLook look;
    look.armed = true;
    GameObject& p = buildPerson(e, look);
    setLayerRecursively(p, 31);
    for (int i = 0; i < 20; ++i)
        buildPerson(e).transform().setPosition({float(i) - 10, 0, 8});  // not captured
    CaptureRequest req = captureRequest(cam, kW, kH, layerMask(31), {0, 1, 0, 0});
    for (auto _ : st) benchmark::DoNotOptimize(captureSoftware(req).data());
}
BENCHMARK(BM_CaptureSoftwarePerson);

void BM_TextBaselineDecode(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(decodeUtf8(stripRichText(kLine)));
}
BENCHMARK(BM_TextBaselineDecode);

void BM_TextLayoutMissionLine(benchmark::State& st) {
    FontPtr f = Font::defaultFont();
    if (!f) {
        st.SkipWithError("no font");
        return;
    }
    TextStyle s;
    s.size = 28;
    s.alignment = TextAnchor::MiddleCenter;
    for (auto _ : st) benchmark::DoNotOptimize(layoutText(*f, kLine, s, {0, 0, 700, 200}).quads.data());
}
BENCHMARK(BM_TextLayoutMissionLine);

struct Menu {
    Engine e;
    std::vector<GameObject*> items;
    Menu() {
        e.makeCurrent();
        auto& canvas = e.createObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        for (int i = 0; i < 100; ++i) {
            auto& b = e.createObject("Button", &canvas.transform());
            auto& pl = b.AddComponent<ui::RectPlacement>();
            pl.anchoredPosition = {float(i % 10) * 110 - 500, float(i / 10) * 60 - 300};
            pl.sizeDelta = {100, 50};
            b.AddComponent<ui::Image>();
            auto& label = e.createObject("Text", &b.transform());
            label.AddComponent<ui::Text>().text = "Level " + std::to_string(i + 1);
            items.push_back(&b);
            items.push_back(&label);
        }
    }
};

void BM_MenuBaselineRects(benchmark::State& st) {
    Menu m;
    for (auto _ : st)
        for (GameObject* go : m.items) benchmark::DoNotOptimize(ui::screenRectOf(*go, {1920, 1080}));
}
BENCHMARK(BM_MenuBaselineRects);

void BM_MenuDrawCanvases(benchmark::State& st) {
    Menu m;
    for (auto _ : st) {
        Overlay o;
        drawCanvases(m.e, o, {1920, 1080});
        benchmark::DoNotOptimize(o.commands().data());
    }
}
BENCHMARK(BM_MenuDrawCanvases);

// Processor time of the whole process so far, every thread's.
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The heaviest mission in a hidden window, entered once for all the mission benchmarks.
struct HeaviestMission {
    std::unique_ptr<sniper::WindowGame> game;
    std::string why;
    static HeaviestMission& get() {
        static HeaviestMission m;
        return m;
    }

  private:
    HeaviestMission() {
        if (!render::Window::displayAvailable()) {
            why = "no display (run under xvfb-run)";
            return;
        }
        Log::setConsole(false);
        RuntimeOptions o;
        char dir[] = "/tmp/sniper-bench-XXXXXX";
        if (mkdtemp(dir)) o.dataDir = dir;
        render::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        game = std::make_unique<sniper::WindowGame>(o, wo);
        if (!sniper::enterMission(*game, sniper::kHeaviestMode, sniper::kHeaviestLevel)) {
            why = "the mission did not start";
            game.reset();
            return;
        }
        for (int i = 0; i < 30; ++i) game->frame(1.f / 60.f);
    }
};

void missionFrame(benchmark::State& st, const RenderQuality& q) {
    HeaviestMission& m = HeaviestMission::get();
    if (!m.game) {
        st.SkipWithError(m.why.c_str());
        return;
    }
    auto& r = m.game->window().renderer();
    r.setQuality(q);
    const int w = m.game->window().drawableWidth(), h = m.game->window().drawableHeight();
    r.renderFrame(w, h);  // programs and lists made before the clock starts
    const double cpuBefore = processCpuSeconds();
    for (auto _ : st) {
        r.renderFrame(w, h);
        r.finish();
    }
    // The work of every thread (the software rasteriser's included) per frame: what a busy machine
    // does not change.
    st.counters["cpu_ms"] = (processCpuSeconds() - cpuBefore) * 1000.0 / double(st.iterations());
    st.counters["draws"] = r.stats().drawCalls;
    st.counters["shadow_draws"] = r.stats().shadowDrawCalls;
    r.setQuality(RenderQuality::high());
}

void BM_MissionFrameBaselinePlain(benchmark::State& st) {
    RenderQuality plain = RenderQuality::low();
    plain.shadowCascades = 0;
    plain.pointLights = 0;
    missionFrame(st, plain);
}
BENCHMARK(BM_MissionFrameBaselinePlain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MissionFrameLow(benchmark::State& st) {
    missionFrame(st, RenderQuality::low());
}
BENCHMARK(BM_MissionFrameLow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MissionFrameMedium(benchmark::State& st) {
    missionFrame(st, RenderQuality::medium());
}
BENCHMARK(BM_MissionFrameMedium)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MissionFrameHigh(benchmark::State& st) {
    missionFrame(st, RenderQuality::high());
}
BENCHMARK(BM_MissionFrameHigh)->Unit(benchmark::kMillisecond)->UseRealTime();

// A scene of `others` components that draw nothing (mesh filters without renderers) and a fixed set
// that does: two cameras, a light, 50 meshes, a line, a trail and a particle renderer.
struct DrawScene {
    explicit DrawScene(int others) {
        engine.makeCurrent();
        for (int i = 0; i < others; ++i) engine.createObject("filler").AddComponent<MeshFilter>();
        GameObject& cam = engine.createObject("camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        engine.createObject("minimap").AddComponent<Camera>().depth = 2;
        engine.createObject("sun").AddComponent<Light>();
        for (int i = 0; i < 50; ++i) engine.createObject("mesh").AddComponent<MeshRenderer>();
        engine.createObject("line").AddComponent<LineRenderer>();
        engine.createObject("trail").AddComponent<TrailRenderer>();
        engine.createObject("particles").AddComponent<ParticleSystemRenderer>();
    }
    Engine engine;
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshes;
    std::vector<Light*> lights;
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystemRenderer*> particles;
};

void BM_FindDrawnBaselineScan(benchmark::State& st) {
    DrawScene s(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        Camera* main = nullptr;
        s.engine.findObjectsOfType(s.cameras);
        for (Camera* c : s.cameras)
            if (!main && c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) main = c;
        s.engine.findObjectsOfType(s.meshes);
        s.engine.findObjectsOfType(s.lights);
        s.engine.findObjectsOfType(s.lines);
        s.engine.findObjectsOfType(s.trails);
        s.engine.findObjectsOfType(s.particles);
        benchmark::DoNotOptimize(main);
        benchmark::DoNotOptimize(s.meshes.data());
    }
}
BENCHMARK(BM_FindDrawnBaselineScan)->Arg(1000)->Arg(5000)->Arg(20000);

void BM_FindDrawnLists(benchmark::State& st) {
    DrawScene s(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        Camera* main = Camera::main();
        Camera::allCameras(s.cameras);
        const Drawables& d = Drawables::of(s.engine);
        s.meshes = d.meshes.items();
        s.lights = d.lights.items();
        s.lines = d.lines.items();
        s.trails = d.trails.items();
        s.particles = d.particles.items();
        benchmark::DoNotOptimize(main);
        benchmark::DoNotOptimize(s.meshes.data());
    }
    if (s.meshes.size() != 50 || s.cameras.size() != 2) st.SkipWithError("the lists miss drawing components");
}
BENCHMARK(BM_FindDrawnLists)->Arg(1000)->Arg(5000)->Arg(20000);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"BM_FindDrawnLists/1000", "BM_FindDrawnBaselineScan/1000", ""},
         {"BM_FindDrawnLists/20000", "BM_FindDrawnBaselineScan/20000", ""}},
        {{"BM_FindDrawnLists", {1000, 5000, 20000}}, {"BM_FindDrawnBaselineScan", {1000, 5000, 20000}}});
}
