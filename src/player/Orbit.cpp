/*
 * Computes one follow step from the camera's current pose, so repeated calls produce the easing.
 */
#include "player/Orbit.h"

namespace game::player {

void followTarget(eng::Transform& camera, const eng::Transform& target, float height, float distance,
                  float rotationDamping, float heightDamping, float dt) {
    using namespace eng;
    float wantedYaw = target.eulerAngles().y;
    float wantedHeight = target.position().y + height;
    // Damping × dt is the fraction of the gap closed in this step; a damping of 0 keeps the
    // camera's current yaw.
    float yaw = mathf::lerpAngle(camera.eulerAngles().y, wantedYaw, rotationDamping * dt);
    float y = mathf::lerp(camera.position().y, wantedHeight, heightDamping * dt);
    Vec3 p = target.position() - Quat::euler(0, yaw, 0) * Vec3::forward() * distance;
    p.y = y;
    camera.setPosition(p);
    camera.lookAt(target.position());
}

}  // namespace game::player
