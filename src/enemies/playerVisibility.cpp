/*
 * Builds one log line from a fixed prefix and the looked-up effect name.
 */
#include "enemies/playerVisibility.h"

#include "enemies/ShotRecord.h"
#include "platform/core/Log.h"

namespace game {

void playerVisibility::EffectName() {
    eng::Log::info("effect name" + enemies::bulletTimeEffectName(7));
}

}  // namespace game
