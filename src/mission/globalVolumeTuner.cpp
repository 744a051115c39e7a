/*
 * Mutes the listener at start, then copies the slider's value to it on each slider() call; without
 * a slider the volume stays as it is.
 */
#include "mission/globalVolumeTuner.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Selectable.h"

namespace game {

void globalVolumeTuner::Start() {
    eng::audio::AudioListener::setVolume(0);
}

void globalVolumeTuner::slider() {
    if (eng::ui::Slider* s = mainSlider.get()) eng::audio::AudioListener::setVolume(s->value());
}

}  // namespace game
