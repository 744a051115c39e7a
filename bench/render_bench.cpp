// Render costs that matter without a GPU, each against a baseline of the same run: a software
// capture at the pixel dispersal effect's default size (a quarter of 1920 x 1080) against filling
// an image of that size; laying out a mission line against decoding it; drawing a menu of 100
// labelled buttons into the overlay against walking the same objects' rects.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/render/Capture.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"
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

}  // namespace

BENCHMARK_MAIN();
