/*
 * Clears one of two flags on request, and exposes both flags and that operation through
 * reflection.
 */
#include "effects/shakeEffect.h"

namespace game::effects {

void shakeEffect::enableBool() {
    shakeEnabled = false;
}

void shakeEffect::reflect(eng::TypeBuilder<shakeEffect>& b) {
    b.field("shakeEnabled", &shakeEffect::shakeEnabled)
        .field("shakeDisabled", &shakeEffect::shakeDisabled)
        .op("enableBool", &shakeEffect::enableBool);
}

}  // namespace game::effects
