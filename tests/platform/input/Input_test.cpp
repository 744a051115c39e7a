/*
 * Feeds raw touch, mouse, key and virtual-control events into an engine's InputState, steps
 * frames, and checks what game code then reads through the static Input calls. Events wait until
 * the next frame, which merges moves and turns presses and releases into states that last one
 * frame. A test therefore feeds first, steps second and reads last. The later tests follow the
 * same events into drag handlers, which are chosen by screen area, by order and finally by a
 * picker.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

using namespace eng;
using namespace eng::input;

namespace {

// The frame length the axis ramps are checked against. At 3 per second, one frame moves an axis by
// 3 / 60 = 0.05.
constexpr float kDt = 1.f / 60.f;

class InputTest : public testsupport::EngineFixture {
  protected:
    // Events go in through this reference to the state of the fixture's engine, and results are
    // read back through the static Input functions.
    InputState& in = InputState::of(e);
};

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    // Each row is one frame: its events are fed, one frame is stepped, then the touch is compared.
    // The rows build on each other, since the same finger 7 lives through all of them.
    struct Step {
        std::function<void(InputState&)> feed;
        int count;
        TouchPhase phase;
        Vec2 position, delta;
    };
    const std::vector<Step> steps = {
        {[](InputState& s) {
             s.touchDown(7, {100, 200});
         },
         1,
         TouchPhase::Began,
         {100, 200},
         {0, 0}},
        {[](InputState&) {}, 1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {[](InputState& s) {
             // Two moves within a frame come out as one: the last position wins and the delta
             // spans both, from (100, 200) to (130, 190), which is (30, -10).
             s.touchMove(7, {110, 195});
             s.touchMove(7, {130, 190});
         },
         1,
         TouchPhase::Moved,
         {130, 190},
         {30, -10}},
        {[](InputState&) {}, 1, TouchPhase::Stationary, {130, 190}, {0, 0}},
        {[](InputState& s) {
             // The release brings a position of its own, so the ended touch still has a delta: 135
             // - 130 = 5.
             s.touchUp(7, {135, 190});
         },
         1,
         TouchPhase::Ended,
         {135, 190},
         {5, 0}},
        {[](InputState&) {}, 0, TouchPhase::Began, {}, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].feed(in);
        frame();
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_EQ(Input::touchCount(), steps[i].count);
        // With no touch left there is nothing to index, so the phase and vectors of the last row
        // are never compared.
        if (!steps[i].count) continue;
        const Touch& t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, steps[i].phase);
        EXPECT_EQ(t.position, steps[i].position);
        EXPECT_EQ(t.deltaPosition, steps[i].delta);
    }
}

TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameIsSeenAsBeganThenEnded) {
    in.touchDown(1, {10, 10});
    // Both events arrive before the frame, yet the release is held back one frame, so code that
    // polls once a frame sees both the press and the release.
    in.touchUp(1, {10, 10});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CanceledTouchLeavesTheListAndReleasesThePointer) {
    in.touchDown(1, {10, 10});
    frame();
    in.touchCancel(1);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // For the pointer a cancelled touch counts as a release, so a button held by that finger does
    // not stay down.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PointerFollowsTheFirstFingerOnly) {
    in.touchDown(1, {100, 100});
    frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100}));

    in.touchDown(2, {500, 500});
    // The second finger moves 100 px, but neither the pointer position nor the mouse axis may
    // react to it.
    in.touchMove(2, {600, 500});
    frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger presses nothing";
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100}));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);

    in.touchMove(1, {120, 90});
    frame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{120, 90}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.f);  // 20 px × 0.1
    // The finger went from y 100 to y 90, so the axis reads -10 × 0.1 = -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.f);
    EXPECT_TRUE(Input::GetMouseButton(0));

    in.touchUp(1, {120, 90});
    frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frame();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the remaining finger does not take over";
    // Finger 2 is now the only one down, yet its move must leave the pointer at (120, 90), where
    // finger 1 lifted.
    in.touchMove(2, {700, 500});
    frame();
    EXPECT_EQ(Input::mousePosition(), (Vec2{120, 90}));
    in.touchUp(2, {700, 500});
    // The first frame shows finger 2 as ended and the second clears it from the list, so finger 3
    // arrives with no other finger down.
    frame(2);
    in.touchDown(3, {50, 60});
    frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a new first finger presses again";
    EXPECT_EQ(Input::mousePosition(), (Vec2{50, 60}));
}

TEST_F(InputTest, QuickSecondTapCountsTwo) {
    in.touchDown(1, {100, 100});
    frame();
    in.touchUp(1, {100, 100});
    // Three frames are about 0.05 s, and the next tap lands 10 px away. Both are close enough for
    // it to count as the second tap.
    frame(3);
    in.touchDown(2, {110, 100});
    frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    in.touchUp(2, {110, 100});
    frame(40);  // well past the tap interval
    in.touchDown(3, {110, 100});
    frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, KeyAxisRawJumpsWhileSmoothedRampsWithSensitivityAndGravity) {
    in.key("d", true);
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3 * kDt, 1e-5);  // sensitivity 3 per second
    // With the frame before, this makes 20 frames of 0.05 each, which brings the axis exactly to
    // 1.
    frame(19);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    frame(10);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f) << "never past 1";

    in.key("d", false);
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
    // One frame after the release the axis has fallen from 1 to 0.95, while the raw value is
    // already 0.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1 - 3 * kDt, 1e-5);  // gravity 3 per second

    in.key("left", true);  // the opposite direction snaps through 0
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
    // The axis stood at 0.95. It is first set to 0 and then takes one step of 0.05 the other way,
    // giving -0.05; without the snap it would still be positive here.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3 * kDt, 1e-5);

    in.key("d", true);  // both directions cancel
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
}

TEST_F(InputTest, ButtonDownAndUpOnlyOnTheirFrame) {
    struct Case {
        std::string button, key;
    };
    // The cases share one input state, so each one releases its key and steps until the up state
    // is gone before the next begins.
    for (const Case& c : {Case{"Jump", "space"}, Case{"Crouch", "c"}, Case{"Fire1", "left ctrl"},
                          Case{"Fire2", "left alt"}}) {
        SCOPED_TRACE(c.button);
        in.key(c.key, true);
        frame();
        EXPECT_TRUE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButton(c.button));
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        frame();
        // The key is still held: the down state lasts one frame, while GetButton stays true until
        // the release.
        EXPECT_FALSE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButton(c.button));
        in.key(c.key, false);
        frame();
        EXPECT_TRUE(Input::GetButtonUp(c.button));
        EXPECT_FALSE(Input::GetButton(c.button));
        frame();
        EXPECT_FALSE(Input::GetButtonUp(c.button));
    }
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveADownFrameThenAnUpFrame) {
    in.key("Space", true);  // key names are case-insensitive
    in.key("space", false);
    frame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // The release was fed in the same frame but is put off to the next, so no frame reports both
    // down and up.
    EXPECT_FALSE(Input::GetKeyUp("space"));
    frame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(InputTest, MouseButtonsWheelAndMouseAxes) {
    // This first move gets a frame to itself to fix the starting point. The next one is then
    // measured from (10, 10) and gives (30, -10), which reads as 3 and -1 on the axes.
    in.mouseMove({10, 10});
    frame();
    in.mouseMove({40, 0});
    in.mouseButton(0, true);
    in.mouseWheel(2);
    frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << "mouse 0 is a key of Fire1";
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.f);
    // Wheel steps are scaled by 0.1 as well, so 2 steps read as 0.2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f) << "no movement, no axis";
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);
    in.mouseButton(0, false);
    frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, VirtualControlsStandInForKeys) {
    in.virtualButton("Jump", true);
    in.setVirtualAxis("Vertical", 0.4f);
    frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // A virtual axis is passed on without smoothing: the full 0.4 shows in the first frame, where
    // a key would have reached 0.05.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.4f);
    in.virtualButton("Jump", false);
    // An empty value takes the override away, so the axis falls back to its keys, none of which is
    // held.
    in.setVirtualAxis("Vertical", std::nullopt);
    frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
}

TEST_F(InputTest, UnknownNamesReadAsZeroAndAreReportedOnce) {
    Log::setConsole(false);
    std::vector<std::string> lines;
    // The sink collects log lines as text, and the console is muted while the unknown names are
    // read.
    int id = Log::addSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    frame();
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.f);
    EXPECT_EQ(Input::GetAxisRaw("Sideways"), 0.f);
    EXPECT_FALSE(Input::GetButton("Dance"));
    Log::removeSink(id);
    Log::setConsole(true);
    // Three reads give two lines: "Sideways" is asked for through two functions but reported once,
    // and "Dance" once.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Sideways"), std::string::npos);
    EXPECT_NE(lines[1].find("Dance"), std::string::npos);
}

TEST_F(InputTest, MouseAsTouchMakesATouchButDoesNotDoubleThePointer) {
    in.setMouseAsTouch(true);
    in.mouseMove({200, 300});
    in.mouseButton(0, true);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{200, 300}));
    in.mouseMove({230, 300});
    frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, 0}));
    // The mouse moved 30 px, which gives 3. If the touch made from it drove the pointer as well,
    // the movement would count twice and read 6.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
    in.mouseButton(0, false);
    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// ---------------------------------------------------------------- drags

struct DragLog : Component, IDragHandler {
    std::vector<std::string> events;
    Vec2 total{};
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const PointerEventData& d) override {
        events.push_back("drag");
        total = total + d.delta;
    }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<DragLog>();

TEST_F(InputTest, DragOnAreaBeginsMovesAndEnds) {
    auto& a = e.createObject("panel").AddComponent<DragLog>();
    // The area is given as a function that returns the rectangle, not as a fixed rectangle; it may
    // also return nothing, as the hidden area of a later test does.
    in.addDragArea(a, [] { return Rect{0, 0, 100, 100}; });
    in.touchDown(4, {50, 50});
    frame();
    EXPECT_TRUE(a.events.empty()) << "a press alone is no drag";
    in.touchMove(4, {60, 50});
    in.touchMove(4, {70, 45});
    frame();
    EXPECT_EQ(a.events, (std::vector<std::string>{"begin", "drag"})) << "moves of one frame come as one";
    // The pointer is now far outside the 100 × 100 area. The area decides who gets the press, and
    // from then on the drag belongs to that handler.
    in.touchMove(4, {300, 45});  // leaving the area keeps the drag
    frame();
    // The finger lifts where it last was, so the release adds "end" without another "drag" before
    // it.
    in.touchUp(4, {300, 45});
    frame();
    EXPECT_EQ(a.events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The first drag carries all the movement since the press, (20, -5), and the second adds (230,
    // 0), together (250, -5).
    EXPECT_EQ(a.total, (Vec2{250, -5}));
}

TEST_F(InputTest, TapWithoutMovementStartsNoDrag) {
    auto& a = e.createObject("panel").AddComponent<DragLog>();
    in.addDragArea(a, [] { return Rect{0, 0, 100, 100}; });
    // The mouse drives drags too, without the mouse-as-touch setting. Here it presses and releases
    // on one spot, so not even "begin" is called.
    in.mouseMove({20, 20});
    in.mouseButton(0, true);
    frame();
    in.mouseButton(0, false);
    frame();
    EXPECT_TRUE(a.events.empty());
}

TEST_F(InputTest, TopmostAreaTakesThePressBeforeThePickedObject) {
    auto& low = e.createObject("low").AddComponent<DragLog>();
    auto& high = e.createObject("high").AddComponent<DragLog>();
    auto& hidden = e.createObject("hidden").AddComponent<DragLog>();
    auto& world = e.createObject("crate").AddComponent<DragLog>();
    // The last argument is the area's order, and the higher one wins where areas overlap. This one
    // is added before the larger area under it, with order 5 against 0.
    in.addDragArea(
        high,
        [] {
            return Rect{0, 0, 50, 50};
        },
        5);
    in.addDragArea(
        low,
        [] {
            return Rect{0, 0, 200, 200};
        },
        0);
    // It has the highest order of all but returns no rectangle, so it can never take a press.
    in.addDragArea(
        hidden, [] { return std::optional<Rect>{}; }, 9);
    // The picker offers the crate for every point, so the crate would win each case if it were
    // asked before the areas.
    in.setPicker([&](Vec2) { return &world.gameObject(); });

    struct Case {
        Vec2 at;
        DragLog* expect;
    };
    // (10, 10) lies in both visible areas and goes to the higher; (150, 150) lies in the larger
    // one alone; (900, 900) lies in neither and falls through to the picker.
    for (const Case& c : {Case{{10, 10}, &high}, Case{{150, 150}, &low}, Case{{900, 900}, &world}}) {
        // The handlers are shared by the cases, so their logs are emptied before each one.
        for (auto* d : {&low, &high, &hidden, &world}) d->events.clear();
        in.mouseMove(c.at);
        in.mouseButton(0, true);
        frame();
        in.mouseMove(c.at + Vec2{5, 0});
        frame();
        in.mouseButton(0, false);
        frame();
        for (auto* d : {&low, &high, &hidden, &world}) {
            SCOPED_TRACE(d->gameObject().name);
            // Checks both sides at once: the expected handler has events and the other three have
            // none.
            EXPECT_EQ(d->events.empty(), d != c.expect);
        }
    }
}

TEST_F(InputTest, DisabledHandlerIsNotPickedAndThresholdHoldsSmallMoves) {
    auto& off = e.createObject("off").AddComponent<DragLog>();
    auto& on = e.createObject("on").AddComponent<DragLog>();
    in.addDragArea(
        off,
        [] {
            return Rect{0, 0, 100, 100};
        },
        1);
    in.addDragArea(
        on,
        [] {
            return Rect{0, 0, 100, 100};
        },
        0);
    // Both areas cover the same rectangle and this one is on top, so the press can reach the lower
    // one only if disabled handlers are passed over.
    off.setEnabled(false);
    in.setDragThreshold(10);
    in.touchDown(1, {50, 50});
    frame();
    in.touchMove(1, {55, 50});
    frame();
    EXPECT_TRUE(on.events.empty()) << "5 px is under the threshold";
    // The distance is measured from the press, not from the last frame: 62 - 50 = 12 px is over
    // the threshold of 10, though this step alone is 7 px.
    in.touchMove(1, {62, 50});
    frame();
    EXPECT_EQ(on.events, (std::vector<std::string>{"begin", "drag"}));
    EXPECT_TRUE(off.events.empty());
}

TEST_F(InputTest, DestroyedHandlerMidDragIsSkipped) {
    auto& go = e.createObject("panel");
    auto& a = go.AddComponent<DragLog>();
    in.addDragArea(a, [] { return Rect{0, 0, 100, 100}; });
    in.touchDown(1, {50, 50});
    frame();
    in.touchMove(1, {60, 50});
    frame();
    // The drag is under way and the finger still down when its handler goes. From here on the
    // reference to the component must not be used, so the test checks no events and passes by
    // reaching its end.
    e.destroy(go);
    frame();
    in.touchMove(1, {70, 50});
    in.touchUp(1, {70, 50});
    frame(2);  // must not touch the freed component
    SUCCEED();
}

}  // namespace
