/*
 * Starts a repeating engine call on the target's component when enabled and cancels it when
 * disabled, looking the receiver up afresh each time and doing nothing if there is none.
 */
#include "frontend/RepeatOnEnable.h"

namespace game {

eng::Component* RepeatOnEnable::receiver() const {
    return target ? target->GetComponentByName(type) : nullptr;
}

void RepeatOnEnable::OnEnable() {
    if (auto* c = receiver()) gameObject().engine().invoke(*c, op, delay, rate);
}

void RepeatOnEnable::OnDisable() {
    if (auto* c = receiver()) gameObject().engine().cancelInvoke(*c, op);
}

}  // namespace game
