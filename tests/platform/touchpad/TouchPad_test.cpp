/*
 * Drives the touchpad grid with simulated fingers, a mouse and scripted drags, and reads the
 * result back as an axis value by area name. Each test changes the input state, runs a frame, then
 * reads, because an axis shows only what the last frame processed. At the default sensitivity a
 * movement of one pixel counts 0.02, so most expected numbers are pixels × 2/100. Ownership runs
 * through the tests: a finger belongs to the area it landed in, wherever it goes afterwards.
 */
#include "platform/touchpad/TouchPad.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

using namespace eng;
namespace tp = eng::touchpad;

namespace {

// A 1000 × 500 screen with the 5 × 2 grid: each area is 200 × 250 pixels, Touchpad1 at the lower
// left (x 0-200, y 0-250), Touchpad6 above it.
class TouchPadTest : public testsupport::EngineFixture {
  protected:
    // With no sensitivity source the axis scales as with a factor of 1: 10 pixels give 0.2 in both
    // cases.
    void SetUp() override {
        in.setScreenSize({1000, 500});
        auto layout = tp::gridLayout();
        pad = &tp::create(e, "TouchPad", layout);
        tp::setSensitivitySource(nullptr);
    }
    // The source and the filter are set through free functions, not on the pad, so they are
    // cleared here to keep one test's hooks out of the next.
    void TearDown() override {
        tp::setSensitivitySource(nullptr);
        tp::setTouchFilter(nullptr);
    }
    input::InputState& in = input::InputState::of(e);
    tp::TouchPad* pad = nullptr;
};

TEST_F(TouchPadTest, AxisFollowsTheOwningFingerDuringTheDragAndIsZeroAfter) {
    in.touchDown(1, {100, 100});  // inside Touchpad1
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0, 0})) << "a finger that only lands moves nothing";
    in.touchMove(1, {110, 105});
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0.2f, 0.1f}));  // 10 and 5 px × 2/100
    EXPECT_EQ(tp::getAxis("Touchpad2"), (Vec2{0, 0}));
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0, 0})) << "resting finger";
    in.touchMove(1, {450, 100});  // leaves the area, still owns it
    frame();
    // The finger went from 110 to 450, and 340 × 0.02 = 6.8: movement beyond the area's border
    // counts in full.
    EXPECT_FLOAT_EQ(tp::getAxis("Touchpad1").x, 6.8f);
    EXPECT_EQ(tp::getAxis("Touchpad3"), (Vec2{0, 0})) << "passing over another area does not drag it";
    // The release itself carries a movement of 10 pixels, which must still reach the axis for one
    // frame before it falls to zero.
    in.touchUp(1, {460, 100});
    frame();
    EXPECT_FLOAT_EQ(tp::getAxis("Touchpad1").x, 0.2f) << "the last movement counts";
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0, 0}));
}

TEST_F(TouchPadTest, AxisScalesWithSensitivityAndRoundsToThreeDecimals) {
    struct Case {
        float px, sensitivity, expected;
    };
    // Each expected value is px × 0.02 × sensitivity, rounded to three decimals: 7 × 0.02 × 0.087
    // = 0.01218 becomes 0.012.
    const Case cases[] = {
        {10, 1, 0.2f},         {10, 0.3f, 0.06f}, {7, 0.087f, 0.012f},  // 0.01218
        {-3, 0.057f, -0.003f},                                          // -0.00342
        {1, 0.02f, 0.f},                                                // 0.0004 rounds away
        {25, 0.057f, 0.029f},                                           // 0.0285: the half rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << " px at " << c.sensitivity);
        float s = c.sensitivity;
        // The lambda holds its own copy of the factor, so the installed source does not depend on
        // a local of this iteration.
        tp::setSensitivitySource([s] { return s; });
        ASSERT_TRUE(tp::drag("Touchpad2", c.px, 0));
        frame();
        EXPECT_FLOAT_EQ(tp::getAxis("Touchpad2").x, c.expected);
    }
}

TEST_F(TouchPadTest, FingerOnTheEdgeBetweenTwoAreasDragsOnlyOne) {
    in.touchDown(1, {200, 250});  // the corner of Touchpad1, 2, 6 and 7
    frame();
    in.touchMove(1, {210, 250});
    frame();
    float sum = 0;
    // The sum over all ten areas leaves open which one wins the shared corner. One owner gives 10
    // × 0.02 = 0.2; two would give 0.4.
    for (int i = 1; i <= 10; ++i) sum += tp::getAxis("Touchpad" + std::to_string(i)).x;
    EXPECT_FLOAT_EQ(sum, 0.2f) << "the view turns once, not once per area";
}

TEST_F(TouchPadTest, FingerThatBeganOutsideNeverOwnsTheArea) {
    in.touchDown(1, {300, 100});  // Touchpad2
    frame();
    in.touchMove(1, {100, 100});  // into Touchpad1
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(tp::getAxis("Touchpad2").x, -4.f);
    in.touchDown(2, {150, 120});  // a second finger begins in Touchpad1
    frame();
    // The two fingers move in opposite directions within one frame, so a movement credited to the
    // wrong area would show as a wrong sign or a sum of zero.
    in.touchMove(2, {160, 120});
    in.touchMove(1, {90, 100});
    frame();
    EXPECT_FLOAT_EQ(tp::getAxis("Touchpad1").x, 0.2f) << "its own finger, not the visitor";
    EXPECT_FLOAT_EQ(tp::getAxis("Touchpad2").x, -0.2f);
}

