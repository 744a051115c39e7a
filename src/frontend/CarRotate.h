#pragma once
// The weapon turntable: turns the model about its own up axis, and lets the player spin it by
// dragging across it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class CarRotate : public eng::Component {
public:
    static constexpr std::string_view kTypeName = "CarRotate";
    int Speed = 10;  // degrees per second
    eng::Vec3 mPrevPos{};
    eng::Vec3 mPosDelta{};
    std::string carname;
    bool isDrag = false;
    float rotationSpeed = 0.2f;  // degrees per unit of horizontal pointer movement

    void Update() override;
    // A drag over the model this frame, with the horizontal pointer movement ("Mouse X").
    void OnMouseDrag(float mouseX);

    static void reflect(eng::TypeBuilder<CarRotate>& b) {
        b.field("Speed", &CarRotate::Speed).field("isDrag", &CarRotate::isDrag).field("rotationSpeed", &CarRotate::rotationSpeed);
    }
};

}  // namespace game
