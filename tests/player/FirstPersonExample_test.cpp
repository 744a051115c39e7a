/*
 * Drives the first-person aim component through simulated drags and reads back its yaw, pitch,
 * sway flags and the transforms it writes. Each drag runs one frame, in which the component looks
 * up the limits for the stored mode and level, adds the drag to its angles, clamps them and turns
 * the camera. The limit tests change the stored level between frames to see when new limits take
 * hold. The last tests call firing, walking and jumping directly, since no input is wired to them
 * here.
 */
#include "player/FirstPersonExample.h"

#include "AimFixture.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/ParamNames.h"

using namespace eng;
using aimtest::AimFixture;

namespace {

// Euler angles are read back in the range 0 to 360, so a tilt of -6 arrives as 354 and is folded
// back here.
float signedAngle(float a) {
    return a > 180 ? a - 360 : a;
}

class FirstPersonExampleTest : public AimFixture {
  protected:
    // Drags far to the left and to the right and returns the yaw reached each way.
    std::pair<float, float> yawRange() {
        // 100000 px is 24000 degrees at sensitivity 1, far beyond the widest limits, so each drag
        // ends exactly on a limit. The yaw is left at the upper one.
        drag(-100000, 0);
        float lo = aim->yaw();
        drag(100000, 0);
        return {lo, aim->yaw()};
    }
};

TEST_F(FirstPersonExampleTest, DragTurnsTheCameraByPointTwoFourDegreesPerPixel) {
    setLevel(1, 9);  // [-70, 80]
    drag(50, 25);
    EXPECT_NEAR(aim->yaw(), 50 * kDegPerPx, 1e-4f);
    EXPECT_NEAR(aim->pitch(), 25 * kDegPerPx, 1e-4f);
    Vec3 e = camera->transform().localEulerAngles();
    // Pitch counts upward as positive while the camera's x angle counts downward, so a pitch of 25
    // × 0.24 = 6 shows up as -6.
    EXPECT_NEAR(signedAngle(e.x), -6, 1e-3f) << "dragging up tilts the camera up";
    EXPECT_NEAR(e.y, 12, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    frame(5);
    EXPECT_NEAR(aim->yaw(), 12, 1e-4f) << "no finger: the view stays";
    // Sensitivity scales new drags and leaves the yaw already reached alone: 12 + 50 × 0.24 × 0.3
    // = 15.6.
    game::player::setTouchSensitivityValue(0.3f);
    drag(50, 0);
    EXPECT_NEAR(aim->yaw(), 12 + 50 * kDegPerPx * 0.3f, 1e-3f);
}

// The component keeps yaw and pitch itself and writes the camera's rotation on frames without a
// finger too, so a rotation set from outside lasts until the next frame.
TEST_F(FirstPersonExampleTest, AViewTurnedBySomethingElseIsPutBackByTheNextFrame) {
    setLevel(1, 9);
    drag(50, 25);
    frame(2);
    const Quat looked = camera->transform().localRotation();
    camera->transform().setLocalEulerAngles({0, 90, 0});
    frame();
    EXPECT_LT(Quat::angle(camera->transform().localRotation(), looked), 1e-3f);
}

// The pitch range does not depend on the mode; mode 0, which has no yaw table, is included to show
// that. A pitch of 30 reads as 330 on the camera's x axis, and -50 reads as 50.
TEST_F(FirstPersonExampleTest, PitchStaysWithinThirtyUpAndFiftyDownInEveryMode) {
    for (int mode : {0, 1, 2, 3}) {
        setLevel(mode, 0);
        drag(0, 100000);
        EXPECT_FLOAT_EQ(aim->pitch(), 30) << "mode " << mode;
        EXPECT_NEAR(camera->transform().localEulerAngles().x, 330, 1e-3f);
        drag(0, -100000);
        EXPECT_FLOAT_EQ(aim->pitch(), -50);
        EXPECT_NEAR(camera->transform().localEulerAngles().x, 50, 1e-3f);
    }
}

// The stream operator lets a failing case print its mode and level in words instead of raw bytes.
struct LimitCase {
    int mode, level;
    float lo, hi;
    friend std::ostream& operator<<(std::ostream& o, const LimitCase& c) {
        return o << "mode " << c.mode << " level " << c.level;
    }
};

class YawLimitTest : public FirstPersonExampleTest, public ::testing::WithParamInterface<LimitCase> {};

// Yaw is kept as a plain number and is not wrapped at half a turn. The case with a minimum of -250
// depends on this: folded into -180 to 180 it would become 110 and lie above its own maximum of
// 60.
TEST_P(YawLimitTest, YawStopsAtTheLevelsLimits) {
    const LimitCase c = GetParam();
    setLevel(c.mode, c.level);
    auto [lo, hi] = yawRange();
    EXPECT_FLOAT_EQ(lo, c.lo);
    EXPECT_FLOAT_EQ(hi, c.hi);
    EXPECT_FLOAT_EQ(aim->minimumYaw(), c.lo);
    EXPECT_FLOAT_EQ(aim->maximumYaw(), c.hi);
}

INSTANTIATE_TEST_SUITE_P(Levels, YawLimitTest,
                         ::testing::Values(LimitCase{1, 23, -250, 60},  // more than half a turn to the left
                                           LimitCase{1, 11, 0, 80},     // never left of the parent's forward
                                           LimitCase{1, 0, -35, 35}, LimitCase{2, 0, -35, 25},
                                           LimitCase{3, 0, -35, 25}, LimitCase{3, 13, -10, 80},
                                           LimitCase{2, 13, -30, 20}, LimitCase{2, 39, -25, 20},
                                           LimitCase{1, 29, -70, 70}, LimitCase{3, 26, -15, 75},
                                           // No row: the limits of mission start (0 and 0) hold the yaw.
                                           LimitCase{1, 30, 0, 0}, LimitCase{2, 40, 0, 0},
                                           LimitCase{1, -1, 0, 0}, LimitCase{0, 5, 0, 0},
                                           LimitCase{4, 5, 0, 0}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the minus
                             // sign of level -1 cannot go into one as it stands.
                             return "Mode" + testsupport::numberName(info.param.mode) + "Level" +
                                    testsupport::numberName(info.param.level);
                         });

// With no level stored, both modes fall back to the first row of their table, and the second half
// shows that a mode change alone is enough to switch tables.
TEST_F(FirstPersonExampleTest, FreshInstallReadsLevelZero) {
    store->setInt("battlemode", 1);  // no indirection key stored yet
    EXPECT_EQ(yawRange(), (std::pair<float, float>{-35, 35}));
    store->setInt("battlemode", 2);
    EXPECT_EQ(yawRange(), (std::pair<float, float>{-35, 25}));
}

TEST_F(FirstPersonExampleTest, LevelWithoutARowKeepsTheLastLimitsApplied) {
    setLevel(1, 5);  // [-30, 50]
    // The frame run here makes the component take over the limits of level 5. Without it the
    // switch to level 30 would find the starting limits of 0 and 0 still in force.
    drag(1000, 0);
    setLevel(1, 30);
    EXPECT_EQ(yawRange(), (std::pair<float, float>{-30, 50}));
    setLevel(0, 7);  // an unknown mode keeps them too
    EXPECT_EQ(yawRange(), (std::pair<float, float>{-30, 50}));
    setLevel(2, 40);
    EXPECT_EQ(yawRange(), (std::pair<float, float>{-30, 50}));
    setLevel(2, 39);
    EXPECT_EQ(yawRange(), (std::pair<float, float>{-25, 20}));
}

// Clamping does not wait for input: the stored yaw of 50 is cut to 20 by a frame without a drag,
// and the camera follows in that same frame.
TEST_F(FirstPersonExampleTest, NewLimitsReclampTheYawOnTheNextFrameWithoutAFinger) {
    setLevel(1, 5);  // [-30, 50]
    drag(100000, 0);
    ASSERT_FLOAT_EQ(aim->yaw(), 50);
    setLevel(1, 4);  // [-30, 20]
    frame();
    EXPECT_FLOAT_EQ(aim->yaw(), 20);
    EXPECT_NEAR(camera->transform().localEulerAngles().y, 20, 1e-3f);
}

// The clamped angle is what gets stored. If the raw sum were kept, the 10 px back would vanish in
// thousands of surplus degrees; instead the yaw goes from 35 to 32.6 and the pitch from 30 to
// 27.6.
TEST_F(FirstPersonExampleTest, DraggingBackFromALimitMovesAwayAtOnce) {
    setLevel(1, 0);  // [-35, 35]
    drag(100000, 0);
    drag(100000, 0);
    drag(-10, 0);
    EXPECT_NEAR(aim->yaw(), 35 - 10 * kDegPerPx, 1e-4f) << "no overshoot is accumulated";
    drag(0, 100000);
    drag(0, -10);
    EXPECT_NEAR(aim->pitch(), 30 - 10 * kDegPerPx, 1e-4f);
}

TEST_F(FirstPersonExampleTest, TwoAreasDraggedInOneFrameAddUp) {
    setLevel(1, 9);
    // Both drags are queued before the single frame, so their sum of 25 px gives 6 degrees of yaw
    // in one step.
    touchpad::drag("Touchpad1", 10, 0);
    touchpad::drag("Touchpad10", 15, -5);
    frame();
    EXPECT_NEAR(aim->yaw(), 25 * kDegPerPx, 1e-4f);
    EXPECT_NEAR(aim->pitch(), -5 * kDegPerPx, 1e-4f);
}

TEST_F(FirstPersonExampleTest, RealFingersOnTheTouchAreasTurnTheView) {
    setLevel(1, 9);
    auto& in = input::InputState::of(e);
    in.touchDown(1, {100, 100});  // Touchpad1
    in.touchDown(2, {900, 400});  // Touchpad10
    // This frame records where the fingers landed; the moves after it, 20 px and 30 px, are
    // measured from there.
    frame();
    in.touchMove(1, {120, 100});
    in.touchMove(2, {930, 400});
    frame();
    EXPECT_NEAR(aim->yaw(), 50 * kDegPerPx, 1e-4f);
}

TEST_F(FirstPersonExampleTest, OneSwayPerChangeOfDragDirection) {
    setLevel(1, 9);
    drag(10, 0);
    EXPECT_TRUE(aim->swayRight());
    EXPECT_EQ(tween::activeCount(), 1u);
    // Thirty frames are half a second, long enough for the first sway to run out, so a count of 0
    // also proves that the repeated drags started no other.
    for (int i = 0; i < 30; ++i) drag(10, 0);  // a long drag one way: still the one sway, now over
    EXPECT_EQ(tween::activeCount(), 0u);
    drag(-10, 0);
    drag(10, 0);
    drag(-10, 0);
    EXPECT_EQ(tween::activeCount(), 3u) << "three changes of direction, three sways";
    EXPECT_TRUE(aim->swayLeft());
    EXPECT_FALSE(aim->swayRight());
    // Lets all three sways end, so that a new one would show up in the count below.
    frame(20);
    drag(-10, 0);
    EXPECT_EQ(tween::activeCount(), 0u) << "same direction as the last sway";
}

// An area's axis is 2/100 of the pixels dragged. The comparison with 0.025 is strict: 1.25 px
// lands exactly on it and starts nothing, while 1.3 px does.
TEST_F(FirstPersonExampleTest, SwayStartsOnlyBeyondTheThreshold) {
    setLevel(1, 9);
    drag(1.25f, 0);  // axis exactly 0.025
    EXPECT_FALSE(aim->swayRight());
    drag(-1.25f, 0);
    EXPECT_FALSE(aim->swayLeft());
    EXPECT_EQ(tween::activeCount(), 0u);
    drag(1.3f, 0);  // 0.026
    EXPECT_TRUE(aim->swayRight());
}

TEST_F(FirstPersonExampleTest, SwayNudgesTheWeaponTowardTheDrag) {
    setLevel(1, 9);
    drag(10, 0);
    frame(15);
    // The target is the weapon's rotation quaternion's Y (0 at rest) plus 50 × the frame time.
    EXPECT_NEAR(weapon->transform().localEulerAngles().y, 50 * aimtest::kDt, 1e-3f);
    drag(-10, 0);
    frame(15);
    // Now the weapon's world yaw is the camera's 2.4 plus its own nudge.
    float q = Quat::euler(0, 10 * kDegPerPx + 50 * aimtest::kDt, 0).y;
    // The target uses the rotation from before this frame's turn: the yaw is 2.4 + 0.833 = 3.233
    // degrees, whose quaternion y is about 0.028. Less 0.833 that is -0.805, read back as about
    // 359.195.
    EXPECT_NEAR(weapon->transform().localEulerAngles().y, q - 50 * aimtest::kDt + 360, 1e-3f);
}

TEST_F(FirstPersonExampleTest, FiringTwiceWithinTheReloadLaunchesOneProjectile) {
    auto projectiles = [&] {
        int n = 0;
        // A projectile is either a sphere or a cube, so both names are counted; each match adds 1.
        e.forEachObject([&](GameObject& go) { n += go.name == "Sphere" || go.name == "Cube"; });
        return n;
    };
    aim->PlayerFiring();
    // Five frames are about 0.083 s, still inside the reload of 0.15 s, so the second shot is
    // refused.
    frame(5);
    aim->PlayerFiring();
    EXPECT_EQ(projectiles(), 1);
    EXPECT_FALSE(aim->weaponReady());
    frame(5);  // 10 frames: over 0.15 s
    EXPECT_TRUE(aim->weaponReady());
    aim->PlayerFiring();
    EXPECT_EQ(projectiles(), 2);
    // The cast cuts off any fraction of a frame, and the two extra frames make up for it. Counting
    // from the second launch covers the first projectile as well.
    frame(static_cast<int>(3.5f / aimtest::kDt) + 2);
    EXPECT_EQ(projectiles(), 0) << "each projectile is gone 3.5 s after its launch";
}

TEST_F(FirstPersonExampleTest, ProjectileFliesAlongTheCameraAndSitsRightOfThePlayer) {
    player->transform().setPosition({3, 1, 0});
    aim->PlayerFiring();
    GameObject* p = e.find("Sphere");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->transform().localScale(), (Vec3{0.2f, 0.2f, 0.2f}));
    // One unit to the right of the player at (3, 1, 0).
    EXPECT_EQ(p->transform().position(), (Vec3{4, 1, 0}));
    auto* body = p->GetComponent<physics::Rigidbody>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(p->GetComponent<physics::SphereCollider>(), nullptr);
    frame();
    Vec3 v = body->velocity();
    EXPECT_GE(v.z, 25 - 0.5f);  // impulse of 25 to 35 forward on a unit mass
    EXPECT_LE(v.z, 35);
    EXPECT_LE(std::fabs(v.x), 2.01f);
}

TEST_F(FirstPersonExampleTest, WalkAndJumpWithTheCharacterController) {
    // The box is one unit thick and centred at -0.5, which puts its top face at height 0.
    auto& floor = e.createObject("Floor");
    floor.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {50, 1, 50}; });
    floor.transform().setPosition({0, -0.5f, 0});
    // A fresh rig with the controller on the player object.
    auto& body = e.createObject("Walker");
    body.transform().setPosition({0, 1.1f, 0});
    auto& cc = body.AddComponent<physics::CharacterController>();
    auto& walker = body.AddComponent<game::FirstPersonExample>();
    // Each call moves the walker by a fixed step of 0.02 s, whatever the frame time is. Whether it
    // is grounded is known after a move, hence the moves before the check.
    walker.PlayerMovement(0, 0);  // settle on the floor
    frame();
    walker.PlayerMovement(0, 0);
    ASSERT_TRUE(cc.isGrounded());
    // This just records the request; the next movement call carries it out and clears it.
    walker.Jumping();
    EXPECT_TRUE(walker.jumpRequested());
    // Taken before the jump, which is vertical, so the distance checked further down comes from
    // the one forward step of 0.14.
    float z0 = body.transform().position().z;
    walker.PlayerMovement(0, 0);  // the jump: 25 × 7 × 0.02 up
    EXPECT_TRUE(walker.projectileIsCube()) << "each jump toggles the projectile shape";
    EXPECT_FALSE(walker.jumpRequested());
    EXPECT_GT(body.transform().position().y, 1.1f + 3);
    // The bound of 100 steps, two seconds of movement, keeps the test from hanging if the walker
    // never lands.
    for (int i = 0; i < 100 && !cc.isGrounded(); ++i) walker.PlayerMovement(0, 0);
    ASSERT_TRUE(cc.isGrounded());
    walker.PlayerMovement(0, 1);  // forward at 7 units per second
    EXPECT_NEAR(body.transform().position().z - z0, 7 * 0.02f, 0.01f);
    walker.Jumping();
    walker.PlayerMovement(0, 0);
    EXPECT_FALSE(walker.projectileIsCube());
}

}  // namespace
