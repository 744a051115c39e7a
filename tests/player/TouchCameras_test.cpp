// The touch camera family: the showroom's orbiting cameras and drag-to-spin control, pinches,
// touch rotation and the small spinners.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "player/CFX_Demo_RotateCamera.h"
#include "player/MyCamera.h"
#include "player/My_Cam_Hori_Movement.h"
#include "player/My_Drag.h"
#include "player/PinchMove2.h"
#include "player/PinchMove3.h"
#include "player/PinchVerticalTranslation.h"
#include "player/Rotator.h"
#include "player/TouchRotate.h"
#include "player/TouchRotation.h"
#include "player/cameraRot.h"
#include "player/cameradrag.h"
#include "player/dragcamera.h"
#include "player/facecamera.h"
#include "player/rotatearoundpl.h"
#include "support/EngineFixture.h"

using namespace eng;
using namespace game;

namespace {

constexpr float kDt = 1.f / 60.f;

// Folds the angle into -180 to 180, so that a small turn to the left of 0 reads as -4 and not as
// 356. Differences of two results are meaningful as long as the yaw does not cross 180.
float yawOf(const GameObject& go) {
    float y = go.transform().eulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// Both drag flags are static and outlive the objects of a test, so they are cleared before each
// one.
class TouchCameraTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        MyCamera::isDrag = false;
        My_Drag::isdrag = false;
    }
    void TearDown() override { Log::setEnabled(true); }
    // Compares whole rotations, so a leftover tilt fails the check even when the yaw is right.
    static void expectRotation(const GameObject& go, float yaw) {
        EXPECT_LT(Quat::angle(go.transform().rotation(), Quat::euler(0, yaw, 0)), 1e-2f) << "yaw " << yaw;
    }
    input::InputState& in = input::InputState::of(e);
};

// ---- drag-to-spin

class DragSpinTest : public TouchCameraTest {
  protected:
    // Overriding hides the base version, which has to be called for the flags to be cleared. The
    // drag area and the spin control sit on separate objects, and both react to the same finger.
    void SetUp() override {
        TouchCameraTest::SetUp();
        model = &e.createObject("weapon");
        e.createObject("dragArea").AddComponent<My_Drag>();
        spin = &e.createObject("spin").AddComponent<My_Cam_Hori_Movement>([&](My_Cam_Hori_Movement& s) {
            s.target = model;
            s.rotationSpeed = 2;
            s.lerpSpeed = 5;
        });
    }
    // One frame in which finger 1 moves by dx pixels (0: it rests).
    float frameWithMove(float dx) {
        // A resting finger sends no move event. The position is kept between calls, so each dx is
        // relative to where the finger last was.
        if (dx != 0) {
            pos.x += dx;
            in.touchMove(1, pos);
        }
        float before = yawOf(*model);
        frame();
        return yawOf(*model) - before;
    }
    GameObject* model = nullptr;
    My_Cam_Hori_Movement* spin = nullptr;
    Vec2 pos{900, 500};
};

// Two flags are at work: the area raises its own as soon as the finger drags, while the one that
// pauses the orbit waits until the finger has been held for more than three frames.
TEST_F(DragSpinTest, TapOfThreeFramesStartsNoSpinAndKeepsTheShowroomOrbiting) {
    in.touchDown(1, pos);
    EXPECT_EQ(frameWithMove(0), 0);
    EXPECT_EQ(frameWithMove(10), 0);
    EXPECT_EQ(frameWithMove(10), 0);
    EXPECT_TRUE(My_Drag::isdrag) << "the area reports the drag";
    EXPECT_FALSE(MyCamera::isDrag);
    in.touchUp(1, pos);
    EXPECT_EQ(frameWithMove(0), 0);
    EXPECT_FALSE(MyCamera::isDrag);
    EXPECT_EQ(spin->heldFrames(), 0);
}

