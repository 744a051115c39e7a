/*
 * Registers the touch area and touch pad components with the type registry.
 */
#include "platform/touchpad/TouchpadTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/touchpad/TouchPad.h"

namespace eng::touchpad {

void registerTouchpadTypes() {
    eng::registerTypes<TouchArea, TouchPad>();
}

}  // namespace eng::touchpad
