/*
 * Pairs an added component with a destroy on disable, finding it again by type instead of keeping
 * a pointer.
 */
#include "mission/weaponActive.h"

#include "platform/core/Engine.h"
#include "player/TouchRotation.h"

namespace game {

void weaponActive::OnEnable() {
    gameObject().AddComponent<TouchRotation>();
}

void weaponActive::OnDisable() {
    if (auto* t = gameObject().GetComponent<TouchRotation>()) gameObject().engine().destroy(*t);
}

}  // namespace game
