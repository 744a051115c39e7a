#pragma once
// The weapon turntable: turns the model about its own up axis, and lets the player spin it by
// dragging across it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace game {

class CarRotate : public eng::Component, public eng::input::IDragHandler {
  public:
    static constexpr std::string_view kTypeName = "CarRotate";
    int Speed = 10;  // degrees per second
    eng::Vec3 mPrevPos{};
    eng::Vec3 mPosDelta{};
    std::string carname;
    bool isDrag = false;
    float rotationSpeed = 0.2f;  // degrees per unit of horizontal pointer movement

    void Update() override;
    // A drag over the model's collider: turns it by this frame's horizontal pointer movement.
    void OnDrag(const eng::input::PointerEventData&) override;
    // The turn for `mouseX` units of horizontal pointer movement (the "Mouse X" axis).
    void OnMouseDrag(float mouseX);

    static void reflect(eng::TypeBuilder<CarRotate>& b) {
        b.field("Speed", &CarRotate::Speed)
            .field("isDrag", &CarRotate::isDrag)
            .field("rotationSpeed", &CarRotate::rotationSpeed);
    }
};

}  // namespace game
