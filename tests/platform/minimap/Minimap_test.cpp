#include "platform/minimap/Minimap.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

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
    off.gameObject().SetActive(false);
    EXPECT_EQ(layer->blips().size(), 1u);
}

TEST_F(MinimapTest, TheCentresHeadingPointsUp) {
    marker({50, 0, 0});                              // east of the player
    player->transform().setEulerAngles({0, 90, 0});  // player faces east
    auto b = layer->blips();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0].position.x, 0.f, 1e-5f);
    EXPECT_NEAR(b[0].position.y, 0.5f, 1e-5f);
}

}  // namespace
