#pragma once
// What the enemies' physics reactions read from the sniper-ballistics package: the last bullet hit
// (the rigid body hit, the point and the bullet's direction; the kill counter keeps it as
// `GameManagerBullet.Saved_Hit_Point` and `Saved_Hit_Direction`) and the names of the bullet-time
// camera's effects. The package or the mission binds them here; unbound, there is no hit and no
// effect name.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace eng::physics {
class Rigidbody;
}

namespace game::enemies {

struct ShotRecord {
    eng::Ref<eng::physics::Rigidbody> rigidbody;  // empty when the hit collider has none
    eng::Vec3 point{};
    eng::Vec3 direction{};
};

void bindLastShot(std::function<std::optional<ShotRecord>()> source);
std::optional<ShotRecord> lastShot();

void bindBulletTimeEffectName(std::function<std::string(int)> source);
std::string bulletTimeEffectName(int index);

}  // namespace game::enemies
