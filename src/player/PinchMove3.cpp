/*
 * Applies the two-finger pinch measure to touches 0 and 2, and only while exactly three fingers
 * are down; the middle touch is ignored.
 */
#include "player/PinchMove3.h"

namespace game {

using eng::input::Input;

void PinchMove3::Update() {
    if (Input::touchCount() != 3) return;
    touchZero = Input::GetTouch(0);
    touchOne = Input::GetTouch(2);
    float d = player::pinchClosing(touchZero, touchOne);
    transform().setLocalPosition(transform().localPosition() +
                                 eng::Vec3{d * sensitivityX, d * sensitivityY, d * sensitivityZ});
}

}  // namespace game
