/*
 * Records where the particles are shortly after enabling, lets them fly for homingDelay, then
 * steers them back each frame by rewriting their velocities. With teleport on, the whole recorded
 * formation is shifted to a new place. OnEnable sizes the buffer that the homing coroutine reads
 * into, and OnDisable stops that coroutine.
 */
#include "effects/particleHomecoming.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace game::effects {

using eng::Vec3;

namespace {

constexpr float kRecordDelay = 0.05f;  // lets the system emit its first particles

// One frame of steering: each particle's velocity blends towards (home + shift - position) × pull,
// then is held to `maxSpeed`.
void steer(std::span<eng::render::Particle> particles, std::span<const Vec3> home, Vec3 shift, float pull,
           float maxSpeed, float blend) {
    // Particles and homes are paired by index, so the shorter span sets the count.
    const size_t n = std::min(particles.size(), home.size());
    for (size_t k = 0; k < n; ++k) {
        eng::render::Particle& p = particles[k];
        Vec3 desired = (home[k] + shift - p.position) * pull;
        // With home 2 units away, pull 3, no velocity and blend 0.5, desired is 6 and v is 3; a
        // maxSpeed of 2 then scales it to 2.
        Vec3 v = p.velocity + (desired - p.velocity) * blend;
        float sq = v.sqrMagnitude();
        // Comparing squares spares the root for slow particles, and v can't be zero in the
        // division.
        if (sq > maxSpeed * maxSpeed) v *= maxSpeed / std::sqrt(sq);
        p.velocity = v;
    }
}

}  // namespace

void particleHomecoming::OnEnable() {
    auto* ps = gameObject().GetComponent<eng::render::ParticleSystem>();
    m_System = ps;
    // Sized for the system's maximum up front, as homing reuses this buffer for each read.
    m_Particles.assign(ps ? static_cast<size_t>(std::max(0, ps->main.maxParticles)) : 0, {});
    routine_ = StartCoroutine(homing());
}

void particleHomecoming::OnDisable() {
    if (routine_) StopCoroutine(routine_);
    // Zero means no coroutine is held, so a second call stops nothing.
    routine_ = 0;
}

eng::Routine particleHomecoming::homing() {
    co_await eng::WaitForSeconds(kRecordDelay);
    eng::render::ParticleSystem* ps = m_System.get();
    if (!ps) co_return;
    numParticlesAlive = ps->getParticles(m_Particles);
    startPosition.resize(static_cast<size_t>(numParticlesAlive));
    for (size_t k = 0; k < startPosition.size(); ++k) startPosition[k] = m_Particles[k].position;
    co_await eng::WaitForSeconds(homingDelay);

    Vec3 target;
    // With teleport on but no target object, newPositionVector is used as it stands.
    eng::GameObject* targetObject = teleport ? newPositionTransform.get() : nullptr;
    if (!teleport) {
        target = newPositionVector = transform().position();
    } else if (targetObject) {
        target = newPositionVector = targetObject->transform().position();
    } else {
        target = newPositionVector;
    }
    // Zero without teleport, so particles return to their recorded positions. Worked out once:
    // later movement of this object or the target doesn't change it.
    const Vec3 shift = target - transform().position();
    float t = 0;

    for (;;) {
        ps = m_System.get();
        if (!ps || ps->getParticles(m_Particles) == 0) co_return;
        // Counts from the start of steering and serves as the blend, so the pull grows over one
        // second and then sets the velocity outright.
        t += eng::Time::deltaTime();
        // Every recorded slot is steered and written back, even when fewer particles are alive now:
        // the recorded count is the one the effect works with from here on.
        auto recorded = static_cast<size_t>(numParticlesAlive);
        steer(std::span(m_Particles).first(recorded), startPosition, shift, speed, std::max(0.f, maxSpeed),
              eng::mathf::clamp01(t));
        ps->setParticles(m_Particles, numParticlesAlive);
        co_await eng::NextFrame{};
    }
}

void particleHomecoming::reflect(eng::TypeBuilder<particleHomecoming>& b) {
    b.field("speed", &particleHomecoming::speed)
        .field("maxSpeed", &particleHomecoming::maxSpeed)
        .field("homingDelay", &particleHomecoming::homingDelay)
        .field("teleport", &particleHomecoming::teleport)
        .field("numParticlesAlive", &particleHomecoming::numParticlesAlive)
        .ref("newPositionTransform", &particleHomecoming::newPositionTransform)
        .ref("m_System", &particleHomecoming::m_System);
}

}  // namespace game::effects
