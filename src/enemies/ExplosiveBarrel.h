#pragma once
// A fuel barrel: any damage ("Damage" from a bullet hit or a nearby blast) sets it off. The blast
// is an explosion object with explosionForce, so barrels near each other go up in a chain.
#include "platform/core/Engine.h"

namespace game {

class ExplosiveBarrel : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ExplosiveBarrel";
    float health = 1;
    float radius = 5, power = 200, damage = 150, waitTime = 5;  // handed to the explosion

    void Damage(float amount);
    void Explode();
    bool exploded() const { return exploded_; }

    static void reflect(eng::TypeBuilder<ExplosiveBarrel>& b) {
        b.op("Damage", &ExplosiveBarrel::Damage)
            .op("Explode", &ExplosiveBarrel::Explode)
            .field("health", &ExplosiveBarrel::health)
            .field("exploded", eng::ValueKind::Bool,
                   [](const ExplosiveBarrel& x) { return eng::Value(x.exploded()); });
    }

  private:
    bool exploded_ = false;
};

}  // namespace game
