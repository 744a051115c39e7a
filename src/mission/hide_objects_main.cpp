/*
 * Goes through its list once at Start, skipping references that resolve to nothing.
 */
#include "mission/hide_objects_main.h"

namespace game {

void hide_objects_main::Start() {
    for (const auto& o : main_objects)
        if (eng::GameObject* go = o.get()) go->SetActive(false);
}

}  // namespace game
