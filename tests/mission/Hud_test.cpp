// The aim screen's controls as built for a mission: on the screen, and showing what they control.
#include "MissionFixture.h"
#include "platform/ballistics/SniperScope.h"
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

// Zoom in sits above zoom out, as the scope's magnification goes up.
TEST_F(Hud, ZoomInIsAboveZoomOut) {
    start(1, 0);
    okWhenShown();
    run(0.5f);
    const Vec2 screen = ui::screenSize();
    const ui::Rect in = ui::screenRectOf(*e.find("ZoomInButton"), screen);
    const ui::Rect out = ui::screenRectOf(*e.find("ZoomOutButton"), screen);
    EXPECT_GE(in.y, out.y + out.height);
}

// The mission's text shows once at a time: on the caption strip during the fly-over, then in the
// dialog alone.
TEST_F(Hud, TheBriefingShowsInTheCaptionStripUntilTheDialogTakesIt) {
    start(2, 0);
    run(1.f);
    EXPECT_TRUE(active("InfoPanel"));
    EXPECT_FALSE(active("MissionDiag"));
    runUntil([&] { return active("MissionDiag"); }, 10);
    ASSERT_TRUE(active("MissionDiag"));
    EXPECT_FALSE(active("InfoPanel"));
    // The dialog types the same text out.
    runUntil([&] { return text(gc().mission_detail_objctive) == text(gc().info_mission_text); }, 5);
    EXPECT_EQ(text(gc().mission_detail_objctive), text(gc().info_mission_text));
    EXPECT_FALSE(active("InfoPanel"));
}

// The aim sensitivity of each zoom level reads beside the zoom slider; the reset takes the scope
// back to no zoom, the slider to its start and the sensitivity to 1.
TEST_F(Hud, TheAimSensitivityReadsBesideTheZoomAndTheResetTakesItBack) {
    start(2, 1);
    okWhenShown();
    run(0.5f);
    auto* sens = e.find("senValue")->GetComponent<ui::Text>();
    auto& slider = *e.find("ZoomSlider")->GetComponent<ui::Slider>();
    slider.setValue(0.5f);  // a drag along the slider
    frame();
    EXPECT_EQ(ballistics::SniperScope::zoomLevel, 2);
    EXPECT_EQ(sens->text, "0.087");
    EXPECT_FLOAT_EQ(game::GameController::touchSensitivityValue, 0.087f);
    press("ResetZoomButton");
    EXPECT_EQ(ballistics::SniperScope::zoomLevel, 0);
    EXPECT_FLOAT_EQ(slider.value(), 0.f);
    EXPECT_EQ(sens->text, "1");
    EXPECT_FLOAT_EQ(game::GameController::touchSensitivityValue, 1.f) << "not the 0.2 of no zoom";
    press("ZoomInButton");
    EXPECT_EQ(ballistics::SniperScope::zoomLevel, 1);
    EXPECT_EQ(sens->text, "0.095");
    game::GameController::touchSensitivityValue = 1.f;
}

// A hit of the player's rifle flashes the hit marker; a killing one the kill marker, and only
// for a moment.
TEST_F(Hud, ThePlayersKillingShotShowsTheKillMarker) {
    start(2, 1);
    okWhenShown();
    run(0.5f);
    auto enemies = livingEnemies();
    ASSERT_FALSE(enemies.empty());
    auto& w = ballistics::BallisticsWorld::of(e);
    GameObject& rifle = *gc().weaponsArr[0].get();
    EXPECT_FALSE(active("KillMarker"));
    w.deliver(
        w.directHit(enemies.front()->gameObject(), ballistics::BodyPart::Body, {0, 9.6f, 0}, 1e6f, &rifle));
    frame();
    EXPECT_TRUE(active("KillMarker"));
    EXPECT_FALSE(active("HitMarker"));
    run(0.3f);
    EXPECT_FALSE(active("KillMarker"));
}

}  // namespace
}  // namespace missiontest
