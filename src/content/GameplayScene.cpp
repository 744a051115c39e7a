#include "content/Scenes.h"
#include "platform/core/Engine.h"

namespace game {

void buildGameplayScene(eng::Engine& e, int mode) {
    // Filled by the mission subsystem; a scene with only its root is valid.
    e.createObject(mode == 1 ? "Snow GP" : mode == 2 ? "City GP" : "City GP New");
}

}  // namespace game
