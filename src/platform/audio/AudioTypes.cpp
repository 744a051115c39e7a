/*
 * Registers the listener and source components with the type registry.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace eng::audio {

void registerAudioTypes() {
    eng::registerTypes<AudioListener, AudioSource>();
}

}  // namespace eng::audio
