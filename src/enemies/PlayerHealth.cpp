/*
 * Shows the player's health on a slider and, outside mode 1, on an image too. Start sizes the
 * slider from the Health component, and Health calls SetHealth after each hit it counts.
 */
#include "enemies/PlayerHealth.h"

#include "enemies/Health.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "state/Progress.h"

namespace game {

void PlayerHealth::Start() {
    auto& e = gameObject().engine();
    if (eng::GameObject* p = e.findWithTag("Player")) playerHealth = p->GetComponent<Health>();
    healthBar = gameObject().GetComponent<eng::ui::Slider>();
    Health* h = playerHealth.get();
    if (!h) return;
    // Health::Start must have run by now; until then maxHealth is still its default of 100.
    const float max = static_cast<float>(h->maxHealth);
    if (auto* s = healthBar.get()) {
        s->maxValue = max;
        s->setValue(max);
    }
    if (progress::mode() != 1)
        if (auto* b = blueHealth.get()) b->setFillAmount(max);
}

void PlayerHealth::SetHealth(float hp) {
    if (auto* s = healthBar.get()) s->setValue(hp);
    // Outside mode 1 health starts at 1, so it serves directly as the fill fraction: 0.9 fills
    // nine tenths.
    if (progress::mode() != 1)
        if (auto* b = blueHealth.get()) b->setFillAmount(hp);
}

}  // namespace game