TEST_F(DragSpinTest, DragSpinsDirectlyThenCoastsOutAfterRelease) {
    in.touchDown(1, pos);
    // Uses up the three held frames that turn nothing.
    for (int i = 0; i < 3; ++i) frameWithMove(10);
    // Fourth held frame: "Mouse X" is 10 px × 0.1, turned by rotationSpeed 2.
    EXPECT_NEAR(frameWithMove(10), 2, 1e-3f);
    EXPECT_TRUE(MyCamera::isDrag);
    // The held object follows the finger without smoothing: -20 px × 0.1 × 2 is -4 degrees in the
    // same frame.
    EXPECT_NEAR(frameWithMove(-20), -4, 1e-3f);
    EXPECT_NEAR(frameWithMove(0), 0, 1e-3f) << "a resting finger holds the object";
    // Gives the spin some speed again after the resting frame; otherwise there would be nothing to
    // coast on.
    frameWithMove(10);
    in.touchUp(1, pos);
    frame();
    EXPECT_FALSE(MyCamera::isDrag);
    // The two initialisers run from left to right, so second is the frame after first.
    float first = frameWithMove(0), second = frameWithMove(0);
    EXPECT_GT(first, 0);
    EXPECT_LT(second, first) << "the spin coasts out";
    // Five seconds, enough for the coasting to fade below the tolerance.
    frame(300);
    EXPECT_NEAR(frameWithMove(0), 0, 1e-4f);
}

TEST_F(DragSpinTest, TwoFingersStopTheSpinAndOneMoreFrameIsIgnored) {
    in.touchDown(1, pos);
    // Three ignored frames and two that spin, so there is a speed for the second finger to stop.
    for (int i = 0; i < 5; ++i) frameWithMove(10);
    in.touchDown(2, {200, 200});
    EXPECT_EQ(frameWithMove(10), 0);
    EXPECT_EQ(spin->currentSpeed(), 0);
    EXPECT_EQ(frameWithMove(10), 0);
    in.touchUp(2, {200, 200});
    EXPECT_EQ(frameWithMove(10), 0) << "the lifting finger still counts this frame";
    EXPECT_EQ(frameWithMove(10), 0) << "one frame after a two-finger gesture is ignored";
    // The turn is back at once, without another wait of three frames, because the first finger was
    // never lifted.
    EXPECT_NEAR(frameWithMove(10), 2, 1e-3f);
}

// The fixture's own control and this one watch the same finger, so equal yaws show equal
// behaviour. The coasting rate is left unset, as it plays no part while the finger is down.
TEST_F(DragSpinTest, CameradragIsTheSameControl) {
    auto& other = e.createObject("model2");
    e.createObject("spin2").AddComponent<cameradrag>([&](cameradrag& c) {
        c.target = &other;
        c.rotationSpeed = 2;
    });
    in.touchDown(1, pos);
    for (int i = 0; i < 3; ++i) frameWithMove(10);
    frameWithMove(10);
    EXPECT_NEAR(yawOf(other), yawOf(*model), 1e-3f);
    EXPECT_NEAR(yawOf(other), 2, 1e-3f);
}

// ---- orbiting showroom cameras

TEST_F(TouchCameraTest, ShowroomCameraCirclesTheTargetAndPausesWhileDragging) {
    auto& target = e.createObject("podium");
    auto& cam = e.createObject("cam");
    cam.transform().setPosition({0, 5, -10});
    auto& c = cam.AddComponent<MyCamera>([&](MyCamera& m) { m.target = &target; });
    EXPECT_EQ(MyCamera::instance.get(), &c);
    // One second at 20 degrees per second takes the angle from 180 to 160 in size; the sign
    // depends on the direction and is dropped. The radius of 10 and the height of 5 must not
    // change.
    frame(60);
    Vec3 p = cam.transform().position();
    float angle = std::atan2(p.x, p.z) * kRad2Deg;  // 180 at the start (behind the target)
    EXPECT_NEAR(std::fabs(angle), 160, 0.5f) << "20 degrees per second at speed 1";
    EXPECT_NEAR(std::hypot(p.x, p.z), 10, 1e-3f);
    EXPECT_NEAR(p.y, 5, 1e-3f);
    Vec3 toTarget = (target.transform().position() - p).normalized();
    EXPECT_GT(dot(cam.transform().forward(), toTarget), 0.9999f);
    // Set directly, as no drag control exists in this test; the camera looks at nothing but the
    // flag.
    MyCamera::isDrag = true;
    frame(30);
    EXPECT_NEAR(distance(cam.transform().position(), p), 0, 1e-3f);
}

