/*
 * Loads scene 1 when its registered operation is called.
 */
#include "mission/gotomain.h"

#include "platform/core/Engine.h"

namespace game {

void gotomain::mainmenu() {
    gameObject().engine().loadScene(1);
}

}  // namespace game
