/*
 * Sets a listed group of objects to one state, skipping references that resolve to nothing.
 */
#include "mission/activate_cars.h"

namespace game {

void activate_cars::setAll(bool on) {
    for (const auto& c : cars)
        if (eng::GameObject* go = c.get()) go->SetActive(on);
}

}  // namespace game
