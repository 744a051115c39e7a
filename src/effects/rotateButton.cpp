/*
 * Adds a fixed step to the target's local Euler angles on each call, and does nothing when the
 * target reference is empty.
 */
#include "effects/rotateButton.h"

namespace game::effects {

void rotateButton::onButton() {
    eng::GameObject* target = objectTransform.get();
    if (!target) return;
    eng::Transform& t = target->transform();
    t.setLocalEulerAngles(t.localEulerAngles() + rotation);
}

void rotateButton::reflect(eng::TypeBuilder<rotateButton>& b) {
    b.ref("objectTransform", &rotateButton::objectTransform).op("onButton", &rotateButton::onButton);
}

}  // namespace game::effects
