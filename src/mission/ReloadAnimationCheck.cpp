/*
 * Writes a fixed word to the log and changes no state.
 */
#include "mission/ReloadAnimationCheck.h"

#include "platform/core/Log.h"

namespace game {

void ReloadAnimationCheck::reloadAnimation() {
    eng::Log::info("check");
}

}  // namespace game
