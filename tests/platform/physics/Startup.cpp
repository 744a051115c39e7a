// The test program's start-up: it registers the component types of the physics module, as the
// game registers every module's at its own.
#include "platform/physics/PhysicsTypes.h"

namespace {

const bool kRegistered = [] {
    eng::physics::registerPhysicsTypes();
    return true;
}();

}  // namespace
