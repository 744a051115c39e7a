#pragma once
// A vehicle that a blast sets off: the "Damage" of an explosion that reaches it (a fuel barrel going
// up beside it, another wreck) bursts it into fire, smoke and debris with a blast of its own, which
// takes those inside and next to it along, and leaves its body charred and burning for a while.
// Bullets do not hurt it: they strike its metal.
#include "platform/core/Engine.h"

namespace game {

class ExplodingVehicle : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ExplodingVehicle";
    float health = 100;  // one barrel's blast (150) is enough
    float radius = 6, power = 400, damage = 150;
    float scale = 1.8f;  // of its fire, smoke and debris against a barrel's
    float burnSeconds = 12;

    void Damage(float amount);
    void Explode();
    bool exploded() const { return exploded_; }

    static void reflect(eng::TypeBuilder<ExplodingVehicle>& b) {
        b.op("Damage", &ExplodingVehicle::Damage)
            .op("Explode", &ExplodingVehicle::Explode)
            .field("health", &ExplodingVehicle::health)
            .field("exploded", eng::ValueKind::Bool,
                   [](const ExplodingVehicle& x) { return eng::Value(x.exploded()); });
    }

  private:
    bool exploded_ = false;
};

}  // namespace game
