#include "content/Scenes.h"
#include "platform/core/Engine.h"

namespace game {

void registerResources(eng::Engine&) {
    // Resource templates ("Cutscenes/...", "NewCityLevels/...") are registered by the mission content.
}

}  // namespace game
