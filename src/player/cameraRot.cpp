/*
 * Scales each step by frame time; without a target the object stays where it is.
 */
#include "player/cameraRot.h"

#include "platform/core/Time.h"

namespace game {

void cameraRot::Update() {
    if (target)
        transform().rotateAround(target->transform().position(), eng::Vec3::up(),
                                 20 * eng::Time::deltaTime());
}

}  // namespace game
