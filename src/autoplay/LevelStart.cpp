/*
 * Looks up how many levels a mode has and starts a level by storing the choice before loading its
 * scene.
 */
#include "autoplay/LevelStart.h"

#include "platform/core/Engine.h"
#include "state/Progress.h"

namespace game::autoplay {

int levelCount(int mode) {
    const ModeRow* row = modeRow(mode);
    return row ? row->levels : 0;
}

bool startLevel(eng::Engine& e, int mode, int levelIndex) {
    // An unknown mode has 0 levels, so it is refused here too.
    if (levelIndex < 0 || levelIndex >= levelCount(mode)) return false;
    progress::chooseMode(mode);
    progress::confirmMode();
    progress::setLevel(levelIndex);
    return e.loadScene(confirmedRow(mode).sceneName);
}

}  // namespace game::autoplay
