/*
 * Starts the particle system found on its own object at each enable; without one it only writes
 * the log line.
 */
#include "mission/playEffect.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void playEffect::OnEnable() {
    eng::Log::info("playEffect script enabled");
    if (auto* ps = gameObject().GetComponent<eng::render::ParticleSystem>()) ps->play();
}

}  // namespace game
