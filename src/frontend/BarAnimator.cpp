#include "frontend/BarAnimator.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Selectable.h"

namespace game {

void BarAnimator::Update() {
    if (cycle <= 0) return;
    phase_ = std::fmod(phase_ + eng::Time::deltaTime() * speed / cycle, 1.f);
    if (auto* s = gameObject().GetComponent<eng::ui::Slider>())
        s->setValue(s->minValue + (s->maxValue - s->minValue) * phase_);
}

}  // namespace game
