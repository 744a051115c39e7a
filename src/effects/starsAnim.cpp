/*
 * Runs a countdown in Update that switches on one list entry each time it expires, until `ea`
 * entries have had their turn. OnEnable sets that number to three and rewinds through Reset, which
 * can also restart a finished run.
 */
#include "effects/starsAnim.h"

namespace game::effects {

eng::Ref<starsAnim> starsAnim::myStarFxController;

namespace {
void setStar(const std::vector<eng::ObjRef>& stars, int32_t i, bool on) {
    // A missing entry is skipped but still takes its turn, so a short list does not stall the
    // countdown.
    if (i < 0 || static_cast<size_t>(i) >= stars.size()) return;
    if (eng::GameObject* star = stars[static_cast<size_t>(i)].get()) star->SetActive(on);
}
}  // namespace

void starsAnim::OnEnable() {
    isEnd = false;
    ea = 3;
    currentEa = 0;
    myStarFxController = this;
    Reset();
}

void starsAnim::Reset() {
    setStar(starFX, 0, false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void starsAnim::Update() {
    if (isEnd) return;
    currentDelay -= eng::Time::deltaTime();
    if (currentDelay > 0) return;
    // The end comes one delay after the last star: with ea 3 and delay 0.5, stars appear near 0.5,
    // 1.0 and 1.5 s, and isEnd is set near 2.0 s.
    if (currentEa == ea) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
        return;
    }
    currentDelay = delay;
    setStar(starFX, currentEa, true);
    ++currentEa;
}

void starsAnim::OnDestroy() {
    // Cleared only while it still points here, so destroying an old instance leaves a newer one
    // registered.
    if (myStarFxController.handle() == handle()) myStarFxController = nullptr;
}

void starsAnim::reflect(eng::TypeBuilder<starsAnim>& b) {
    b.field("ea", &starsAnim::ea)
        .field("currentEa", &starsAnim::currentEa)
        .field("delay", &starsAnim::delay)
        .field("currentDelay", &starsAnim::currentDelay)
        .field("isEnd", &starsAnim::isEnd)
        .field("idStar", &starsAnim::idStar)
        .ref("starFX", &starsAnim::starFX)
        .op("Reset", &starsAnim::Reset);
}

}  // namespace game::effects
