/*
 * Accumulates look input into target angles, smooths them, and turns the body by yaw and this
 * object by pitch. Start must run first, since each LateUpdate builds both rotations from the
 * poses saved there. Yaw has no limit; only the pitch target is clamped.
 */
#include "player/PlayerCameraController.h"

#include "platform/core/Time.h"
#include "player/ScopeState.h"

namespace game {

using namespace eng;

void PlayerCameraController::reflect(TypeBuilder<PlayerCameraController>& b) {
    b.ref("m_playerTransform", &PlayerCameraController::m_playerTransform)
        .field("targetYaw", ValueKind::Float,
               [](const PlayerCameraController& c) { return Value(c.m_inputs.x); })
        .field("targetPitch", ValueKind::Float,
               [](const PlayerCameraController& c) { return Value(c.m_inputs.y); })
        .field("m_smoothedX", ValueKind::Float,
               [](const PlayerCameraController& c) { return Value(c.m_smoothedX); })
        .field("m_smoothedY", ValueKind::Float,
               [](const PlayerCameraController& c) { return Value(c.m_smoothedY); });
}

void PlayerCameraController::Start() {
    m_thisTransform = &gameObject();
    m_cameraInitialRot = transform().localRotation();
    if (GameObject* body = m_playerTransform.get()) m_playerInitialRot = body->transform().rotation();
}

void PlayerCameraController::LateUpdate() {
    m_input = player::scope::lookInput();
    float a = m_input.x * m_sensitivity.x;
    float b = m_input.y * m_sensitivity.y;
    if (player::scope::ballisticsSystemExists()) {
        if (!player::scope::bulletTimeRunning()) {
            float k = player::scope::lookSensitivity();
            m_inputs.x += k * a;
            m_inputs.y -= k * b;
        }
    } else {
        m_inputs.x += a;
        m_inputs.y -= b;
    }
    m_inputs.x += a;
    m_inputs.y -= b;
    float dt = Time::deltaTime();
    // m_refX and m_refY carry the smoothing velocity from frame to frame, so each axis needs its
    // own.
    m_smoothedX = mathf::smoothDamp(m_smoothedX, m_inputs.x, m_refX, m_smooth.x, dt);
    // With the target at the limit of 80, an input that adds 5 is smoothed toward 85 in this
    // frame, and the target then returns to 80.
    m_smoothedY = mathf::smoothDamp(m_smoothedY, m_inputs.y, m_refY, m_smooth.y, dt);
    // Clamped after this frame's smoothing, so the smoothing target may lie one step beyond.
    m_inputs.y = mathf::clamp(m_inputs.y, yLimits.x, yLimits.y);
    // The saved rotation is multiplied by the whole smoothed angle, not by a frame's change, so
    // rounding errors do not build up. A missing body skips the yaw but not the pitch.
    if (GameObject* body = m_playerTransform.get())
        body->transform().setRotation(m_playerInitialRot * Quat::angleAxis(m_smoothedX, Vec3::up()));
    if (GameObject* self = m_thisTransform.get())
        self->transform().setLocalRotation(m_cameraInitialRot * Quat::angleAxis(m_smoothedY, Vec3::right()));
}

}  // namespace game
