/*
 * Advances the sweep by unscaled time, so it runs on while game time is stopped, and wraps it at
 * 1.
 */
#include "frontend/UIShine.h"

#include <cmath>

#include "platform/core/Time.h"

namespace game {

void UIShine::Update() {
    if (period <= 0) return;
    phase_ = std::fmod(phase_ + eng::Time::unscaledDeltaTime() / period, 1.f);
}

}  // namespace game
