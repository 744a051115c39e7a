#include "player/camerarotate.h"

#include "platform/core/Time.h"

namespace game {

void camerarotate::dorecoil(float amount) {
    kick = eng::mathf::clamp(kick + amount, 0, maxKick);
}

void camerarotate::LateUpdate() {
    kick = eng::mathf::lerp(kick, 0, recoverySpeed * eng::Time::deltaTime());
    // Only the change of the kick is applied, so other controllers may own the rest of the angle.
    float delta = kick - applied_;
    applied_ = kick;
    transform().rotate({-delta, 0, 0});
}

}  // namespace game
