// The test program's start-up: it registers the component types of the audio module, as the
// game registers every module's at its own.
#include "platform/audio/AudioTypes.h"

namespace {

const bool kRegistered = [] {
    eng::audio::registerAudioTypes();
    return true;
}();

}  // namespace
