/*
 * Connects the main menu's buttons to the stored preferences, the coin balance, the ads bridge and
 * the shared settings functions. The balance is kept outside this class: coin operations change it
 * first and then rewrite the labels. Opening the coin store records the panel it was opened from
 * in preference flags and hides the panels, and the back button shows one of them again. Settings
 * handlers hand the scene's widgets to functions in `settings`, so this class keeps no audio or
 * touch values of its own.
 */
#include "frontend/MenuController.h"

#include "frontend/AdsBridge.h"
#include "frontend/Links.h"
#include "frontend/Services.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/TweenPath.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"

namespace game {
namespace {

// Reads the balance afresh for each label, so no copy of it can go stale here.
void setCash(const eng::Ref<eng::ui::Text>& label) {
    if (label) label->text = std::to_string(cash::balance());
}
void setActive(const eng::ObjRef& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void MenuController::Start() {
    // The time scale is global, so it is set back to normal speed in case the previous scene left
    // it changed.
    eng::Time::setTimeScale(1);
    settings::applyStoredAudio(widgets(), 1.f);
    setCash(TotalCash);
    SetSlider();
    eng::prefs().setInt(keys::kCoinsPurchaseFromMainmenu, 1);
    eng::prefs().setInt(keys::kGameplayCoins, 0);
    // Fills the remaining cash labels; `TotalCash` already shows the same balance from the call
    // above.
    updateAllCash();
    ads(*this).initMainMenuADs();
    ads(*this).ShowBannerAd(kAdTopRight);
    ads(*this).ShowAdaptiveBannerAd();
}

void MenuController::updateAllCash() {
    // Loops over the addresses of the label members, so nothing is copied and a label missing from
    // the scene is skipped. A further label must be added to this list to follow the balance.
    for (auto* label : {&TotalCash, &totalcash_car_selection, &totalcashsettings, &levelSelectioncash,
                        &settingtotalcash, &modeTotalcash})
        setCash(*label);
}

// Shows one screen and hides the others in a single pass. An index outside the list, such as -1,
// hides them all.
void MenuController::SetScreens(int index) {
    for (size_t i = 0; i < allScreens.size(); ++i) setActive(allScreens[i], static_cast<int>(i) == index);
}

void MenuController::coinsPlusButton(int SceneNo) {
    auto& p = eng::prefs();
    // All four flags are cleared before one is set, so at most one panel is recorded as the place
    // to return to, whatever an earlier visit left behind.
    for (const char* k : {keys::kMenuPanel, keys::kGunPanel, keys::kLevelPanel, keys::kModePanel})
        p.setInt(k, 0);
    for (auto* panel : {&MenuPanelCanvas, &GunPanelCanvas, &LevelPanelCanvas, &ModePanelCanvas})
        setActive(*panel, false);
    // `SceneNo` names the panel the store was opened from: 0 menu, 1 weapons, 2 levels, 3 modes.
    // Any other value leaves all four flags at 0 and the panels hidden.
    switch (SceneNo) {
        case 0:
            // Only the menu panel swaps its rectangle ad for the plain banner when the store
            // opens.
            HideRectangle();
            p.setInt(keys::kMenuPanel, 1);
            break;
        case 1:
            p.setInt(keys::kGunPanel, 1);
            break;
        case 2:
            p.setInt(keys::kLevelPanel, 1);
            break;
        case 3:
            p.setInt(keys::kModePanel, 1);
            break;
        default:
            break;
    }
}

void MenuController::coinsPackBackButton() {
    auto back = panels::returnPanel();
    // With no panel to return to, the panels are left as they are. Otherwise only the returned one
    // is shown; the others were already hidden when the store opened.
    if (!back) return;
    switch (*back) {
        case panels::Panel::Menu:
            setActive(MenuPanelCanvas, true);
            break;
        case panels::Panel::Gun:
            setActive(GunPanelCanvas, true);
            break;
        case panels::Panel::Level:
            setActive(LevelPanelCanvas, true);
            break;
        case panels::Panel::Mode:
            setActive(ModePanelCanvas, true);
            break;
    }
}

// Credits 200 coins before the labels are redrawn; the other way round they would show the old
// balance.
void MenuController::updateCoinsFromStore() {
    cash::add(200);
    updateAllCash();
}

// Adds nothing itself and only redraws, so the pack's coins must already be in the balance when
// this is called.
void MenuController::updateCoinsFromCoinsPack() {
    updateAllCash();
}

void MenuController::WatchVideo_Call() {
    // Marks the video as requested from the main menu before it is shown. The flag stays at 1
    // until `updateCoinsFromWatchingAD` resets it.
    eng::prefs().setInt(keys::kMainmenuScene, 1);
    ads(*this).ShowSecondaryRewardedVideo();
}

// Pays the reward for the video started by `WatchVideo_Call`. It credits 200 on every call without
// reading the flag, so it must run once per finished video.
void MenuController::updateCoinsFromWatchingAD() {
    eng::prefs().setInt(keys::kMainmenuScene, 0);
    cash::add(200);
    updateAllCash();
}

// Opens or closes the side menu depending on `isToggle`. The arrow and the flag change even when
// the button has no path animation, so the two stay in step.
void MenuController::sideButton_Pressed() {
    auto* path = sideButton ? sideButton->GetComponent<eng::tween::TweenPath>() : nullptr;
    if (!isToggle) {
        // A scale of -1 on x mirrors the arrow to point the other way; closing restores 1.
        if (sidePlayBtnArrow) sidePlayBtnArrow->transform().setLocalScale({-1, 1, 1});
        if (path) {
            path->setEndValue({120, 0, 0});
            path->playForward();
        }
        isToggle = true;
    } else {
        if (sidePlayBtnArrow) sidePlayBtnArrow->transform().setLocalScale({1, 1, 1});
        if (path) {
            // The end value is set before playback starts, as in the opening branch: 120 on x to
            // open, -120 with backward playback to close.
            path->setEndValue({-120, 0, 0});
            path->playBackwards();
        }
        isToggle = false;
    }
}

// Shows the interstitial at most once while the flag is set. The flag is kept by the ads bridge,
// not this component, and is set before the ad is requested, so a second close in the meantime
// returns early.
void MenuController::closePanel() {
    if (ads(*this).interstitialOnceShown()) return;
    ads(*this).setInterstitialOnceShown(true);
    ads(*this).ShowInterstitialSplashAd();
}

void MenuController::showbannerad() {
    ads(*this).ShowBannerAd(kAdTopRight);
}
void MenuController::Hidebannerad() {
    ads(*this).HideBannerAd();
}

// The counterpart of `HideRectangle`: each shows one ad format and hides the other, so calling
// them in pairs keeps the rectangle and the banner from standing together.
void MenuController::showrectangle() {
    ads(*this).ShowRectBannerAd(kAdTopRight);
    Hidebannerad();
}

void MenuController::HideRectangle() {
    ads(*this).HideRectBannerAd();
    showbannerad();
}

void MenuController::showInterstitialThanSecondaryad() {
    ads(*this).ShowPrimaryInterstitialSecondaryAd();
}
void MenuController::showInterstitialOnly() {
    ads(*this).ShowInterstitialAd2();
}
void MenuController::showsalePopup() {
    setActive(salediag, true);
}

void MenuController::RateUs() {
    // The address is the configured prefix with the application identifier appended directly, so
    // any separator must be part of the prefix.
    services::openURL(frontendLinks().ratePrefix + services::applicationIdentifier());
}
void MenuController::MoreGame() {
    services::openURL(frontendLinks().moreGames);
}
void MenuController::EixtGame() {
    services::quit();
}

// Bundles the scene's widgets anew on each call, so a reference assigned later is picked up. The
// values are matched by position: three sliders, their labels in the same order of music, sound
// and touch, then the music source.
settings::Widgets MenuController::widgets() const {
    return {volumeSlider,       sfxSlider, touchsenstSlider, musicPercentageTxt, soundPercentageTxt,
            touchPercentageTxt, music};
}

void MenuController::SetSlider() {
    settings::setSliders(widgets());
}
void MenuController::AdjustVolume() {
    settings::adjustVolume(widgets());
}
void MenuController::Adjustsfx() {
    settings::adjustSfx(widgets());
}
// The argument is ignored; the value comes from the touch slider among the widgets.
void MenuController::touch_sensitivity_bUTTON(int) {
    settings::adjustTouch(widgets());
}
// Passes the step on to the slider alone. Unlike `AdjustVolume`, it hands over no label or music
// source.
void MenuController::Music_Control_bUTTON(int i) {
    settings::stepSlider(volumeSlider, i);
}
void MenuController::sfx_Control_bUTTON(int i) {
    settings::stepSlider(sfxSlider, i);
}

void MenuController::reflect(eng::TypeBuilder<MenuController>& b) {
    b.op("updateAllCash", &MenuController::updateAllCash)
        .op("SetScreens", &MenuController::SetScreens)
        .op("coinsPlusButton", &MenuController::coinsPlusButton)
        .op("coinsPackBackButton", &MenuController::coinsPackBackButton)
        .op("updateCoinsFromStore", &MenuController::updateCoinsFromStore)
        .op("updateCoinsFromCoinsPack", &MenuController::updateCoinsFromCoinsPack)
        .op("WatchVideo_Call", &MenuController::WatchVideo_Call)
        .op("updateCoinsFromWatchingAD", &MenuController::updateCoinsFromWatchingAD)
        .op("sideButton_Pressed", &MenuController::sideButton_Pressed)
        .op("closePanel", &MenuController::closePanel)
        .op("showbannerad", &MenuController::showbannerad)
        .op("Hidebannerad", &MenuController::Hidebannerad)
        .op("showrectangle", &MenuController::showrectangle)
        .op("HideRectangle", &MenuController::HideRectangle)
        .op("showInterstitialThanSecondaryad", &MenuController::showInterstitialThanSecondaryad)
        .op("showInterstitialOnly", &MenuController::showInterstitialOnly)
        .op("showsalePopup", &MenuController::showsalePopup)
        .op("RateUs", &MenuController::RateUs)
        .op("MoreGame", &MenuController::MoreGame)
        .op("EixtGame", &MenuController::EixtGame)
        .op("SetSlider", &MenuController::SetSlider)
        .op("AdjustVolume", &MenuController::AdjustVolume)
        .op("Adjustsfx", &MenuController::Adjustsfx)
        .op("touch_sensitivity_bUTTON", &MenuController::touch_sensitivity_bUTTON)
        .op("Music_Control_bUTTON", &MenuController::Music_Control_bUTTON)
        .op("sfx_Control_bUTTON", &MenuController::sfx_Control_bUTTON);
    // Registered as a field, so the side menu's open state can be reached by name as well as the
    // operations.
    b.field("isToggle", &MenuController::isToggle);
    b.ref("TotalCash", &MenuController::TotalCash)
        .ref("totalcash_car_selection", &MenuController::totalcash_car_selection)
        .ref("totalcashsettings", &MenuController::totalcashsettings)
        .ref("levelSelectioncash", &MenuController::levelSelectioncash)
        .ref("settingtotalcash", &MenuController::settingtotalcash)
        .ref("modeTotalcash", &MenuController::modeTotalcash)
        .ref("musicPercentageTxt", &MenuController::musicPercentageTxt)
        .ref("soundPercentageTxt", &MenuController::soundPercentageTxt)
        .ref("touchPercentageTxt", &MenuController::touchPercentageTxt)
        .ref("MenuPanelCanvas", &MenuController::MenuPanelCanvas)
        .ref("LevelPanelCanvas", &MenuController::LevelPanelCanvas)
        .ref("GunPanelCanvas", &MenuController::GunPanelCanvas)
        .ref("ModePanelCanvas", &MenuController::ModePanelCanvas)
        .ref("salediag", &MenuController::salediag)
        .ref("sideButton", &MenuController::sideButton)
        .ref("allScreens", &MenuController::allScreens)
        .ref("music", &MenuController::music);
}

}  // namespace game
