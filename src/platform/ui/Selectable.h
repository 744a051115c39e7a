#pragma once
// Widgets the player taps: buttons, sliders and toggles. A tap reaches one only while it is
// interactable, its component enabled and its object active, under a canvas that takes taps.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Event.h"
#include "platform/ui/RectPlacement.h"

namespace eng::ui {

class Selectable : public Component {
  public:
    bool interactable = true;

    // Installs the UI's scene-load check in the current engine.
    Selectable();
    // What a tap at `point` (screen pixels) does; `rect` is the widget's screen rect.
    virtual void tapped(Vec2 point, const Rect& rect) = 0;
    // The lines of wiring that does not resolve.
    virtual std::vector<std::string> checkWiring() const = 0;
};

class Button : public Selectable {
  public:
    static constexpr std::string_view kTypeName = "Button";
    Event onClick;

    void tapped(Vec2, const Rect&) override { onClick.invoke(); }
    std::vector<std::string> checkWiring() const override {
        return onClick.check(gameObject(), "onClick", ValueKind::None);
    }

    static void reflect(TypeBuilder<Button>& b) { b.field("interactable", &Button::interactable); }
};

// A value between minValue and maxValue. Setting it, from code or by a tap, clamps it to the range
// and notifies onValueChanged only when the value actually changes.
//
// The slider shows its value through two optional rects inside the track: the fill spans from the
// track's left edge to the value (its horizontal anchors become 0 and the normalized value), and
// the handle sits at the value (both its horizontal anchors become the normalized value). Their
// vertical anchors, sizes and offsets are left as placed. The rects follow every change of the
// value, and every frame, so a change of the range shows too.
class Slider : public Selectable {
  public:
    static constexpr std::string_view kTypeName = "Slider";
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    ValueEvent<float> onValueChanged;
    Ref<RectPlacement> fillRect;
    Ref<RectPlacement> handleRect;

    float value() const { return clamp(value_); }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    // Moves the fill and the handle to the current value.
    void updateVisuals();

    void OnEnable() override { updateVisuals(); }
    void LateUpdate() override { updateVisuals(); }

    // A tap sets the value by where it lands along the slider (left is the minimum).
    void tapped(Vec2 point, const Rect& rect) override;
    std::vector<std::string> checkWiring() const override {
        return onValueChanged.check(gameObject(), "onValueChanged", ValueKind::Float);
    }

    static void reflect(TypeBuilder<Slider>& b);

  private:
    float clamp(float v) const;
    float value_ = 0;
};

// On or off. A tap flips it; setting it notifies onValueChanged only on a change.
class Toggle : public Selectable {
  public:
    static constexpr std::string_view kTypeName = "Toggle";
    ValueEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    void tapped(Vec2, const Rect&) override { setIsOn(!isOn_); }
    std::vector<std::string> checkWiring() const override {
        return onValueChanged.check(gameObject(), "onValueChanged", ValueKind::Bool);
    }

    static void reflect(TypeBuilder<Toggle>& b);

  private:
    bool isOn_ = true;
};

}  // namespace eng::ui
