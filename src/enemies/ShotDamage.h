#pragma once
#include "platform/ballistics/Ballistics.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

// Turns a bullet hit on its object into the "Damage" message (the bullet's damage), for targets
// such as the fuel barrel that know damage but not bullets.
class ShotDamage : public eng::Component, public eng::ballistics::BulletReceiver {
  public:
    static constexpr std::string_view kTypeName = "ShotDamage";
    void OnBulletHit(const eng::ballistics::BulletHit& hit) override;
    static void reflect(eng::TypeBuilder<ShotDamage>&) {}
};

}  // namespace game
