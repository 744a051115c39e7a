/*
 * Adds TweenPath to the type registry when registerTweenTypes is called.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/tween/TweenPath.h"

namespace eng::tween {

void registerTweenTypes() {
    eng::registerTypes<TweenPath>();
}

}  // namespace eng::tween
