/*
 * Moves a day-time slider and checks what the sun component derives from it: light intensity, the
 * engine's ambient intensity and a rotation about a configured axis. Some tests set the slider
 * silently and call sun() directly, while others hold arrow keys through the input state and let
 * the component step the slider. The last test joins both halves through the slider's change
 * event.
 */
#include "effects/sunSlider.h"

#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace {

using game::effects::sunSlider;

class SunSliderTest : public effects_test::EffectsTest {
  protected:
    void SetUp() override {
        // This override replaces the base SetUp, so the base version has to be called, and before
        // any object is created.
        EffectsTest::SetUp();
        slider = &object("DayTime").AddComponent<eng::ui::Slider>();
        auto& sunObject = object("Sun");
        light = &sunObject.AddComponent<eng::render::Light>();
        sun = &sunObject.AddComponent<sunSlider>([&](sunSlider& s) { s.mainSlider = slider; });
    }
    float ambient() { return eng::render::RenderSettings::of(e).ambientIntensity; }
    void hold(const char* key, int n) {
        auto& in = eng::input::InputState::of(e);
        in.key(key, true);
        frames(n);
        // The release gets its own frame, so the next hold starts as a new key press.
        in.key(key, false);
        frames(1);
    }
    eng::ui::Slider* slider = nullptr;
    eng::render::Light* light = nullptr;
    sunSlider* sun = nullptr;
};

TEST_F(SunSliderTest, LightAmbientAndAngleFollowTheSlider) {
    // angle: degrees between the sun's rotation and none.
    const struct {
        // Light is twice the distance to the nearer end, and ambient twice the light: 0.1 gives
        // 0.2 and 0.4. At the ends both stop at 0.001 instead of 0. The turn is value * 360 - 90
        // degrees, so 0.1 gives -54, listed as 54 because the measured angle has no sign.
        float value, light, ambient, angle;
    } table[] = {{0.25f, 0.5f, 1.0f, 0},     {0.75f, 0.5f, 1.0f, 180},   {0.5f, 1.0f, 2.0f, 90},
                 {0.0f, 0.001f, 0.001f, 90}, {1.0f, 0.001f, 0.001f, 90}, {0.1f, 0.2f, 0.4f, 54}};
    for (const auto& row : table) {
        slider->setValueWithoutNotify(row.value);
        sun->sun();
        EXPECT_NEAR(light->intensity, row.light, 1e-5f) << row.value;
        EXPECT_NEAR(ambient(), row.ambient, 1e-5f) << row.value;
        const eng::Quat q = sun->transform().rotation();
        EXPECT_NEAR(eng::Quat::angle(eng::Quat::identity(), q), row.angle, 0.05f) << row.value;
        // The turn is about the configured axis, which it leaves where it was.
        const eng::Vec3 axis = sun->rotateAxis.normalized();
        EXPECT_NEAR((q * axis - axis).magnitude(), 0, 1e-4f) << row.value;
    }
}

TEST_F(SunSliderTest, WithoutASliderNothingChanges) {
    // Both a direct call and a normal frame must cope with the null slider and leave the light's
    // value alone.
    sun->mainSlider = nullptr;
    light->intensity = 1.7f;
    sun->sun();
    frames(1);
    EXPECT_FLOAT_EQ(light->intensity, 1.7f);
}

TEST_F(SunSliderTest, ArrowKeysStepTheSliderAndWrapAtTheEnds) {
    const struct {
        const char* key;
        float from;
        // Each held frame moves the slider by 0.01. A step past an end stops there first and wraps
        // on the next frame: 0.995 goes to 1, then to 0.001. Going up wraps to 0.001, not 0, while
        // going down wraps from 0 to 1.
        int heldFrames;
        float to;
    } table[] = {{"up", 0.5f, 1, 0.51f},    {"up", 0.5f, 10, 0.6f},   {"up", 1.f, 1, 0.001f},
                 {"up", 0.995f, 2, 0.001f}, {"down", 0.5f, 1, 0.49f}, {"down", 0.f, 1, 1.f},
                 {"down", 0.005f, 2, 1.f}};
    for (const auto& row : table) {
        slider->setValueWithoutNotify(row.from);
        hold(row.key, row.heldFrames);
        EXPECT_NEAR(slider->value(), row.to, 1e-4f) << row.key << " from " << row.from;
    }
}

TEST_F(SunSliderTest, KeyStepsReachTheSunThroughTheSlidersEvent) {
    // The listener is what carries key steps to the light here; the component itself only moves
    // the slider.
    slider->onValueChanged.addListener([this](float) { sun->sun(); });
    slider->setValueWithoutNotify(0.25f);
    // 25 steps of 0.01 take 0.25 to 0.5, the midpoint, where light and ambient peak at 1 and 2.
    hold("up", 25);
    EXPECT_NEAR(light->intensity, 1.0f, 1e-4f);
    EXPECT_NEAR(ambient(), 2.0f, 1e-4f);
}

}  // namespace
