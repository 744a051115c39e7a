/*
 * Checks a radar map in two stages: the layer turns world markers into blip positions relative to
 * a centre object, and the view draws those blips as images on a canvas. Positions are scaled so
 * that the layer's range is 1, and the centre's heading points up. The layer is asked for its
 * blips directly, while the view needs an engine step before its picture can be read.
 */
#include "platform/minimap/Minimap.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/minimap/MinimapView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

using namespace eng;
using namespace eng::minimap;

namespace {

struct MinimapTest : ::testing::Test {
    Engine e;
    GameObject* player = nullptr;
    MinimapLayer* layer = nullptr;
    void SetUp() override {
        e.makeCurrent();
        player = &e.createObject("player");
        layer = &e.createObject("map").AddComponent<MinimapLayer>([&](MinimapLayer& l) {
            // The player stays at the origin unless a test moves it, so a marker's world position
            // is also its offset from the centre. With a range of 100, a marker 50 ahead sits at
            // 0.5.
            l.centre = player;
            l.range = 100;
        });
    }
    MinimapMarker& marker(Vec3 at) {
        auto& go = e.createObject("enemy");
        go.transform().setPosition(at);
        return go.AddComponent<MinimapMarker>();
    }
};

TEST_F(MinimapTest, ShowsEnabledMarkersInRangeOnly) {
    auto& ahead = marker({0, 0, 50});
    auto& off = marker({10, 0, 10});
    marker({0, 0, 150});  // beyond the edge
    off.setEnabled(false);
    auto b = layer->blips();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].marker, ahead.handle());
    EXPECT_NEAR(b[0].position.y, 0.5f, 1e-5f);

    off.setEnabled(true);
    EXPECT_EQ(layer->blips().size(), 2u);
    // The marker itself stays enabled; switching off its object has to hide it just the same.
    off.gameObject().SetActive(false);
    EXPECT_EQ(layer->blips().size(), 1u);
}

TEST_F(MinimapTest, TheCentresHeadingPointsUp) {
    marker({50, 0, 0});                              // east of the player
    // A turn of 90 degrees about y makes +x the forward direction, so the marker 50 to the east
    // moves from the right side of the map to (0, 0.5).
    player->transform().setEulerAngles({0, 90, 0});  // player faces east
    auto b = layer->blips();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0].position.x, 0.f, 1e-5f);
    EXPECT_NEAR(b[0].position.y, 0.5f, 1e-5f);
}

// The radar's picture shows the blips: a marker ahead is drawn above the middle, in its colour; one
// that goes out of range or is switched off leaves the picture, and the images are reused.
TEST_F(MinimapTest, TheViewDrawsEachBlipWhereTheMapPutsIt) {
    auto& canvas = e.createObject("canvas");
    canvas.AddComponent<ui::Canvas>();
    auto& radar = e.createObject("radar", &canvas.transform());
    auto& place = radar.AddComponent<ui::RectPlacement>();
    // Anchors and pivot at 0 put the radar's corner in the canvas's corner. With a size of 200 its
    // middle is at (100, 100), and the map's edge is 100 units from there.
    place.anchorMin = place.anchorMax = {0, 0};
    place.pivot = {0, 0};
    place.sizeDelta = {200, 200};
    auto& view = radar.AddComponent<MinimapView>([&](MinimapView& v) {
        v.layer = layer;
        v.blipSize = 10;
    });
    auto& ahead = marker({0, 0, 50});
    ahead.color = {1, 0, 0};
    auto& far = marker({0, 0, 80});
    e.step(1.f / 60);
    ASSERT_EQ(view.shown(), 2);
    const auto blip = [&](int i) { return &radar.transform().child(i)->gameObject(); };
    const ui::Rect r = ui::screenRectOf(*blip(0), ui::screenSize());
    const float scale = ui::screenSize().y / 720;  // the canvas's scale on the test screen
    EXPECT_NEAR(r.center().x, 100 * scale, 0.5f);
    // In canvas units the blip is at 100 + 0.5 × 100 = 150, and the scale turns that into pixels.
    EXPECT_NEAR(r.center().y, 150 * scale, 0.5f) << "halfway to the map's top edge";
    EXPECT_EQ(blip(0)->GetComponent<ui::Image>()->color, (Vec3{1, 0, 0}));

    far.transform().setPosition({0, 0, 150});
    ahead.setEnabled(false);
    for (int i = 0; i < 10; ++i) e.step(1.f / 60);
    EXPECT_EQ(view.shown(), 0);
    // The image object is kept as an inactive child of the radar, which is what allows its reuse
    // below.
    EXPECT_FALSE(blip(0)->activeSelf());
    far.transform().setPosition({0, 0, 20});
    ahead.setEnabled(true);
    e.step(1.f / 60);
    EXPECT_EQ(view.shown(), 2);
    EXPECT_EQ(radar.transform().childCount(), 2) << "the images are reused";
}

}  // namespace
