/*
 * Plays the referenced audio source on each enable, or does nothing without one.
 */
#include "mission/playstarsound.h"

#include "platform/audio/AudioSource.h"

namespace game {

void playstarsound::OnEnable() {
    if (eng::audio::AudioSource* s = starmp3.get()) s->Play();
}

}  // namespace game
