// The level list's mission text types itself out for each level the player picks.
#include "content/MainMenuParts.h"
#include "frontend/LevelSelection.h"
#include "media/sound/Sounds.h"
#include "platform/audio/AudioSource.h"
#include "state/typewriterselection.h"

namespace game::menu {

void revealMissionTexts(Scene& s) {
    auto* list = s.levelList.GetComponent<LevelSelection>();
    eng::ui::Text* text = list ? list->missionText.get() : nullptr;
    if (!text) return;
    eng::GameObject& shown = text->gameObject();
    auto& typing = shown.AddComponent<eng::audio::AudioSource>();
    typing.clip = &sounds::kTyping;
    shown.AddComponent<typewriterselection>([&](typewriterselection& t) { t.hit = &typing; });
    // A pick writes the level's text, then opens the text afresh, which starts its reveal.
    for (const eng::ObjRef& entry : list->Levels) {
        eng::GameObject* e = entry.get();
        eng::Transform* b = e ? e->transform().child(0) : nullptr;
        auto* button = b ? b->gameObject().GetComponent<eng::ui::Button>() : nullptr;
        if (!button) continue;
        ui::onClickShow(*button, shown, false);
        ui::onClickShow(*button, shown, true);
    }
}

}  // namespace game::menu
