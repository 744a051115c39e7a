#include "content/SceneSounds.h"

#include "effects/ImpactSounds.h"
#include "media/sound/Sounds.h"
#include "platform/audio/AudioSource.h"

namespace game {

void addMissionSounds(eng::Engine& e) {
    auto& go = e.createObject("ImpactSounds");
    // Its own clip is the commonest impact; every hit plays as a one-shot over it.
    go.AddComponent<eng::audio::AudioSource>().clip = &sounds::kImpactHard;
    go.AddComponent<effects::ImpactSounds>();
}

}  // namespace game
