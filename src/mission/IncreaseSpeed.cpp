/*
 * On a player contact, copies the configured flag onto the boost button's active state; other
 * contacts, or an unset button, change nothing.
 */
#include "mission/IncreaseSpeed.h"

namespace game {

void IncreaseSpeed::OnTriggerEnter(const eng::Contact& c) {
    if (!c.other || !c.other->CompareTag("Player")) return;
    if (eng::GameObject* b = NosButton.get()) b->SetActive(increaseSpeed);
}

}  // namespace game
