/*
 * Switches on two particle objects in turn from a coroutine begun at Start, and does not switch
 * them off again.
 */
#include "mission/smokingscript.h"

namespace game {

void smokingscript::Start() {
    StartCoroutine(smoke());
}

eng::Routine smokingscript::smoke() {
    co_await eng::WaitForSeconds(6.5f);
    if (eng::GameObject* p = particleobjects.size() > 0 ? particleobjects[0].get() : nullptr)
        p->SetActive(true);
    // Counted from the end of the first wait, so the second comes on at 9.5 s even if the first
    // object is absent.
    co_await eng::WaitForSeconds(3.f);
    if (eng::GameObject* p = particleobjects.size() > 1 ? particleobjects[1].get() : nullptr)
        p->SetActive(true);
}

}  // namespace game
