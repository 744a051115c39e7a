/*
 * Writes the position back only when an axis was out of range: with the defaults, x = 7 becomes 6.
 */
#include "effects/moveLimit.h"

#include <algorithm>

namespace game::effects {

void moveLimit::Update() {
    eng::Vec3 p = transform().localPosition();
    // std::clamp needs MinRange <= MaxRange on every axis.
    const eng::Vec3 clamped{std::clamp(p.x, MinRange.x, MaxRange.x), std::clamp(p.y, MinRange.y, MaxRange.y),
                            std::clamp(p.z, MinRange.z, MaxRange.z)};
    if (clamped.x != p.x || clamped.y != p.y || clamped.z != p.z) transform().setLocalPosition(clamped);
}

}  // namespace game::effects
