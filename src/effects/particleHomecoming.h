#pragma once
// Steers the particles of the system on its object back to where they were born, or to that birth
// pattern moved by the distance from the system to a target point, so that a dispersed object
// seems to reassemble (or to gather at the target).
//
// When enabled it waits a moment for the system to emit, records every live particle's position,
// waits `homingDelay`, then every frame sets each recorded particle's velocity towards its goal:
// the desired velocity is the remaining offset times `speed`, blended in from the particle's own
// motion over the first second of steering, and never faster than `maxSpeed`. Steering ends when the
// system has no live particles or the component is disabled; enabling it again records anew.
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace game::effects {

class particleHomecoming : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "particleHomecoming";

    float speed = 10;
    float maxSpeed = 50;
    float homingDelay = 1;
    bool teleport = false;
    eng::Vec3 newPositionVector{};     // the target point in world space; written when steering starts
    eng::ObjRef newPositionTransform;  // with `teleport`, its position is the target point

    eng::Ref<eng::render::ParticleSystem> m_System;
    std::vector<eng::render::Particle> m_Particles;
    std::vector<eng::Vec3> startPosition;
    int32_t numParticlesAlive = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(eng::TypeBuilder<particleHomecoming>& b);

  private:
    eng::Routine homing();
    eng::RoutineId routine_ = 0;
};

}  // namespace game::effects
