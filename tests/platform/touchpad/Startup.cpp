// The test program's start-up: it registers the component types of the touchpad module, as the
// game registers every module's at its own.
#include "platform/touchpad/TouchpadTypes.h"

namespace {

const bool kRegistered = [] {
    eng::touchpad::registerTouchpadTypes();
    return true;
}();

}  // namespace
