/*
 * Rewrites the figures when the weapon panel's index differs from the last one shown, and blanks
 * them when that index has no row of ratings.
 */
#include "frontend/WeaponStats.h"

#include <string>

namespace game {

void WeaponStats::show() {
    const CarSelection* panel = weapons.get();
    if (!panel) return;
    const int w = panel->SeclectedCarIndex;
    if (w == shown_) return;
    shown_ = w;
    const bool known = w >= 0 && w < static_cast<int>(ratings.size());
    for (size_t i = 0; i < figures.size(); ++i)
        if (eng::ui::Text* t = figures[i].get())
            t->text = known ? std::to_string(ratings[static_cast<size_t>(w)][i]) : std::string();
}

}  // namespace game
