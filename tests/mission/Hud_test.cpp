// The aim screen's controls as built for a mission: on the screen, and showing what they control.
#include "MissionFixture.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Selectable.h"

namespace missiontest {
namespace {

using Hud = MissionTest;

TEST_F(Hud, TheZoomSliderLiesOnTheScreenAndItsFillShowsTheValue) {
    start(1, 0);
    okWhenShown();  // the aim controls show once the mission starts
    run(0.5f);
    const Vec2 screen = ui::screenSize();
    auto* zoom = e.find("ZoomSlider");
    ASSERT_NE(zoom, nullptr);
    const ui::Rect track = ui::screenRectOf(*zoom, screen);
    EXPECT_GE(track.x, 0);
    EXPECT_LE(track.x + track.width, screen.x);

    auto& slider = *zoom->GetComponent<ui::Slider>();
    auto* fill = zoom->transform().find("Fill");
    ASSERT_NE(fill, nullptr);
    for (float v : {0.f, 0.25f, 1.f}) {
        slider.setValue(v);
        frame();
        const ui::Rect f = ui::screenRectOf(fill->gameObject(), screen);
        EXPECT_FLOAT_EQ(f.x, track.x) << v;
        EXPECT_NEAR(f.width, track.width * v, 0.01f) << v;
    }
}

}  // namespace
}  // namespace missiontest
