/*
 * Acts only with exactly one finger down, adding the same distance, scaled per axis, to the local
 * Euler angles every frame.
 */
#include "player/TouchRotate.h"

namespace game {

using eng::input::Input;

void TouchRotate::Update() {
    if (Input::touchCount() != 1) return;
    touchZero = Input::GetTouch(0);
    float m = (touchZero.position - touchZero.deltaPosition).magnitude();
    transform().setLocalEulerAngles(transform().localEulerAngles() +
                                    eng::Vec3{m * sensitivityX, m * sensitivityY, m * sensitivityZ});
}

}  // namespace game
