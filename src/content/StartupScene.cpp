/*
 * Builds the first scene's object tree in one pass: a controller, a canvas, and on it a splash, an
 * agreement dialog and a loading panel. The dialog and the loading panel are finished and then
 * switched off, so the scene starts on the splash. The controller is made first because the
 * buttons are wired to it, and its panel pointers are filled in last, once the panels exist.
 * Buttons reach their handlers through type and method names held as strings, so renaming a
 * handler still compiles but breaks the tap.
 */
#include "ads/UserConsent_Info.h"
#include "content/SceneVisuals.h"
#include "content/Scenes.h"
#include "content/ScreenViews.h"
#include "content/UiBuild.h"
#include "frontend/BarAnimator.h"
#include "frontend/LoadMenu.h"
#include "frontend/LoadingAnimation.h"
#include "frontend/RepeatOnEnable.h"
#include "frontend/privacy_policy.h"
#include "frontend/quitButton.h"
#include "platform/core/Engine.h"

namespace game {

// Build index 0: the splash, the one-time privacy agreement and the loading panel before the menu.
void buildStartupScene(eng::Engine& e) {
    using namespace ui;
    using eng::ui::Alignment;

    auto& controller = e.createObject("LoadMenu");
    auto& load = controller.AddComponent<LoadMenu>();
    // The consent service is asked at each start whether the player must give consent first.
    controller.AddComponent<UserConsent_Info>();
    load.sceneToLoad = "MainMenu";

    auto& root = canvas(e, "StartupCanvas", 0);

    auto& splash = image(root, "Splash", fill(), "splash", color::white).gameObject();
    text(splash, "GameTitle", at(0, 80, 1000, 120), "SNIPER MISSIONS", 84);
    text(splash, "Tagline", at(0, -10, 900, 50), "Aim. Breathe. Take the shot.", 32).color = color::accent;

    // The agreement, over the splash.
    auto& privacy = image(root, "PrivacyPanel", fill(), "", color::dark, 0.85f).gameObject();
    auto& dialog = image(privacy, "PrivacyDialog", at(0, 0, 780, 480), "dialog", color::panel).gameObject();
    text(dialog, "PrivacyTitle", at(0, 180, 700, 60), "PRIVACY POLICY", 44);
    text(dialog, "PrivacyBody", at(0, 40, 700, 200),
         "We use your device's advertising identifier to show ads and to learn how the game is played, "
         "so that we can make it better. Tap I AGREE to accept our Privacy Policy and Terms of Use.",
         26, Alignment::UpperLeft);
    auto& agree = button(dialog, "AgreeButton", at(0, -120, 320, 80), "button", "I AGREE", color::green, 32);
    agree.gameObject().AddComponent<privacy_policy>();
    // Three calls hang on this one button, added in this order: two on the controller, then one on
    // the component the button itself carries.
    onClick(agree, controller, "LoadMenu", "OnAgreeButton");
    onClick(agree, controller, "LoadMenu", "onclosenagreepress");
    onClick(agree, agree.gameObject(), "privacy_policy", "privacypolicy");
    auto& close =
        button(dialog, "CloseButton", pinned(1, 1, -40, -40, 64, 64), "button_round", "X", color::red, 32);
    onClick(close, controller, "LoadMenu", "OnCloseButton");
    onClick(close, controller, "LoadMenu", "onclosenagreepress");
    auto& quit =
        button(dialog, "QuitButton", pinned(0, 0, 110, 50, 180, 56), "button", "EXIT", color::grey, 24);
    quit.gameObject().AddComponent<quitButton>();
    onClick(quit, quit.gameObject(), "quitButton", "quit");
    privacy.SetActive(false);

    // Loading: a stripe under the title, a bar and its percentage, all three running once over the
    // loading panel's time, so they always agree. The stripe's animation plays at the half speed the
    // agreement's buttons and the returning player's path set.
    auto& loading = image(root, "LoadingPanel", fill(), "loading_bg", color::white).gameObject();
    text(loading, "LoadingTitle", at(0, 60, 800, 80), "LOADING...", 56);
    auto& stripe = slider(loading, "ProgressBar", at(0, 0, 600, 12));
    // The stripe only displays progress, so the player must not be able to drag it.
    stripe.interactable = false;
    stripe.gameObject().AddComponent<BarAnimator>([](BarAnimator& b) {
        // Half the loading time played at half speed lasts the whole of it: 0.5 / 0.5 = 1.
        b.cycle = LoadMenu::kLoadingSeconds * 0.5f;
        b.loop = false;
    });
    auto& barBack = image(loading, "LoadingBarBack", at(0, -80, 800, 36), "bar_back", color::grey);
    auto& bar = image(barBack.gameObject(), "LoadingBar", fill(), "bar_fill", color::accent);
    // A filled image shows a part of itself while its rectangle keeps its full size, unlike the
    // slider's fill, whose rectangle changes width. It starts empty.
    bar.type = eng::ui::Image::Type::Filled;
    bar.fillMethod = eng::ui::Image::FillMethod::Horizontal;
    bar.setFillAmount(0);
    auto& percent = text(loading, "LoadingText", at(0, -140, 300, 50), "0%", 32);
    auto& anim = loading.AddComponent<LoadingAnimation>();
    anim.loadingBar = &bar;
    anim.loadingText = &percent;
    // A thousandth of the loading time, so ten of these steps fit between two calls of the counter
    // below.
    anim.stepSeconds = LoadMenu::kLoadingSeconds / 1000;
    auto& counter = loading.AddComponent<RepeatOnEnable>();
    counter.target = &loading;
    counter.type = "LoadingAnimation";
    counter.op = "ShowText";
    // The first call comes one interval in, not at once, so call n falls at n hundredths of the
    // loading time and the hundredth call at its end.
    counter.delay = LoadMenu::kLoadingSeconds / 100;
    counter.rate = LoadMenu::kLoadingSeconds / 100;
    loading.SetActive(false);

    load.loadingPanel = &loading;
    load.PrivacyPanel = &privacy;
    load.progressBar = &stripe;
    // This label is shared: the controller and the LoadingAnimation above both hold it, whereas
    // the filled bar is known to the animation alone.
    load.percentLoaded = &percent;
    content::addStartupVisuals(e);
    content::logScreenViews({{&splash, "splash"}, {&privacy, "privacy_policy"}, {&loading, "loading"}});
}

}  // namespace game
