// The test program's start-up: it registers the component types of the render module and the audio module, as
// the game registers every module's at its own.
#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderTypes.h"

namespace {

const bool kRegistered = [] {
    eng::render::registerRenderTypes();
    eng::audio::registerAudioTypes();
    return true;
}();

}  // namespace
