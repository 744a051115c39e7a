/*
 * Plays or stops a particle system to match the toggle's state each time onOff runs, and does
 * nothing while either reference is empty.
 */
#include "effects/toggleParticleSystem.h"

namespace game::effects {

void toggleParticleSystem::OnEnable() {
    // A system on this object replaces the wired reference; without one, the wired reference
    // stays.
    if (auto* own = gameObject().GetComponent<eng::render::ParticleSystem>()) ps = own;
}

void toggleParticleSystem::onOff() {
    eng::render::ParticleSystem* system = ps.get();
    eng::ui::Toggle* toggle = toggleButton.get();
    if (!system || !toggle) return;
    if (toggle->isOn())
        system->play();
    else
        system->stop();
}

void toggleParticleSystem::reflect(eng::TypeBuilder<toggleParticleSystem>& b) {
    b.ref("ps", &toggleParticleSystem::ps)
        .ref("toggleButton", &toggleParticleSystem::toggleButton)
        .op("onOff", &toggleParticleSystem::onOff);
}

}  // namespace game::effects
