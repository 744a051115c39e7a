#pragma once
// Spins the object about the vertical axis by `curve` at the time since it started × `speed`
// degrees per frame, clearing pitch and roll.
#include "platform/core/Engine.h"
#include "player/FloatCurve.h"

namespace game {

class Rotator : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "Rotator";
    player::FloatCurve curve;
    float speed = 0;

    void Update() override;

    static void reflect(eng::TypeBuilder<Rotator>& b) {
        b.field("speed", &Rotator::speed).field("time", eng::ValueKind::Float, [](const Rotator& r) {
            return eng::Value(r.time);
        });
    }

  private:
    float time = 0;
};

}  // namespace game
