// The test program's start-up: it registers the component types of the UI module and the audio module, as the
// game registers every module's at its own.
#include "platform/audio/AudioTypes.h"
#include "platform/ui/UiTypes.h"

namespace {

const bool kRegistered = [] {
    eng::ui::registerUiTypes();
    eng::audio::registerAudioTypes();
    return true;
}();

}  // namespace
