/*
 * Searches by tag on each call, so callers must test for null.
 */
#include "player/MainCamera.h"

#include "platform/core/Engine.h"

namespace game::player {

eng::Transform* mainCameraTransform() {
    eng::GameObject* go = eng::Engine::current().findWithTag("MainCamera");
    return go ? &go->transform() : nullptr;
}

}  // namespace game::player
