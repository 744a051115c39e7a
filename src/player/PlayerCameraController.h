#pragma once
// An alternative look controller: turns a body (yaw) and its camera (pitch) from the ballistics
// package's look input, smoothed by a critically damped spring, with the pitch clamped.
#include "platform/core/Engine.h"

namespace game {

class PlayerCameraController : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerCameraController";

    eng::ObjRef m_playerTransform;  // the body that yaws
    eng::Vec2 m_sensitivity{0.3f, 0.3f};
    eng::Vec2 m_smooth{0.03f, 0.03f};  // smoothing times in seconds
    eng::Vec2 yLimits{-80, 80};        // pitch clamp (minimum, maximum)

    void Start() override;
    void LateUpdate() override;

    eng::Vec2 targetAngles() const { return m_inputs; }
    eng::Vec2 smoothedAngles() const { return {m_smoothedX, m_smoothedY}; }

    static void reflect(eng::TypeBuilder<PlayerCameraController>& b);

  private:
    float m_refX = 0, m_refY = 0;
    float m_smoothedX = 0, m_smoothedY = 0;
    eng::Vec2 m_inputs{};
    eng::Quat m_cameraInitialRot{};
    eng::Quat m_playerInitialRot{};
    eng::ObjRef m_thisTransform;
    eng::Vec2 m_input{};
};

}  // namespace game
