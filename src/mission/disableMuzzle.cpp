/*
 * Switches its own object off from Start, by a named delayed call in mode 1 and directly in other
 * modes.
 */
#include "mission/disableMuzzle.h"

#include "platform/core/GameObject.h"
#include "state/Progress.h"

namespace game {

void disableMuzzle::Start() {
    if (progress::mode() == 1)
        Invoke("disableMuzle", kSnowDelay);
    else
        disableMuzle();
}

void disableMuzzle::disableMuzle() {
    gameObject().SetActive(false);
}

}  // namespace game
