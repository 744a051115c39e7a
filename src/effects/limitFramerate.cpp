/*
 * Hands fps to the engine once, on Awake; later edits to it do nothing.
 */
#include "effects/limitFramerate.h"

namespace game::effects {

void limitFramerate::Awake() {
    eng::Time::setTargetFrameRate(fps);
}

void limitFramerate::reflect(eng::TypeBuilder<limitFramerate>& b) {
    b.field("fps", &limitFramerate::fps);
}

}  // namespace game::effects
