/*
 * Reads, writes and the touch pads' source all go through one pointer, which is never null, so a
 * rebind reaches them together.
 */
#include "player/AimSensitivity.h"

#include "platform/touchpad/TouchPad.h"

namespace game::player {

namespace {
float standIn = 1.f;
float* bound = &standIn;
}  // namespace

float touchSensitivityValue() {
    return *bound;
}
void setTouchSensitivityValue(float v) {
    *bound = v;
}

void bindTouchSensitivity(float* storage) {
    bound = storage ? storage : &standIn;
    eng::touchpad::setSensitivitySource([] { return *bound; });
}

}  // namespace game::player
