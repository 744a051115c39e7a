// The aim screen's sensitivity controls and the alternative look controller.
#include "AimFixture.h"
#include "platform/core/Time.h"
#include "player/FPSInputControllerMobile.h"
#include "player/PlayerCameraController.h"

using namespace eng;
using aimtest::AimFixture;

namespace {

class SensitivityTest : public AimFixture {
  protected:
    void SetUp() override {
        AimFixture::SetUp();
        auto& ui = e.createObject("AimScreen");
        auto& label = e.createObject("senValue", &ui.transform()).AddComponent<ui::Text>();
        auto& slider = e.createObject("zoomslider", &ui.transform()).AddComponent<ui::Slider>();
        // Starts away from 0, so that a reset to 0 can be seen.
        slider.setValueWithoutNotify(0.6f);
        scopeObject = &e.createObject("Scope");
        controls = &ui.AddComponent<game::FPSInputControllerMobile>([&](game::FPSInputControllerMobile& c) {
            c.senValue = &label;
            c.zoomslider = &slider;
            c.zoomValueObject = scopeObject;
        });
        game::player::ScopeSource s;
        // Reads the member at each call, so a test can change the zoom without binding again.
        s.zoomLevel = [this] { return zoom; };
        // Records the object it was given and returns the new level, which the controller is
        // expected to store.
        s.resetZoom = [this](GameObject& o) {
            resetOn = &o;
            zoom = 0;
            return 0;
        };
        game::player::bindScope(s);
    }
    std::string label() const { return controls->senValue->text; }
    int zoom = 0;
    GameObject* scopeObject = nullptr;
    GameObject* resetOn = nullptr;
    game::FPSInputControllerMobile* controls = nullptr;
};

// checkZoomvalue copies the level into Temp even when it has no sensitivity for it. The
// multiplier, the shared value and the label then stay as they were.
TEST_F(SensitivityTest, ZoomLevelSetsTheSensitivityAndItsLabel) {
    struct Case {
        int zoom;
        float sens;
        const char* text;
    };
    // The order matters: the last two rows expect the value that level 4 set just before them.
    const Case cases[] = {{0, 0.2f, "0.2"},
                          {1, 0.095f, "0.095"},
                          {2, 0.087f, "0.087"},
                          {3, 0.077f, "0.077"},
                          {4, 0.057f, "0.057"},
                          // Outside 0 to 4: the last value stays.
                          {5, 0.057f, "0.057"},
                          {-1, 0.057f, "0.057"}};
    for (const Case& c : cases) {
        zoom = c.zoom;
        controls->checkZoomvalue();
        EXPECT_EQ(controls->Temp, c.zoom);
        EXPECT_FLOAT_EQ(controls->TouchSensMult, c.sens) << "zoom " << c.zoom;
        EXPECT_FLOAT_EQ(game::player::touchSensitivityValue(), c.sens);
        EXPECT_EQ(label(), c.text);
    }
}

TEST_F(SensitivityTest, TheTouchPadsTurnSlowerThroughTheScope) {
    game::player::bindTouchSensitivity(nullptr);  // as the rig builder does
    setLevel(1, 9);
    zoom = 2;
    controls->checkZoomvalue();
    // The drag gives 2 × 0.087 = 0.174, which turns the aim by 0.174 × 12 = 2.088 degrees.
    drag(100, 0);
    // 100 px × 2/100 × 0.087, rounded to three decimals, × 12 degrees.
    EXPECT_NEAR(aim->yaw(), 0.174f * 12, 1e-4f);
}

// The reset ends at level 0 but with a multiplier of 1, not the 0.2 that checkZoomvalue gives for
// that level.
TEST_F(SensitivityTest, ResetLeavesSensitivityOneAndTheSliderAtZeroWhateverTheZoom) {
    for (int z : {0, 3, 4}) {
        zoom = z;
        controls->zoomslider->setValueWithoutNotify(0.8f);
        controls->resetsenst();
        EXPECT_EQ(resetOn, scopeObject);
        EXPECT_EQ(controls->Temp, 0) << "the level the reset returned";
        EXPECT_FLOAT_EQ(controls->TouchSensMult, 1);
        EXPECT_FLOAT_EQ(controls->zoomslider->value(), 0);
        EXPECT_EQ(label(), "1");
        EXPECT_FLOAT_EQ(game::player::touchSensitivityValue(), 1);
    }
}

TEST_F(SensitivityTest, AimButtonsAndTheSliderReset) {
    controls->aimpressedOn();
    EXPECT_FLOAT_EQ(game::player::touchSensitivityValue(), 1);
    controls->aimpressedOff();
    EXPECT_FLOAT_EQ(game::player::touchSensitivityValue(), 0.3f);
    // The value is already 0.3, so it is moved away first to show that the next call really writes
    // it.
    game::player::setTouchSensitivityValue(5);
    controls->assigntouchvalue();
    EXPECT_FLOAT_EQ(game::player::touchSensitivityValue(), 0.3f);
    controls->onAimTouchsensitivity();
    EXPECT_FLOAT_EQ(controls->zoomslider->value(), 0);
    // Nothing called so far in this test has changed the multiplier, so the label shows the one
    // the controller started with.
    EXPECT_EQ(label(), "8") << "the initial multiplier";
    EXPECT_FLOAT_EQ(game::player::touchSensitivityValue(), 0.3f) << "showing it sets nothing";
}

TEST_F(SensitivityTest, BoundStorageReceivesTheWrites) {
    float missionValue = 1;  // the mission controller's static
    game::player::bindTouchSensitivity(&missionValue);
    controls->aimpressedOff();
    EXPECT_FLOAT_EQ(missionValue, 0.3f);
    // The touch pads see the same value as the bound variable.
    EXPECT_FLOAT_EQ(touchpad::sensitivity(), 0.3f);
    // The binding points at a local variable, so it must be cleared before the test returns.
    game::player::bindTouchSensitivity(nullptr);
}

TEST_F(SensitivityTest, FixesTheFrameRateAtSixty) {
    // Moved off 60 before a second controller is created, so that the check sees the new one's
    // effect and not an earlier setting.
    Time::setTargetFrameRate(30);
    auto& other = e.createObject("Controls2").AddComponent<game::FPSInputControllerMobile>();
    (void)other;
    frame();
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

// ---- the alternative look controller

struct LookCase {
    const char* name;
    bool system, bulletTime;
    float yawPerUnit;  // in multiples of the sensitivity
};

// The look controller sits on a camera that is a child of the body: yaw turns the body and pitch
// turns the camera. Both start rotated, by 30 and 5 degrees, so a result that ignored the base
// rotations would show.
class LookStepTest : public AimFixture, public ::testing::WithParamInterface<LookCase> {
  protected:
    void SetUp() override {
        AimFixture::SetUp();
        aim->setEnabled(false);
        body = &e.createObject("Body");
        body->transform().setEulerAngles({0, 30, 0});
        cam = &e.createObject("LookCamera", &body->transform());
        cam->transform().setLocalEulerAngles({5, 0, 0});
        look = &cam->AddComponent<game::PlayerCameraController>(
            [&](game::PlayerCameraController& c) { c.m_playerTransform = body; });
    }
    // The flags and k are copied into the functions, while the input is read from the member each
    // frame.
    void bind(bool system, bool bulletTime, float k) {
        game::player::ScopeSource s;
        s.lookInput = [this] { return input; };
        s.ballisticsSystemExists = [system] { return system; };
        s.bulletTimeRunning = [bulletTime] { return bulletTime; };
        s.lookSensitivity = [k] { return k; };
        game::player::bindScope(s);
    }
    Vec2 input{};
    GameObject* body = nullptr;
    GameObject* cam = nullptr;
    game::PlayerCameraController* look = nullptr;
};

TEST_P(LookStepTest, OneUnitOfInputMovesTheTargetByTheCasesFactor) {
    const LookCase c = GetParam();
    bind(c.system, c.bulletTime, 0.5f);
    frame();  // first active: the base rotations are captured
    input = {1, 1};
    frame();
    // Cleared after one frame, or the following frames would keep moving the target.
    input = {};
    // The base sensitivity is 0.3 degrees per unit, so the three cases give 0.6, 0.3 and, with k =
    // 0.5, 1.5 × 0.3 = 0.45.
    EXPECT_NEAR(look->targetAngles().x, c.yawPerUnit * 0.3f, 1e-5f);
    EXPECT_NEAR(look->targetAngles().y, -c.yawPerUnit * 0.3f, 1e-5f) << "pitch goes the other way";
    frame(120);
    // Smoothed onto the target, relative to the base rotations.
    Vec2 s = look->smoothedAngles();
    EXPECT_NEAR(s.x, look->targetAngles().x, 1e-3f);
    Quat wantBody = Quat::euler(0, 30, 0) * Quat::angleAxis(s.x, Vec3::up());
    EXPECT_LT(Quat::angle(body->transform().rotation(), wantBody), 1e-3f);
    // Compared in local space, because the camera's world rotation also contains the body's yaw.
    Quat wantCam = Quat::euler(5, 0, 0) * Quat::angleAxis(s.y, Vec3::right());
    EXPECT_LT(Quat::angle(cam->transform().localRotation(), wantCam), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LookStepTest,
                         ::testing::Values(LookCase{"NoBallisticsSystem", false, false, 2},
                                           LookCase{"BulletTime", true, true, 1},
                                           LookCase{"Scoped", true, false, 1.5f}),  // 1 + k
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is applied to the target after smoothing has used it, so for one frame the view moves
// towards the unclamped angle.
TEST_F(LookStepTest, PitchTargetIsClampedAfterTheFramesSmoothing) {
    bind(false, false, 1);
    frame();
    input = {0, -200};  // 2 × 0.3 × 200 = 120 degrees of target pitch in one frame
    frame();
    input = {};
    EXPECT_FLOAT_EQ(look->targetAngles().y, 80);
    // This frame's smoothing still aimed at 120, beyond the limit.
    float v = 0, v80 = 0;
    // Both outcomes are computed from rest with the same smoothing time and frame step, each with
    // its own velocity, since smoothDamp updates it.
    float toward120 = mathf::smoothDamp(0, 120, v, 0.03f, aimtest::kDt);
    float toward80 = mathf::smoothDamp(0, 80, v80, 0.03f, aimtest::kDt);
    // Guards the next check: if the two results were close, it could not tell which target was
    // used.
    ASSERT_GT(toward120, toward80 + 1);
    EXPECT_NEAR(look->smoothedAngles().y, toward120, 1e-4f);
    frame(300);
    EXPECT_NEAR(look->smoothedAngles().y, 80, 1e-2f);
}

// With a target of 2 × 0.3 × 10 = 6 degrees, the smoothed yaw must cover part of the way in the
// first frame and go on rising without input. It may not pass the target beyond a small tolerance.
TEST_F(LookStepTest, SmoothingLagsBehindTheTarget) {
    bind(false, false, 1);
    frame();
    input = {10, 0};  // target yaw +6
    frame();
    input = {};
    float first = look->smoothedAngles().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 6);
    frame();
    EXPECT_GT(look->smoothedAngles().x, first);
    EXPECT_LE(look->smoothedAngles().x, 6 + 1e-4f);
}

}  // namespace
