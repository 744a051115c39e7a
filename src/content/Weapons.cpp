/*
 * Packs a weapon's four ratings into a sprite name, so weapon 0 gives
 * "weapon_props/damage=35,range=40,zoom=30,stability=70".
 */
#include "content/Weapons.h"

namespace game::content {

std::string propertiesSprite(int i) {
    // at() throws on an index outside 0 to 11; a negative one wraps to a huge size_t.
    const WeaponSpec& w = kWeapons.at(static_cast<size_t>(i));
    return "weapon_props/damage=" + std::to_string(w.damage) + ",range=" + std::to_string(w.range) +
           ",zoom=" + std::to_string(w.zoom) + ",stability=" + std::to_string(w.stability);
}

}  // namespace game::content
