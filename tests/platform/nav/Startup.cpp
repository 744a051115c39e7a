// The test program's start-up: it registers the component types of the nav module, as the
// game registers every module's at its own.
#include "platform/nav/NavTypes.h"

namespace {

const bool kRegistered = [] {
    eng::nav::registerNavTypes();
    return true;
}();

}  // namespace
