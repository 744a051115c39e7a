// Turning the view with a finger on the touch pads: the view arrives on a point at any aim
// sensitivity, never faster than a finger moves, by lifting and coming down again when a long turn
// would take the finger off the screen, and never past the level's yaw limits.
#include "autoplay/Aim.h"

#include <algorithm>
#include <cmath>

#include "RangeFixture.h"

namespace autoplaytest {
namespace {

using game::autoplay::AimControl;
using game::autoplay::ViewAngles;

struct Turn {
    const char* name;
    float sensitivity;
    float yaw, pitch;
};

class TurnTest : public Range, public ::testing::WithParamInterface<Turn> {};

TEST_P(TurnTest, TheViewArrivesOnThePointThroughTheTouchPads) {
    const Turn t = GetParam();
    game::player::setTouchSensitivityValue(t.sensitivity);
    frame();
    AimControl aim(e);
    ASSERT_TRUE(aim.ready());
    const Vec3 point = pointAt(t.yaw, t.pitch, 80);
    float fastest = 0;
    int frames = 0;
    for (; frames < 1200; ++frames) {
        auto want = aim.anglesTo(point);
        ASSERT_TRUE(want);
        const ViewAngles before = aim.view();
        if (std::abs(want->yaw - before.yaw) < 0.01f && std::abs(want->pitch - before.pitch) < 0.01f) break;
        aim.turnToward(*want);
        frame();
        const ViewAngles after = aim.view();
        fastest = std::max(fastest, std::hypot(after.yaw - before.yaw, after.pitch - before.pitch));
    }
    ASSERT_LT(frames, 1200) << "the view never arrived";
    EXPECT_NEAR(aim.view().yaw, t.yaw, 0.02f);
    EXPECT_NEAR(aim.view().pitch, t.pitch, 0.02f);
    const Vec3 look = aim.forward();
    const Vec3 toPoint = (point - aim.eye()).normalized();
    EXPECT_GT(eng::dot(look, toPoint), std::cos(0.05f * eng::kDeg2Rad)) << "the camera looks at the point";
    // One axis step of rounding on top of a finger's reach.
    EXPECT_LE(fastest, AimControl::kMaxPixelsPerFrame * aim.degreesPerPixel() + 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Aim, TurnTest,
    ::testing::Values(Turn{"RightAndUpAtTheStartingSensitivity", 1.f, 30, 10},
                      Turn{"LeftAndDownUnzoomed", 0.2f, -40, -20},
                      Turn{"AFineTurnAtTheHighestZoom", 0.057f, 1.5f, -0.4f},
                      // 200 degrees at 0.0137 degrees a pixel: many screen widths of finger travel.
                      Turn{"MoreThanHalfATurnZoomedIn", 0.057f, -200, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Range, APointBeyondTheYawLimitsIsOutOfReachAndTheViewStopsAtTheLimit) {
    setLevel(1, 11);  // yaw within [0, 80]
    frame();
    AimControl aim(e);
    const Vec3 left = pointAt(-30, 0, 80);
    EXPECT_FALSE(aim.anglesTo(left));
    EXPECT_FALSE(aim.anglesTo(pointAt(0, 35, 80))) << "above the pitch range";
    EXPECT_TRUE(aim.anglesTo(pointAt(40, 0, 80)));
    for (int i = 0; i < 120; ++i) {
        aim.turnToward({-30, 0});
        frame();
        ASSERT_GE(aim.view().yaw, 0.f);
    }
    EXPECT_EQ(aim.view().yaw, 0.f);
}

}  // namespace
}  // namespace autoplaytest
