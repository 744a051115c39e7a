/*
 * Start silences the particle system until the first press. Key presses and outside calls both go
 * through offOnButton, which ignores them while the system is alive.
 */
#include "effects/magicEffectButton.h"

#include "platform/input/Input.h"

namespace game::effects {

void magicEffectButton::Start() {
    // A system on this object takes precedence over the one set in ps.
    if (auto* own = gameObject().GetComponent<eng::render::ParticleSystem>()) ps = own;
    if (auto* system = ps.get()) {
        system->stop();
        system->clear();
    }
}

void magicEffectButton::Update() {
    if (!button.empty() && eng::input::Input::GetKeyDown(button)) offOnButton();
}

void magicEffectButton::offOnButton() {
    eng::render::ParticleSystem* system = ps.get();
    if (!system || system->isAlive()) return;
    // Switching the object off and on restarts the effect from its beginning.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    // Covers a system that the switch above did not start.
    if (!system->isPlaying()) system->play();
}

void magicEffectButton::reflect(eng::TypeBuilder<magicEffectButton>& b) {
    b.field("button", &magicEffectButton::button)
        .ref("ps", &magicEffectButton::ps)
        .op("offOnButton", &magicEffectButton::offOnButton);
}

}  // namespace game::effects
