#pragma once
// The loading bar's own animation: fills the slider on its object from its minimum to its maximum
// over `cycle` seconds of game time at playback `speed`, then starts over (or, without `loop`,
// stays full).
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class BarAnimator : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "BarAnimator";
    float speed = 1.f;
    float cycle = 3.f;
    bool loop = true;

    void OnEnable() override { phase_ = 0; }
    void Update() override;

    static void reflect(eng::TypeBuilder<BarAnimator>& b) {
        b.field("speed", &BarAnimator::speed)
            .field("cycle", &BarAnimator::cycle)
            .field("loop", &BarAnimator::loop);
    }

  private:
    float phase_ = 0;
};

}  // namespace game
