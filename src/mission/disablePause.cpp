/*
 * Drives two buttons as the inverse of its own enabled state; disabling shows both, whatever state
 * they were in before.
 */
#include "mission/disablePause.h"

#include "platform/core/Engine.h"

namespace game {

void disablePause::OnEnable() {
    show(false);
}
void disablePause::OnDisable() {
    show(true);
}

void disablePause::show(bool on) {
    if (eng::GameObject* p = pause_btn.get()) p->SetActive(on);
    if (eng::GameObject* i = info_btn.get()) i->SetActive(on);
}

}  // namespace game