TEST_F(TouchCameraTest, DemoCameraTurnsThirtyTimesFasterOneUnitAway) {
    auto& target = e.createObject("fx");
    auto& cam = e.createObject("cam");
    cam.transform().setPosition({0, 5, -1});
    cam.AddComponent<CFX_Demo_RotateCamera>([&](CFX_Demo_RotateCamera& m) { m.target = &target; });
    // 0.1 s × 600 is 60 degrees, which takes the angle from 180 to 120.
    frame(6);  // 0.1 s at 600 degrees per second
    Vec3 p = cam.transform().position();
    EXPECT_NEAR(std::fabs(std::atan2(p.x, p.z) * kRad2Deg), 120, 0.5f);
    EXPECT_NEAR(std::hypot(p.x, p.z), 1, 1e-3f);
    CFX_Demo_RotateCamera::isDrag = true;  // nothing in the game sets it; it is honoured anyway
    frame();
    EXPECT_NEAR(distance(cam.transform().position(), p), 0, 1e-3f);
    // This class has a flag of its own that the fixture does not clear, so it must be reset here
    // or it would stop the camera in later tests.
    CFX_Demo_RotateCamera::isDrag = false;
}

// ---- pinches and touch rotation

struct PinchCase {
    int fingers;
    bool move2, move3, rise;
};

class PinchTest : public TouchCameraTest, public ::testing::WithParamInterface<PinchCase> {};

// All three components watch the same fingers at once, so each case also proves that the others
// stay still.
TEST_P(PinchTest, EachPinchReactsToItsFingerCountOnly) {
    const PinchCase c = GetParam();
    auto& a = e.createObject("two");
    a.AddComponent<PinchMove2>([](PinchMove2& p) { p.sensitivityZ = 0.1f; });
    auto& b = e.createObject("three");
    b.AddComponent<PinchMove3>([](PinchMove3& p) { p.sensitivityZ = 0.1f; });
    auto& v = e.createObject("lift");
    v.AddComponent<PinchVerticalTranslation>();
    // Fingers spread on a line, 100 px apart; then the outer two close in by 10 px each.
    for (int i = 0; i < c.fingers; ++i) in.touchDown(i + 1, {500.f + 100.f * i, 500});
    // Gives the pinches a starting distance to compare with.
    frame();
    in.touchMove(1, {510, 500});
    // With one finger there is no partner to move. With three, the outer distance shrinks from 200
    // px to 180 px, and 20 × 0.1 gives the 2 units expected.
    if (c.fingers >= 2) in.touchMove(c.fingers, {500.f + 100.f * (c.fingers - 1) - 10, 500});
    frame();
    EXPECT_NEAR(a.transform().localPosition().z, c.move2 ? 2.f : 0.f, 1e-4f);  // closed by 20 px
    EXPECT_NEAR(b.transform().localPosition().z, c.move3 ? 2.f : 0.f, 1e-4f);
    // d × 0.5 is 10, clamped to 8; the resting frame before it (d = 0) still rose by 1.2.
    EXPECT_NEAR(v.transform().position().y, c.rise ? 1.2f + 8.f : 0.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FingerCounts, PinchTest,
                         ::testing::Values(PinchCase{1, false, false, false},
                                           PinchCase{2, true, false, false}, PinchCase{3, false, true, true},
                                           PinchCase{4, false, false, false}),
                         [](const auto& info) { return "Fingers" + std::to_string(info.param.fingers); });

TEST_F(TouchCameraTest, PinchingOutMovesBackAndTheLiftNeverSinks) {
    auto& a = e.createObject("two");
    a.AddComponent<PinchMove2>([](PinchMove2& p) { p.sensitivityX = 1; });
    auto& v = e.createObject("lift");
    v.AddComponent<PinchVerticalTranslation>();
    in.touchDown(1, {500, 500});
    in.touchDown(2, {600, 500});
    in.touchDown(3, {700, 500});
    frame();
    in.touchMove(1, {400, 500});  // the first and third spread by 100 px
    in.touchMove(3, {800, 500});
    frame();
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0) << "three fingers: not a two-finger pinch";
    // The distance grows from 200 px to 400 px, so d × 0.5 is -100 and is raised to the minimum of
    // 1.2. With the resting frame before it that makes 2.4.
    EXPECT_NEAR(v.transform().position().y, 2.4f, 1e-4f) << "at least 1.2 per frame, also pinching out";
}

