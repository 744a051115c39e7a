/*
 * Records a weapon choice and applies it at each update, switching only objects whose active state
 * differs.
 */
#include "player/weaponselector.h"

namespace game {

void weaponselector::selectWeapon(int index) {
    // An out-of-range index keeps the old choice.
    if (index >= 0 && index < static_cast<int>(weapons.size())) selected = index;
}

void weaponselector::Update() {
    for (size_t i = 0; i < weapons.size(); ++i) {
        eng::GameObject* w = weapons[i].get();
        bool show = !hideweapons && static_cast<int>(i) == selected;
        if (w && w->activeSelf() != show) w->SetActive(show);
    }
}

}  // namespace game
