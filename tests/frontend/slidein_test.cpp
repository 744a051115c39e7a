/*
 * Checks panels that slide in from one screen away to the place where they were laid out. Enabling
 * puts a panel at its start, each frame then closes part of the remaining gap, and closing gives
 * vertical panels a new target.
 */
#include "frontend/slidein.h"

#include <gtest/gtest.h>

#include "platform/ui/RectPlacement.h"

namespace {

class SlideTest : public ::testing::Test {
  protected:
    void SetUp() override {
        e.makeCurrent();
        eng::ui::setScreenSize({1920, 1080});
    }
    game::slidein& make(game::slidein::SlideType type) {
        auto& go = e.createObject("Panel");
        go.transform().setPosition({400, 300, 0});
        // Type and speed are set in the callback because the panel already stands at its start
        // position when AddComponent returns.
        return go.AddComponent<game::slidein>([&](game::slidein& s) {
            s.slideType = type;
            s.smooth = 0.2f;
        });
    }
    eng::Vec3 pos(const game::slidein& s) { return s.transform().position(); }
    eng::Engine e;
};

TEST_F(SlideTest, EachTypeStartsOneScreenAwayOnItsSide) {
    struct Case {
        game::slidein::SlideType type;
        eng::Vec3 start;
    } cases[] = {{game::slidein::FromBottom, {400, 300 - 1080, 0}},
                 {game::slidein::FromTop, {400, 300 + 1080, 0}},
                 {game::slidein::FromLeft, {400 - 1920, 300, 0}},
                 {game::slidein::FromRight, {400 + 1920, 300, 0}}};
    for (const Case& c : cases) {
        auto& s = make(c.type);
        EXPECT_EQ(pos(s), c.start) << c.type;
        EXPECT_EQ(s.anchoredPosition, (eng::Vec2{400, 300}));
        e.destroy(s.gameObject());
    }
}

TEST_F(SlideTest, ClosesAFixedShareOfTheRemainingDistanceEachFrame) {
    auto& s = make(game::slidein::FromTop);
    // This is 0.12 - 0.016 = 0.104, so the first frame cuts the gap from 1080 to 967.68.
    const float share = 3 * 0.2f * 0.2f - 2 * 0.2f * 0.2f * 0.2f;  // smoothstep of 0.2
    float gap = 1080;
    for (int i = 0; i < 5; ++i) {
        e.step(1.f / 60.f);
        gap *= 1 - share;
        EXPECT_NEAR(pos(s).y - 300, gap, 0.05f) << i;
        EXPECT_FLOAT_EQ(pos(s).x, 400);
    }
    for (int i = 0; i < 400; ++i) e.step(1.f / 60.f);
    EXPECT_NEAR(pos(s).y, 300, 0.01f);
}

TEST_F(SlideTest, CloseSendsVerticalPanelsUpAndLeavesHorizontalOnesAlone) {
    auto& v = make(game::slidein::FromBottom);
    auto& h = make(game::slidein::FromLeft);
    for (int i = 0; i < 400; ++i) e.step(1.f / 60.f);
    v.CloseWindow();
    h.CloseWindow();
    for (int i = 0; i < 400; ++i) e.step(1.f / 60.f);
    // The closing target is a screen position, 1350, and does not depend on the resting height of
    // 300.
    EXPECT_NEAR(pos(v).y, 1080 * 1.25f, 0.05f);
    EXPECT_NEAR(pos(h).x, 400, 0.01f);
    EXPECT_NEAR(pos(h).y, 300, 0.01f);
}

TEST_F(SlideTest, EnablingAgainSlidesInAgain) {
    auto& s = make(game::slidein::FromRight);
    for (int i = 0; i < 400; ++i) e.step(1.f / 60.f);
    // No frame runs between the switch and the check, so enabling itself must move the panel back
    // to its start.
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    EXPECT_NEAR(pos(s).x, 400 + 1920, 0.01f);
}

}  // namespace
