/*
 * Tests that captures include canvas widgets, scaled from screen to capture size and filtered by
 * layer and by camera. The fixture ties one canvas to one camera; tests hang widgets on it through
 * widget() and read pixels back from shoot(). The last test does without the fixture and draws an
 * Overlay straight into an image.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Capture.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Text.h"

using namespace eng;
using namespace eng::render;

namespace {

// Alpha 0 tells untouched pixels from drawn ones; the text test counts glyph pixels that way.
constexpr Color32 kBackground{0, 255, 0, 0};

// A 1280 by 720 screen captured at a quarter of its size. The canvas's widgets sit on the capture
// layer or elsewhere; the capture camera sees only layer 31.
class CanvasCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.makeCurrent();
        ui::setScreenSize({1280, 720});
        camGo = &engine.createObject("Capture Camera");
        cam = &camGo->AddComponent<Camera>();
        canvasGo = &engine.createObject("Canvas");
        canvas = &canvasGo->AddComponent<ui::Canvas>();
        // Equal to the screen size, so one canvas unit is one screen pixel.
        canvas->referenceResolution = {1280, 720};
        canvasGo->layer = 31;
        canvas->worldCamera = camGo;
    }
    // The screen size is not set through the fixture's engine, so it is put back for tests that
    // run later.
    void TearDown() override { ui::setScreenSize({1920, 1080}); }
    GameObject& widget(const char* name, float x, float y, float w, float h, int layer = 31) {
        auto& go = engine.createObject(name, &canvasGo->transform());
        auto& p = go.AddComponent<ui::RectPlacement>();
        // With both anchors at one point, sizeDelta is the widget's full size; with the pivot
        // there too, x and y place its corner.
        p.anchorMin = p.anchorMax = {0, 0};
        p.pivot = {0, 0};
        p.anchoredPosition = {x, y};
        p.sizeDelta = {w, h};
        go.layer = layer;
        return go;
    }
    Image shoot() {
        CaptureRequest req = captureRequest(*cam, 320, 180, layerMask(31), toColor(kBackground));
        // A canvas is drawn only if its worldCamera is this object.
        req.canvasCamera = camGo;
        return capture(req);
    }
    Engine engine;
    GameObject* camGo = nullptr;
    Camera* cam = nullptr;
    GameObject* canvasGo = nullptr;
    ui::Canvas* canvas = nullptr;
};

TEST_F(CanvasCapture, WidgetsOnTheLayerDrawScaledToTheCapture) {
    widget("picture", 400, 200, 200, 100).AddComponent<ui::Image>().color = {1, 0, 0};
    widget("other layer", 800, 200, 200, 100, 5).AddComponent<ui::Image>().color = {0, 0, 1};
    Image img = shoot();
    // The picture covers screen pixels 400..600 by 200..300: capture pixels 100..150 by 50..75.
    EXPECT_EQ(img.pixel(125, 62), (Color32{255, 0, 0, 255}));
    // The samples keep a pixel or so away from the edges at 100 and 150, so rounding at the border
    // cannot decide the result.
    EXPECT_EQ(img.pixel(101, 51), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.pixel(98, 62), kBackground);
    EXPECT_EQ(img.pixel(152, 62), kBackground);
    // The other widget covers screen x 800..1000, so its middle would land on 900 / 4 = 225.
    EXPECT_EQ(img.pixel(225, 62), kBackground) << "a widget on another layer is left out";
}

TEST_F(CanvasCapture, OnlyCanvasesOfTheCapturingCameraOnItsLayers) {
    widget("picture", 400, 200, 200, 100).AddComponent<ui::Image>().color = {1, 0, 0};
    struct Case {
        const char* what;
        bool otherCamera;
        int canvasLayer;
    };
    for (const Case& c :
         {Case{"another camera's canvas", true, 31}, Case{"a canvas off the layer", false, 5}}) {
        auto& other = engine.createObject("other camera");
        // Each case breaks one condition and keeps the other, so an empty pixel can be pinned on
        // that one.
        canvas->worldCamera = c.otherCamera ? &other : camGo;
        canvasGo->layer = c.canvasLayer;
        EXPECT_EQ(shoot().pixel(125, 62), kBackground) << c.what;
    }
    canvas->worldCamera = camGo;
    canvasGo->layer = 31;
    // The picture comes back once both are restored, so the empty results were not from a widget
    // that never draws.
    EXPECT_EQ(shoot().pixel(125, 62), (Color32{255, 0, 0, 255}));
}

TEST_F(CanvasCapture, TextDrawsItsGlyphsOnly) {
    if (!Font::defaultFont()) GTEST_SKIP() << "no UI font installed";
    auto& t = widget("label", 0, 0, 1280, 720).AddComponent<ui::Text>();
    t.text = "MMMM";
    t.fontSize = 200;
    t.color = {1, 1, 1};
    Image img = shoot();
    int covered = 0, total = img.width() * img.height();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) covered += img.pixel(x, y).a > 0;
    // The label fills the screen, so a painted box would cover all 320 * 180 = 57600 pixels;
    // glyphs must stay below 28800.
    EXPECT_GT(covered, 200);
    EXPECT_LT(covered, total / 2) << "the box around the text stays background";
}

TEST(OverlaySoftware, BlendsOverWhatIsThereAndKeepsClips) {
    Image img(10, 10, {0, 0, 0, 0});
    Overlay o;
    // The 100-unit space maps onto 10 pixels, so the clip's edge at 50 falls on pixel 5: x = 2 is
    // inside, x = 7 outside.
    o.pushClip({0, 0, 50, 100});
    o.fillRect({0, 0, 100, 100}, {1, 1, 1, 0.5f});
    o.popClip();
    drawOverlaySoftware(o, img, {0, 0, 100, 100});
    // Half of white over zero is 127.5, rounded to 128, in alpha as well as colour.
    EXPECT_EQ(img.pixel(2, 5), (Color32{128, 128, 128, 128}));
    EXPECT_EQ(img.pixel(7, 5), (Color32{0, 0, 0, 0})) << "outside the clip";
}

}  // namespace