TEST_F(TouchPadTest, ScriptedDragLastsOneFrame) {
    ASSERT_TRUE(tp::drag("Touchpad1", 12, -3));
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0, 0})) << "applies from the next frame";
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0.24f, -0.06f}));
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0, 0}));
    // The grid ends at Touchpad10. An unknown name makes the drag return false, and its axis reads
    // zero.
    EXPECT_FALSE(tp::drag("Touchpad11", 1, 1));
    EXPECT_EQ(tp::getAxis("Touchpad11"), (Vec2{0, 0}));
}

TEST_F(TouchPadTest, DisabledAreaReadsZeroAndIgnoresDrags) {
    in.touchDown(1, {100, 100});
    frame();
    ASSERT_TRUE(tp::setEnabled("Touchpad1", false));
    EXPECT_FALSE(tp::isEnabled("Touchpad1"));
    in.touchMove(1, {120, 100});
    EXPECT_TRUE(tp::drag("Touchpad1", 50, 0)) << "the area exists, it just ignores the drag";
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0, 0}));

    // Enabling does not give the area back to finger 1, which is still down. Its next 20 pixels
    // would read 0.4 if it did.
    tp::enableAllTouches();
    EXPECT_TRUE(tp::isEnabled("Touchpad1"));
    in.touchMove(1, {140, 100});
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0, 0})) << "the finger lost the area; a new one must land";
    in.touchDown(2, {50, 50});
    frame();
    in.touchMove(2, {60, 50});
    frame();
    EXPECT_FLOAT_EQ(tp::getAxis("Touchpad1").x, 0.2f);
}

TEST_F(TouchPadTest, SwitchingAllControlsOffAndOn) {
    tp::setAllControlsActive(false);
    // The drag has zero length and returns true for a known name, as the next check confirms, so
    // this condition turns on the area being disabled.
    EXPECT_FALSE(tp::drag("Touchpad4", 0, 0) && tp::isEnabled("Touchpad4"));
    EXPECT_TRUE(tp::drag("Touchpad4", 10, 0)) << "an inactive area is still known by name";
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad4"), (Vec2{0, 0}));
    for (auto* a : pad->controls()) EXPECT_FALSE(a->gameObject().activeSelf());

    // The mission's "enable touches": activate the control objects, then enable all touches.
    ASSERT_EQ(tp::find(), pad);
    // These two go through the engine's call by operation name, the way a mission script reaches
    // the component, while the disabling below is a direct method call.
    ASSERT_TRUE(e.call(*pad, "SetControlsActive", Value(true)));
    ASSERT_TRUE(e.call(*pad, "EnableAllTouches"));
    ASSERT_TRUE(tp::drag("Touchpad4", 10, 0));
    frame();
    EXPECT_FLOAT_EQ(tp::getAxis("Touchpad4").x, 0.2f);

    pad->DisableAllTouches();
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(tp::isEnabled("Touchpad" + std::to_string(i)));
}

TEST_F(TouchPadTest, TwoFingersOnTwoAreasInOneFrame) {
    in.touchDown(1, {100, 100});  // Touchpad1
    // x 800-1000 and y 250-500 is the last column of the upper row, hence Touchpad10.
    in.touchDown(2, {900, 400});  // Touchpad10
    frame();
    in.touchMove(1, {105, 100});
    in.touchMove(2, {900, 390});
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad1"), (Vec2{0.1f, 0}));
    EXPECT_EQ(tp::getAxis("Touchpad10"), (Vec2{0, -0.2f}));
}

TEST_F(TouchPadTest, MouseDrivesTheAreasOnADesktop) {
    in.setMouseAsTouch(true);
    in.mouseMove({500, 100});  // Touchpad3
    // Pressing button 0 plays the part of a finger landing at the cursor; the 20 pixels that
    // follow give 0.4.
    in.mouseButton(0, true);
    frame();
    in.mouseMove({520, 100});
    frame();
    EXPECT_FLOAT_EQ(tp::getAxis("Touchpad3").x, 0.4f);
}

// A button drawn over the lower-left corner (x < 100, y < 100) keeps the fingers that land on it:
// they never turn the view, even when they slide out over the areas; the others drag as before.
TEST_F(TouchPadTest, FingerClaimedByAWidgetNeverDragsAnArea) {
    tp::setTouchFilter([](const input::Touch& t) { return t.position.x < 100 && t.position.y < 100; });
    in.touchDown(1, {50, 50});    // on the button, inside Touchpad1
    in.touchDown(2, {150, 150});  // beside it, inside Touchpad1 too
    frame();
    in.touchMove(1, {80, 300});  // slides off the button into Touchpad6
    frame();
    EXPECT_EQ(tp::getAxis("Touchpad6"), (Vec2{0, 0}));
    // Finger 1 landed first in the same area. Had it become the owner, this movement of finger 2
    // would leave the axis at zero.
    in.touchMove(2, {160, 150});
    frame();
    EXPECT_FLOAT_EQ(tp::getAxis("Touchpad1").x, 0.2f) << "the free finger owns the area";
}

}  // namespace
