// The window's controls without a window: touches, keys and the wheel fed to the input as the
// window's events would, reaching the buttons, the slider and the touch areas of a small screen.
#include "cli/WindowControls.h"

#include <gtest/gtest.h>

#include "content/UiBuild.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/touchpad/TouchPad.h"
#include "support/EngineFixture.h"

using namespace eng;
namespace gui = game::ui;

namespace {

// Stands at the far end of the input path as a recorder. Input goes into the engine's input state,
// a frame runs, the buttons and slider call these operations by name, and the tests read the
// counts. The counts only grow unless a test resets them, so a check compares either with a fresh
// fixture's zero or with a value taken beforehand.
struct Clicks : Component {
    static constexpr std::string_view kTypeName = "Clicks";
    int pause = 0, fire = 0, zoomIn = 0, zoomOut = 0;
    float slider = 0;
    void Pause() { ++pause; }
    void Fire() { ++fire; }
    void ZoomIn() { ++zoomIn; }
    void ZoomOut() { ++zoomOut; }
    void Slide(float v) { slider = v; }
    // The strings registered here are the ones SetUp passes when it wires the controls, so
    // renaming an operation means changing both places.
    static void reflect(TypeBuilder<Clicks>& b) {
        b.op("Pause", &Clicks::Pause).op("Fire", &Clicks::Fire).op("ZoomIn", &Clicks::ZoomIn);
        b.op("ZoomOut", &Clicks::ZoomOut).op("Slide", &Clicks::Slide);
    }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<Clicks>();

// The reference screen (1280 x 720) with the aim grid under a canvas holding the pause, fire and
// zoom buttons and a slider, and a cover that can be laid over the fire button.
class WindowControlsTest : public testsupport::EngineFixture {
  protected:
    // The screen and the input get the same size, so that the pixel positions fed in by the tests
    // line up with the layout. The closing frame runs the finished scene once before a test sends
    // input.
    void SetUp() override {
        render::Screen::setSize(1280, 720);
        in.setScreenSize({1280, 720});
        in.setMouseAsTouch(true);
        auto& target = e.createObject("Target");
        clicks = &target.AddComponent<Clicks>();
        touchpad::create(e, "TouchPad", touchpad::gridLayout());
        auto& c = gui::canvas(e, "Hud", 10);
        auto wire = [&](const char* name, gui::Place p, const char* op) {
            gui::onClick(gui::button(c, name, p, "button"), target, "Clicks", op);
        };
        // Places are centre offsets from the middle of the screen, with y upwards: -540 + 640 =
        // 100 and 300 + 360 = 660 give the centre, and half of 100 to each side gives the ranges
        // noted here.
        wire("SceneEventButton", gui::at(-540, 300, 100, 100), "Pause");  // x 50..150, y 610..710
        wire("FireButton", gui::at(500, -250, 100, 100), "Fire");         // x 1090..1190, y 60..160
        wire("ZoomInButton", gui::at(300, -250, 100, 100), "ZoomIn");
        wire("ZoomOutButton", gui::at(300, -100, 100, 100), "ZoomOut");
        auto& s = gui::slider(c, "ZoomSlider", gui::at(-440, 0, 200, 40));  // x 100..300, y 340..380
        gui::onChange(s, target, "Clicks", "Slide");
        // Added after the buttons on the same canvas and 10 pixels wider than the fire button on
        // every side, so no edge of the button stays reachable while it is active.
        cover = &gui::image(c, "Cover", gui::at(500, -250, 120, 120), "", gui::color::dark).gameObject();
        cover->SetActive(false);
        controls = std::make_unique<sniper::WindowControls>(e);
        frame();
    }
    // The left button down at `from`, moved to each of `path` a frame apart, and up.
    void mouseDrag(Vec2 from, std::initializer_list<Vec2> path) {
        // With an empty path this is a plain click: down for one frame, then up at the same point.
        in.mouseMove(from);
        in.mouseButton(0, true);
        frame();
        for (Vec2 p : path) {
            in.mouseMove(p);
            frame();
        }
        in.mouseButton(0, false);
        frame();
    }
    // Press and release get a frame each, so one frame runs with the key held.
    void key(const char* name) {
        in.key(name, true);
        frame();
        in.key(name, false);
        frame();
    }
    // Bound while the fixture is being constructed, before SetUp runs, so the base fixture's
    // engine must already exist by then.
    input::InputState& in = input::InputState::of(e);
    Clicks* clicks = nullptr;
    GameObject* cover = nullptr;
    std::unique_ptr<sniper::WindowControls> controls;
};

TEST_F(WindowControlsTest, ButtonClicksWhenTheFingerLiftsOverIt) {
    struct Case {
        const char* what;
        Vec2 down;
        std::vector<Vec2> moves;
        int fires;
    };
    // The fire button spans x 1090..1190 and y 60..160: (1150, 120) is still on it, x 800 is off
    // it, and (940, 110) is the centre of the zoom-in button.
    const Case cases[] = {
        {"a click", {1140, 110}, {}, 1},
        {"a wobble that stays on it", {1140, 110}, {{1150, 120}}, 1},
        {"slid off before lifting", {1140, 110}, {{800, 110}}, 0},
        {"came down beside it and slid on", {800, 110}, {{1140, 110}}, 0},
        {"slid onto another button", {1140, 110}, {{940, 110}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so the count left by the previous case has to be cleared.
        clicks->fire = 0;
        in.mouseMove(c.down);
        in.mouseButton(0, true);
        frame();
        EXPECT_EQ(clicks->fire, 0) << "nothing happens on the way down";
        for (Vec2 p : c.moves) {
            in.mouseMove(p);
            frame();
        }
        in.mouseButton(0, false);
        frame();
        EXPECT_EQ(clicks->fire, c.fires);
        EXPECT_EQ(clicks->zoomIn, 0) << "a button the finger did not come down on stays unclicked";
    }
}

TEST_F(WindowControlsTest, FingerOnAButtonDoesNotTurnTheView) {
    in.touchDown(3, {1140, 110});
    frame();
    in.touchMove(3, {1100, 100});
    frame();
    // The finger has moved 40 pixels left but is still on the button, whose left edge is x 1090,
    // so the later lift counts as a click.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(touchpad::getAxis("Touchpad" + std::to_string(i)), (Vec2{0, 0})) << i;
    in.touchUp(3, {1100, 100});
    frame();
    EXPECT_EQ(clicks->fire, 1) << "a real finger clicks like the mouse";
    // The same drag on open ground is the aim's.
    in.touchDown(4, {640, 200});
    frame();
    in.touchMove(4, {600, 190});
    frame();
    // The move is (-40, -10) pixels and the expected axis is 0.02 per pixel, giving (-0.8, -0.2).
    EXPECT_EQ(touchpad::getAxis("Touchpad3"), (Vec2{-0.8f, -0.2f}));
}

TEST_F(WindowControlsTest, SliderFollowsTheDragBeyondItsEnds) {
    in.mouseMove({150, 360});
    in.mouseButton(0, true);
    frame();
    // The slider starts at x 100 and is 200 wide: (150 - 100) / 200 = 0.25.
    EXPECT_FLOAT_EQ(clicks->slider, 0.25f) << "the press sets the value where it lands";
    in.mouseMove({250, 500});
    frame();
    // y 500 is far outside the slider's 340..380, yet x 250 still gives 150 / 200 = 0.75.
    EXPECT_FLOAT_EQ(clicks->slider, 0.75f) << "only the position along it counts";
    in.mouseMove({400, 360});
    frame();
    // x 400 would work out at 1.5, so the value is held at the end of the range.
    EXPECT_FLOAT_EQ(clicks->slider, 1.f);
    in.mouseButton(0, false);
    frame();
    EXPECT_EQ(touchpad::getAxis("Touchpad2"), (Vec2{0, 0}));
}

TEST_F(WindowControlsTest, KeysPressTheControlsTheyStandFor) {
    struct Case {
        const char* key;
        int Clicks::*counter;
    };
    const Case cases[] = {
        {"escape", &Clicks::pause}, {"space", &Clicks::fire},      {"e", &Clicks::zoomIn},
        {"=", &Clicks::zoomIn},     {"keypad +", &Clicks::zoomIn}, {"q", &Clicks::zoomOut},
        {"-", &Clicks::zoomOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int before = clicks->*c.counter;
        key(c.key);
        EXPECT_EQ(clicks->*c.counter, before + 1);
    }
    // One pause, one fire, three zoom-ins and two zoom-outs make seven. A key that also set off a
    // second control would pass its own check above but raise this sum.
    EXPECT_EQ(clicks->pause + clicks->fire + clicks->zoomIn + clicks->zoomOut, 7) << "each key one control";
}

TEST_F(WindowControlsTest, KeyDoesNothingWhileItsControlIsCoveredOrHidden) {
    cover->SetActive(true);
    key("space");
    mouseDrag({1140, 110}, {});
    EXPECT_EQ(clicks->fire, 0) << "neither the key nor a click gets through the cover";
    cover->SetActive(false);
    // The cover is off again by now, so the hidden button alone has to stop the key.
    e.find("FireButton")->SetActive(false);
    key("space");
    EXPECT_EQ(clicks->fire, 0);
}

TEST_F(WindowControlsTest, WheelStepsTheZoomOneNotchAtATime) {
    in.mouseWheel(0.5f);
    frame();
    EXPECT_EQ(clicks->zoomIn, 0) << "half a notch waits for the other half";
    in.mouseWheel(0.5f);
    frame();
    EXPECT_EQ(clicks->zoomIn, 1);
    // The two halves were used up by the zoom-in, so all three notches count the other way, and
    // all within one frame.
    in.mouseWheel(-3.f);
    frame();
    EXPECT_EQ(clicks->zoomOut, 3);
}

TEST_F(WindowControlsTest, LosingFocusPausesThroughThePauseButtonOnce) {
    controls->pauseMission();
    EXPECT_EQ(clicks->pause, 0) << "at the next frame, not in the middle of the events";
    // Several frames run to show that one request gives one click and is not repeated.
    frame(3);
    EXPECT_EQ(clicks->pause, 1);
    e.find("SceneEventButton")->SetActive(false);  // paused already, or no mission running
    controls->pauseMission();
    frame();
    EXPECT_EQ(clicks->pause, 1);
}

}  // namespace
