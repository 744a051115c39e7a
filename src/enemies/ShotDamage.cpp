/*
 * Forwards a bullet's damage by message name, so the handler's type is not needed here.
 */
#include "enemies/ShotDamage.h"

#include "platform/core/GameObject.h"

namespace game {

void ShotDamage::OnBulletHit(const eng::ballistics::BulletHit& hit) {
    gameObject().SendMessage("Damage", hit.damage);
}

}  // namespace game
