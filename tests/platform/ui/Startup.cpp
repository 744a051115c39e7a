// The test program's start-up: it registers the component types of the UI module, as the
// game registers every module's at its own.
#include "platform/ui/UiTypes.h"

namespace {

const bool kRegistered = [] {
    eng::ui::registerUiTypes();
    return true;
}();

}  // namespace
