#pragma once
// The main menu's controller: cash labels, panel switching, the coin store and its return panel,
// the main-menu rewarded video, the menu's ad moments, store links and exit, the side menu, and the
// menu's copy of the audio and touch settings.
#include <vector>

#include "frontend/Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game {

class MenuController : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "MenuController";

    std::vector<eng::ObjRef> allScreens;
    eng::Ref<eng::ui::Slider> volumeSlider, sfxSlider, touchsenstSlider;
    eng::Ref<eng::ui::Text> TotalCash;
    eng::Ref<eng::ui::Text> Totalcash_store;
    eng::Ref<eng::ui::Text> totalcash_car_selection;
    eng::Ref<eng::ui::Text> totalcashsettings;
    eng::Ref<eng::ui::Text> exitdiagCoins;
    eng::Ref<eng::ui::Text> levelSelectioncash;
    eng::Ref<eng::ui::Text> exittotalcash;
    eng::Ref<eng::ui::Text> settingtotalcash;
    eng::Ref<eng::ui::Text> modeTotalcash;
    eng::ObjRef salediag;
    eng::Ref<eng::audio::AudioSource> music;
    std::vector<eng::Ref<eng::ui::Image>> controllerbtns;
    eng::Ref<eng::ui::Text> musicPercentageTxt, soundPercentageTxt, touchPercentageTxt;
    eng::ObjRef MenuPanelCanvas;
    eng::ObjRef LevelPanelCanvas;
    eng::ObjRef GunPanelCanvas;
    eng::ObjRef ModePanelCanvas;
    std::vector<eng::ObjRef> env;
    eng::ObjRef sideButton;  // carries the side menu's path animation
    bool isToggle = false;
    eng::Ref<eng::ui::Image> sidePlayBtnArrow;

    void Start() override;

    void updateAllCash();
    void SetScreens(int index);
    void coinsPlusButton(int SceneNo);
    void coinsPackBackButton();
    void updateCoinsFromStore();
    void updateCoinsFromCoinsPack();
    void WatchVideo_Call();
    void updateCoinsFromWatchingAD();
    void sideButton_Pressed();
    void closePanel();
    void showbannerad();
    void Hidebannerad();
    void showrectangle();
    void HideRectangle();
    void showInterstitialThanSecondaryad();
    void showInterstitialOnly();
    void showsalePopup();
    void RateUs();
    void MoreGame();
    void EixtGame();

    // Settings.
    void SetSlider();
    void AdjustVolume();
    void Adjustsfx();
    void touch_sensitivity_bUTTON(int i);
    void Music_Control_bUTTON(int i);
    void sfx_Control_bUTTON(int i);

    static void reflect(eng::TypeBuilder<MenuController>& b);

  private:
    settings::Widgets widgets() const;
};

}  // namespace game
