/*
 * Gives each listed effect its own coroutine, so the waits run side by side. Disabling drops the
 * pending waits before it switches the effects off.
 */
#include "effects/dispersePixelsInitiator.h"

#include "effects/dispersePixels.h"

namespace game::effects {

eng::Routine dispersePixelsInitiator::enableAfter(eng::Ref<dispersePixels> d, float delay) {
    if (delay > 0) co_await eng::WaitForSeconds(delay);
    // Looked up only after the wait, since the effect may be gone by then.
    if (dispersePixels* p = d.get()) p->setEnabled(true);
}

void dispersePixelsInitiator::OnEnable() {
    // Entry i waits i × executionInterval: at 0.01 the fourth starts after 0.03 s.
    for (size_t i = 0; i < dispersePixelsObjects.size(); ++i)
        StartCoroutine(enableAfter(dispersePixelsObjects[i], executionInterval * float(i)));
}

void dispersePixelsInitiator::OnDisable() {
    StopAllCoroutines();
    for (const auto& d : dispersePixelsObjects)
        if (dispersePixels* p = d.get()) p->setEnabled(false);
}

void dispersePixelsInitiator::reflect(eng::TypeBuilder<dispersePixelsInitiator>& b) {
    b.field("executionInterval", &dispersePixelsInitiator::executionInterval)
        .ref("dispersePixelsObjects", &dispersePixelsInitiator::dispersePixelsObjects);
}

}  // namespace game::effects
