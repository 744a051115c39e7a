// The test program's start-up: it registers the component types of the scenery module, as the
// game registers every module's at its own.
#include "platform/scenery/SceneryTypes.h"

namespace {

const bool kRegistered = [] {
    eng::scenery::registerSceneryTypes();
    return true;
}();

}  // namespace
