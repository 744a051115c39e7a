#pragma once
// Touch rotation of a displayed model: it turns slowly by itself and follows horizontal drags over
// its collider instead while a drag lasts. A box collider is added if the model has none, and
// removed when the component is disabled.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

class TouchRotation : public eng::Component, public eng::input::IDragHandler {
  public:
    static constexpr std::string_view kTypeName = "TouchRotation";
    bool IsTouchOn = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDrag(const eng::input::PointerEventData&) override;
    void OnEndDrag(const eng::input::PointerEventData&) override;

    static void reflect(eng::TypeBuilder<TouchRotation>& b) {
        b.field("IsTouchOn", &TouchRotation::IsTouchOn);
    }

  private:
    float rotationSpeed = 0.2f;
};

}  // namespace game