// The turn comes from the finger's position and not its movement: the point (300, 400) is 500 px
// from the corner, and 500 × 0.01 adds 5 degrees on each frame it stays down.
TEST_F(TouchCameraTest, TouchRotateTurnsByTheFingersDistanceFromTheCornerAlsoWhileResting) {
    auto& go = e.createObject("model");
    go.AddComponent<TouchRotate>([](TouchRotate& t) { t.sensitivityY = 0.01f; });
    in.touchDown(1, {300, 400});  // 500 px from the lower-left corner
    frame();
    EXPECT_NEAR(go.transform().localEulerAngles().y, 5, 1e-3f);
    frame();
    EXPECT_NEAR(go.transform().localEulerAngles().y, 10, 1e-3f);
    in.touchDown(2, {10, 10});
    frame();
    EXPECT_NEAR(go.transform().localEulerAngles().y, 10, 1e-3f) << "two fingers: no turn";
}

// ---- touch rotation of a model

TEST_F(TouchCameraTest, TouchRotationAddsItsBoxAndRemovesItWhenDisabled) {
    auto& model = e.createObject("gun");
    // Stopped first, so that the restart can be seen.
    Time::setTimeScale(0);
    auto& t = model.AddComponent<TouchRotation>();
    EXPECT_EQ(Time::timeScale(), 1) << "enabling it restarts game time";
    auto* box = model.GetComponent<physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vec3{1.05f, 1.84f, 2.6f}));
    t.setEnabled(false);
    // The box is looked for after a frame has passed, not straight after the component is
    // disabled.
    frame();
    EXPECT_EQ(model.GetComponent<physics::BoxCollider>(), nullptr);
    // A model that has its own box keeps it as it is, until the component is disabled.
    auto& other = e.createObject("rifle");
    other.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {3, 1, 1}; });
    auto& t2 = other.AddComponent<TouchRotation>();
    std::vector<physics::BoxCollider*> boxes;
    // Collects every box, because GetComponent returns a single one and would not reveal that a
    // second had been added.
    other.GetComponentsInChildren(boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->size, (Vec3{3, 1, 1}));
    t2.setEnabled(false);
    frame();
    // Disabling removes the model's own box as well, not just one the component added.
    EXPECT_EQ(other.GetComponent<physics::BoxCollider>(), nullptr);
}

TEST_F(TouchCameraTest, TouchRotationSpinsIdleAndFollowsADragOverTheModel) {
    auto& model = e.createObject("gun");
    auto& t = model.AddComponent<TouchRotation>();
    in.setPicker([&](Vec2) { return &model; });  // every press lands on the model
    frame(10);
    EXPECT_NEAR(yawOf(model), 0.2f, 1e-4f) << "0.02 degrees per frame";
    in.touchDown(1, {500, 500});
    // The frame of the press still adds its idle 0.02 degrees, which brings the yaw to 0.22 before
    // the drag takes off 1 degree.
    frame();
    in.touchMove(1, {550, 500});  // "Mouse X" 5: 5 × 0.2 degrees about the world down axis
    frame();
    EXPECT_TRUE(t.IsTouchOn);
    EXPECT_NEAR(yawOf(model), 0.22f - 1.f, 1e-3f);
    frame(5);
    EXPECT_NEAR(yawOf(model), 0.22f - 1.f, 1e-3f) << "no idle spin while the finger is on it";
    in.touchUp(1, {550, 500});
    frame();
    EXPECT_FALSE(t.IsTouchOn);
    EXPECT_NEAR(yawOf(model), 0.24f - 1.f, 1e-3f) << "the idle spin resumes on release";
}

