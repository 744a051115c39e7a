#include "ads/UserConsent_Info.h"
#include "content/Scenes.h"
#include "content/ScreenViews.h"
#include "content/UiBuild.h"
#include "mission/gotomain.h"
#include "platform/core/Engine.h"

namespace game {

// Loaded by name from the privacy button of the settings: the consent service runs its own flow
// (its form over this screen while consent is required), and the player goes back to the menu.
void buildConsentScene(eng::Engine& e) {
    using namespace ui;
    auto& root = e.createObject("ConsentScene");
    root.AddComponent<UserConsent_Info>();
    auto& screen = canvas(e, "ConsentCanvas", 0);
    auto& backdrop = image(screen, "ConsentBackdrop", fill(), "loading_bg", color::white).gameObject();
    auto& box = image(backdrop, "ConsentDialog", at(0, 0, 820, 440), "dialog", color::panel).gameObject();
    text(box, "ConsentTitle", pinned(0.5f, 1, 0, -55, 700, 60), "PRIVACY CHOICES", 44);
    text(box, "ConsentBody", at(0, 30, 720, 160),
         "Our consent partner asks for your choices about ads and analytics where the law needs them. "
         "You can come back here from the settings at any time to change them.",
         26, eng::ui::Alignment::UpperLeft);
    auto& done =
        button(box, "ConsentContinueButton", at(0, -140, 300, 80), "button", "CONTINUE", color::green, 32);
    done.gameObject().AddComponent<gotomain>();
    onClick(done, done.gameObject(), gotomain::kTypeName, "mainmenu");
    content::logScreenViews({{&backdrop, "consent"}});
}

}  // namespace game
