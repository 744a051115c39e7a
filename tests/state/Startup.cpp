// The test program's start-up: it registers the component types of the state module, as the
// game registers every module's at its own.
#include "state/StateTypes.h"

namespace {

const bool kRegistered = [] {
    game::registerStateTypes();
    return true;
}();

}  // namespace
