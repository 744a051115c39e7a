#pragma once
// The scale an effect was authored at, kept for tools that rescale particle effects.
#include "platform/core/Engine.h"

namespace game::effects {

class FPSParticleSystemScaler : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "FPSParticleSystemScaler";
    float particlesScale = 1.0f;
    float oldScale = 0;

    void Start() override;

    static void reflect(eng::TypeBuilder<FPSParticleSystemScaler>& b);
};

}  // namespace game::effects
