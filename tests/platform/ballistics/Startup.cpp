// The test program's start-up: it registers the component types of the ballistics module and those it uses,
// as the game registers every module's at its own.
#include "platform/ballistics/BallisticsTypes.h"

namespace {

const bool kRegistered = [] {
    eng::ballistics::registerBallisticsTypes();
    return true;
}();

}  // namespace
