/*
 * Adds a steady turn each frame, scaled by frame time, and a drag turn that counts only while
 * isDrag is set.
 */
#include "frontend/CarRotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void CarRotate::Update() {
    transform().rotate({0, eng::Time::deltaTime() * static_cast<float>(Speed), 0});
}

void CarRotate::OnDrag(const eng::input::PointerEventData&) {
    OnMouseDrag(eng::input::Input::GetAxis("Mouse X"));
}

void CarRotate::OnMouseDrag(float mouseX) {
    if (!isDrag) return;
    // The axis points down, so positive movement turns against the steady spin of an upright
    // model; 10 units at 0.2 give 2 degrees.
    transform().rotateAround(transform().position(), {0, -1, 0}, mouseX * rotationSpeed);
}

}  // namespace game