// ---- small spinners

TEST_F(TouchCameraTest, RotatorTurnsByCurveTimesSpeedPerFrameAndClearsTilt) {
    auto& go = e.createObject("r");
    go.transform().setEulerAngles({10, 0, 20});
    go.AddComponent<Rotator>([](Rotator& r) {
        r.curve = player::FloatCurve::constant(1);
        r.speed = 90;
    });
    frame();
    expectRotation(go, 90);
    frame();
    expectRotation(go, 180);
}

TEST_F(TouchCameraTest, RotatorFollowsItsCurveOverTime) {
    auto& go = e.createObject("r");
    go.AddComponent<Rotator>([](Rotator& r) {
        r.curve = player::FloatCurve::linear(0, 0, 1, 60);  // 60 × t degrees per frame at speed 1
        r.speed = 1;
    });
    frame(3);
    // The curve is sampled at 1, 2 and 3 frame times, so the first frame already turns by 1 degree
    // and the sum is 6.
    float expected = 60 * kDt * (1 + 2 + 3);
    EXPECT_NEAR(go.transform().eulerAngles().y, expected, 1e-2f);
}

TEST_F(TouchCameraTest, CirclingAndFacingHelpers) {
    auto& centre = e.createObject("player");
    auto& a = e.createObject("a");
    a.transform().setPosition({0, 0, 10});
    // The speed is left at its default, which the expected 20 degrees after one second pins down.
    a.AddComponent<cameraRot>([&](cameraRot& c) { c.target = &centre; });
    auto& b = e.createObject("b");
    b.transform().setPosition({0, 0, 10});
    b.AddComponent<rotatearoundpl>([&](rotatearoundpl& c) {
        c.target = &centre;
        c.speed = 45;
    });
    auto& sign = e.createObject("sign");
    sign.transform().setPosition({5, 0, 0});
    sign.AddComponent<facecamera>([&](facecamera& f) { f.maincamera = &centre; });
    frame(60);
    // Both objects start on the positive z axis, which is angle 0 here, so the result is directly
    // the angle travelled.
    auto angleOf = [](Vec3 p) { return std::atan2(p.x, p.z) * kRad2Deg; };
    EXPECT_NEAR(angleOf(a.transform().position()), 20, 0.05f);
    EXPECT_NEAR(angleOf(b.transform().position()), 45, 0.05f);
    // The sign stands at x = 5 and the centre at the origin, so facing it means looking along
    // negative x.
    EXPECT_GT(dot(sign.transform().forward(), Vec3{-1, 0, 0}), 0.9999f);
}

TEST_F(TouchCameraTest, DragcameraTurnsTheMainCameraByMouseX) {
    auto& cam = e.createObject("Main Camera");
    cam.tag = "MainCamera";
    // The component sits on a separate object and still turns the main camera.
    e.createObject("controls").AddComponent<dragcamera>();
    in.mouseMove({100, 100});
    // Takes in the first mouse position. The yaw is read after it, so a jump from that first move
    // cannot distort the difference.
    frame();
    float start = yawOf(cam);
    in.mouseMove({120, 100});  // 20 px × 0.1 × speed 3.5
    frame();
    EXPECT_NEAR(yawOf(cam) - start, 7, 1e-3f);
    frame();
    EXPECT_NEAR(yawOf(cam) - start, 7, 1e-3f) << "no movement, no turn";
}

}  // namespace
