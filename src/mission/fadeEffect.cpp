/*
 * Hands its own object to the engine for delayed destruction on enable.
 */
#include "mission/fadeEffect.h"

#include "platform/core/Engine.h"

namespace game {

void fadeEffect::OnEnable() {
    gameObject().engine().destroy(gameObject(), kSeconds);
}

}  // namespace game
