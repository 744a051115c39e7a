/*
 * Lifts an object in world space during a three-finger touch.
 */
#include "player/PinchVerticalTranslation.h"

namespace game {

using eng::input::Input;

void PinchVerticalTranslation::Update() {
    if (Input::touchCount() != 3) return;
    touchZero = Input::GetTouch(0);
    touchOne = Input::GetTouch(1);
    touchTwo = Input::GetTouch(2);
    float d = player::pinchClosing(touchZero, touchTwo);
    eng::Vec3 p = transform().position();
    // At a sensitivity of 0.5, a closing of 10 adds 5 and one of 20 is capped at 8.
    p.y += eng::mathf::clamp(d * sensitivity, 1.2f, 8.f);
    transform().setPosition(p);
}

}  // namespace game
