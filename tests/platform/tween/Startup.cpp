// The test program's start-up: it registers the component types of the tween module, as the
// game registers every module's at its own.
#include "platform/tween/TweenTypes.h"

namespace {

const bool kRegistered = [] {
    eng::tween::registerTweenTypes();
    return true;
}();

}  // namespace
