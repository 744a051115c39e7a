/*
 * Applies one record of scenery switches, picked by the current level index, when it starts.
 */
#include "mission/environment_manager.h"

#include "state/Progress.h"

namespace game {

void environment_manager::Start() {
    const int level = progress::level();
    // An index outside the list leaves the scenery as it stands.
    if (level < 0 || level >= static_cast<int>(TotalLevels.size())) return;
    const hideObject& l = TotalLevels[static_cast<size_t>(level)];
    for (const auto& o : l.objectsToHide)
        if (eng::GameObject* go = o.get()) go->SetActive(false);
    // Runs after the hiding loop, so an object in both lists ends up on.
    for (const auto& o : l.objectsToShow)
        if (eng::GameObject* go = o.get()) go->SetActive(true);
}

}  // namespace game
