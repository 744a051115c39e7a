/*
 * Turns the first matching trigger entry into a reported failure, after destroying the objects
 * tagged "Enemy".
 */
#include "mission/gameover.h"

#include "platform/core/Engine.h"

namespace game {

void gameover::OnTriggerEnter(const eng::Contact& c) {
    if (isgameover || !c.other || !c.other->CompareTag("gameover")) return;
    // Set before anything is destroyed or reported, so a further entry cannot report a second
    // failure.
    isgameover = true;
    auto& e = gameObject().engine();
    for (eng::GameObject* enemy : e.findAllWithTag("Enemy")) e.destroy(*enemy);
    reportFailure(e, reason);
}

}  // namespace game
