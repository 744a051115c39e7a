#include "UiFixture.h"

namespace uitest {
namespace {

TEST_F(UiTest, CanvasScalesReferencePixelsToTheScreen) {
    Canvas c;
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.f},         {{1920, 1080}, 0.5f, 1.5f}, {{2560, 720}, 0.f, 2.f},  // width only
        {{2560, 720}, 1.f, 1.f},                                                                // height only
        {{2560, 720}, 0.5f, 1.41421356f},  // a wide phone: halfway on a log scale
    };
    for (const auto& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFactor(k.screen), k.expected, 1e-5f)
            << k.screen.x << "x" << k.screen.y << " " << k.match;
    }
    c.scaleWithScreenSize = false;
    EXPECT_EQ(c.scaleFactor({1920, 1080}), 1.f);
}

TEST_F(UiTest, PlacementFollowsAnchorsPivotAndTheObjectsTransform) {
    auto& root = canvas("root");
    auto& corner = widget(root, "corner", 60, 40, 120, 80);  // bottom-left anchored
    EXPECT_EQ(screenRectOf(corner, {1280, 720}), (Rect{0, 0, 120, 80}));

    auto& top = engine.createObject("top", &root.transform());
    auto& p = top.AddComponent<RectPlacement>();
    p.anchorMin = {0, 1};
    p.anchorMax = {1, 1};  // a strip along the top edge
    p.pivot = {0.5f, 1};
    p.sizeDelta = {-20, 50};
    EXPECT_EQ(p.screenRect({1280, 720}), (Rect{10, 670, 1260, 50}));
    EXPECT_EQ(p.screenRect({1920, 1080}), (Rect{15, 1005, 1890, 75})) << "scaled by 1.5";

    // Children lay out in their parent's rect; an object without a placement fills it.
    auto& holder = engine.createObject("holder", &top.transform());
    auto& leaf = widget(holder, "leaf", 0, 0, 10, 10);
    EXPECT_EQ(screenRectOf(holder, {1280, 720}), (Rect{10, 670, 1260, 50}));
    EXPECT_EQ(screenRectOf(leaf, {1280, 720}), (Rect{5, 665, 10, 10}));

    // An animated position moves the widget; a scale scales it about its pivot; a mirrored
    // (negative) scale keeps a proper rect.
    corner.transform().setLocalPosition({100, 0, 0});
    EXPECT_EQ(screenRectOf(corner, {1280, 720}), (Rect{100, 0, 120, 80}));
    corner.transform().setLocalScale({-2, 1, 1});
    EXPECT_EQ(screenRectOf(corner, {1280, 720}), (Rect{40, 0, 240, 80}));
}

}  // namespace
}  // namespace uitest
