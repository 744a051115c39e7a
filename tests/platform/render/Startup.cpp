// The test program's start-up: it registers the component types of the render module (with the UI), as the
// game registers every module's at its own.
#include "platform/render/RenderTypes.h"

namespace {

const bool kRegistered = [] {
    eng::render::registerRenderTypes();
    return true;
}();

}  // namespace
