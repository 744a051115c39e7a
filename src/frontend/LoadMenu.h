#pragma once
// The start-up screen: after the splash, the one-time privacy agreement or straight to the loading
// panel, then the main menu.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game {

class LoadMenu : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "LoadMenu";
    static constexpr float kSplashSeconds = 7.f;
    static constexpr float kLoadingSeconds = 7.f;

    std::string sceneToLoad;
    std::shared_ptr<eng::AsyncLoad> loadingOperation;
    eng::ObjRef loadingPanel;
    eng::ObjRef PrivacyPanel;
    eng::Ref<eng::ui::Slider> progressBar;  // its object carries the bar's animation
    bool isProgressRun = false;
    eng::Ref<eng::ui::Text> percentLoaded;

    void Start() override;

    void LoadingMenu();
    void OnAgreeButton();
    void OnCloseButton();
    void onclosenagreepress();
    void movetonextscene();
    eng::Routine StartLoad();

    static void reflect(eng::TypeBuilder<LoadMenu>& b) {
        b.op("LoadingMenu", &LoadMenu::LoadingMenu)
            .op("OnAgreeButton", &LoadMenu::OnAgreeButton)
            .op("OnCloseButton", &LoadMenu::OnCloseButton)
            .op("onclosenagreepress", &LoadMenu::onclosenagreepress)
            .op("movetonextscene", &LoadMenu::movetonextscene);
        b.ref("loadingPanel", &LoadMenu::loadingPanel).ref("PrivacyPanel", &LoadMenu::PrivacyPanel);
        b.ref("progressBar", &LoadMenu::progressBar);
    }
};

}  // namespace game
