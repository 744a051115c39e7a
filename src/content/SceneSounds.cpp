/*
 * Adds the scene's bullet impact sound object and hooks one shared click source up to the buttons.
 */
#include "content/SceneSounds.h"

#include "effects/ImpactSounds.h"
#include "media/sound/Sounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Selectable.h"

namespace game {

void addMissionSounds(eng::Engine& e) {
    auto& go = e.createObject("ImpactSounds");
    // Its own clip is the commonest impact; every hit plays as a one-shot over it.
    go.AddComponent<eng::audio::AudioSource>().clip = &sounds::kImpactHard;
    go.AddComponent<effects::ImpactSounds>();
}

void addButtonClicks(eng::Engine& e, std::string_view clickObject) {
    eng::GameObject* click = e.find(clickObject);
    auto* src = click ? click->GetComponent<eng::audio::AudioSource>() : nullptr;
    if (!src) return;
    // The listeners keep this reference and check it on each press, so a press after the source is
    // gone does nothing.
    eng::Ref<eng::audio::AudioSource> ref = src;
    // Buttons created after this call get no click, and a second call would add a second listener
    // to each.
    for (eng::ui::Button* b : e.findObjectsOfType<eng::ui::Button>(true))
        b->onClick.addListener([ref] {
            if (auto* a = ref.get()) a->PlayOneShot(a->clip);
        });
}

}  // namespace game
