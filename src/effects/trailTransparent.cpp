/*
 * Writes one info line to the log on each enable.
 */
#include "effects/trailTransparent.h"

#include "platform/core/Log.h"

namespace game::effects {

void trailTransparent::OnEnable() {
    eng::Log::info("script was enabled");
}

}  // namespace game::effects
