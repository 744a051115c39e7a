/*
 * Shifts an object's local position by the change in distance between two fingers.
 */
#include "player/PinchMove2.h"

namespace game {

using eng::input::Input;

float player::pinchClosing(const eng::input::Touch& a, const eng::input::Touch& b) {
    eng::Vec2 prevA = a.position - a.deltaPosition, prevB = b.position - b.deltaPosition;
    // Fingers 100 apart last frame and 80 now give 20; spreading them gives a negative value,
    // which reverses the movement.
    return (prevA - prevB).magnitude() - (a.position - b.position).magnitude();
}

void PinchMove2::Update() {
    if (Input::touchCount() != 2) return;
    touchZero = Input::GetTouch(0);
    touchOne = Input::GetTouch(1);
    float d = player::pinchClosing(touchZero, touchOne);
    transform().setLocalPosition(transform().localPosition() +
                                 eng::Vec3{d * sensitivityX, d * sensitivityY, d * sensitivityZ});
}

}  // namespace game
