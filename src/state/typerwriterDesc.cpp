/*
 * Fills in the Typewriter hooks for a single reveal, with progress::mode() choosing both the
 * character delay and whether game time stops.
 */
#include "state/typerwriterDesc.h"

#include "platform/core/Time.h"
#include "state/Progress.h"

namespace game {

void typerwriterDesc::Awake() {
    disableText();
    starttype();
}

float typerwriterDesc::characterDelay() const {
    return progress::mode() == 3 ? 0.00000001f : 0.005f;
}

void typerwriterDesc::endRule() {
    int m = progress::mode();
    if (m == 2 || m == 3) eng::Time::setTimeScale(0);
}

}  // namespace game
