#include "effects/selfDestroy.h"

namespace game::effects {

namespace {
eng::Routine destroyAfter(eng::GameObject& go, float seconds) {
    co_await eng::WaitForSeconds(seconds);
    go.engine().destroy(go);
}
}  // namespace

// Each enable arms the timer afresh: a clone that is switched off and on again waits the whole
// delay from the second enable.
void selfDestroy::OnEnable() {
    timer_ = StartCoroutine(destroyAfter(gameObject(), delayInSecond));
}

void selfDestroy::OnDisable() {
    if (timer_) StopCoroutine(timer_);
    timer_ = 0;
}

void selfDestroy::reflect(eng::TypeBuilder<selfDestroy>& b) {
    b.field("delayInSecond", &selfDestroy::delayInSecond);
}

}  // namespace game::effects
