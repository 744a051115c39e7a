/*
 * Turns one slider value into light intensity, ambient intensity and a rotation in sun(), while
 * Update moves the same slider from the keyboard. Update does not call sun() itself, so a key
 * press reaches the lighting only through the slider's change event.
 */
#include "effects/sunSlider.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace game::effects {

namespace {
constexpr float kMinIntensity = 0.001f;
constexpr float kMaxIntensity = 3.f;
constexpr float kKeyStep = 0.01f;
}  // namespace

void sunSlider::sun() {
    eng::ui::Slider* slider = mainSlider.get();
    if (!slider) return;
    const float v = slider->value();
    // A triangle with its peak at the middle: 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5
    // again.
    const float i = v <= 0.5f ? 2 * v : 2 - 2 * v;
    if (auto* light = gameObject().GetComponent<eng::render::Light>())
        light->intensity = std::clamp(i, kMinIntensity, kMaxIntensity);
    eng::render::RenderSettings::of(gameObject().engine()).ambientIntensity =
        std::clamp(2 * i, kMinIntensity, kMaxIntensity);
    // The angle runs from -90 degrees at 0 through 90 at the middle to 270 at 1, a full turn.
    transform().setRotation(eng::Quat::angleAxis(v * 360 - 90, rotateAxis));
}

void sunSlider::Update() {
    eng::ui::Slider* slider = mainSlider.get();
    if (!slider) return;
    using eng::input::Input;
    if (Input::GetKey("up")) {
        const float v = slider->value();
        // The wrap happens on the step after the value has reached 1, and lands just above 0.
        slider->setValue(v >= 1 ? 0.001f : v + kKeyStep);
    }
    if (Input::GetKey("down")) {
        const float v = slider->value();
        slider->setValue(v <= 0 ? 1.f : v - kKeyStep);
    }
}

void sunSlider::reflect(eng::TypeBuilder<sunSlider>& b) {
    b.ref("mainSlider", &sunSlider::mainSlider).op("sun", &sunSlider::sun);
}

}  // namespace game::effects
