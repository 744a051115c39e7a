/*
 * Holds the value logic of sliders and toggles. A slider's tap becomes a fraction of its width,
 * then a value in its range, and passes through setValue, which stores it, moves the fill and
 * handle and only then notifies.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Pointer.h"

namespace eng::ui {

Selectable::Selectable() {
    // A widget may be created with no engine running; then nothing is installed.
    if (Engine* e = Engine::currentOrNull()) install(*e);
}

float Slider::clamp(float v) const {
    // Ordering the bounds lets minValue exceed maxValue, since std::clamp requires lo <= hi.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float next = clamp(v);
    // value() clamps the stored number to the current range, so an equal result can still need
    // storing and redrawing, but no notification.
    if (next == value()) {
        value_ = next;
        updateVisuals();
        return;
    }
    value_ = next;
    updateVisuals();
    onValueChanged.invoke(next);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clamp(v);
    updateVisuals();
}

void Slider::updateVisuals() {
    const float t = mathf::clamp01(normalizedValue());
    if (RectPlacement* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectPlacement* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    return minValue == maxValue ? 0.f : (value() - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float t) {
    setValue(mathf::lerpUnclamped(minValue, maxValue, mathf::clamp01(t)));
}

void Slider::tapped(Vec2 point, const Rect& rect) {
    if (rect.width <= 0) return;
    // For a rect at x 100 with width 200, a tap at x 150 gives 0.25, which is 2 in a range of 0 to
    // 8.
    setNormalizedValue((point.x - rect.x) / rect.width);
}

void Slider::reflect(TypeBuilder<Slider>& b) {
    b.field("interactable", &Slider::interactable)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", ValueKind::Float, [](const Slider& s) { return Value(s.value()); })
        .op("SetValue", &Slider::setValue);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before the notification, so listeners that read isOn see the new state.
    isOn_ = on;
    onValueChanged.invoke(on);
}

void Toggle::reflect(TypeBuilder<Toggle>& b) {
    b.field("interactable", &Toggle::interactable)
        .field("isOn", ValueKind::Bool, [](const Toggle& t) { return Value(t.isOn()); })
        .op("SetIsOn", &Toggle::setIsOn);
}

}  // namespace eng::ui
