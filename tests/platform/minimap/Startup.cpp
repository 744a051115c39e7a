// The test program's start-up: it registers the component types of the minimap module, as the
// game registers every module's at its own.
#include "platform/minimap/MinimapTypes.h"

namespace {

const bool kRegistered = [] {
    eng::minimap::registerMinimapTypes();
    return true;
}();

}  // namespace
