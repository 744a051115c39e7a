/*
 * Shows an effect for a fixed time by pairing each enable with a delayed switch-off.
 */
#include "mission/effecttransition.h"

namespace game {

void effecttransition::OnEnable() {
    if (eng::GameObject* fx = effect.get()) fx->SetActive(true);
    // A call left from an earlier enable would cut this showing short.
    CancelInvoke("disableObj");
    Invoke("disableObj", kSeconds);
}

void effecttransition::disableObj() {
    if (eng::GameObject* fx = effect.get()) fx->SetActive(false);
}

}  // namespace game
