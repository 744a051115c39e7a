/*
 * Advances a phase from 0 to 1 and maps it onto the slider's range; a cycle of zero or less stops
 * the animation before the division.
 */
#include "frontend/BarAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Selectable.h"

namespace game {

void BarAnimator::Update() {
    if (cycle <= 0) return;
    const float p = phase_ + eng::Time::deltaTime() * speed / cycle;
    // Looping keeps the overshoot: a phase of 1.02 goes on at 0.02.
    phase_ = loop ? std::fmod(p, 1.f) : std::min(p, 1.f);
    if (auto* s = gameObject().GetComponent<eng::ui::Slider>())
        s->setValue(s->minValue + (s->maxValue - s->minValue) * phase_);
}

}  // namespace game
