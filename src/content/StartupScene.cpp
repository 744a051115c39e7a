#include "content/Scenes.h"
#include "platform/core/Engine.h"

namespace game {

void buildStartupScene(eng::Engine& e) {
    // Filled by the subsystem that owns this scene; a scene with only its root is valid.
    e.createObject("StartupScene");
}

}  // namespace game
