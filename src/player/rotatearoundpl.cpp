/*
 * Steps the orbit by speed times frame time, so its rate ignores the frame rate.
 */
#include "player/rotatearoundpl.h"

#include "platform/core/Time.h"

namespace game {

void rotatearoundpl::Update() {
    if (target)
        transform().rotateAround(target->transform().position(), eng::Vec3::up(),
                                 speed * eng::Time::deltaTime());
}

}  // namespace game
