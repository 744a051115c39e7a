#pragma once
// The follow step shared by the showroom cameras: the camera's yaw and height ease toward the
// target's, it is placed `distance` behind the target along that yaw, and it looks at the target.
#include "platform/core/Transform.h"

namespace game::player {

void followTarget(eng::Transform& camera, const eng::Transform& target, float height, float distance,
                  float rotationDamping, float heightDamping, float dt);

}  // namespace game::player
