// The test program's start-up: it registers the component types of the anim module, as the
// game registers every module's at its own.
#include "platform/anim/AnimTypes.h"

namespace {

const bool kRegistered = [] {
    eng::anim::registerAnimTypes();
    return true;
}();

}  // namespace
