/*
 * Runs one mission scene from set-up to outcome, branching on the stored mode and level. Awake
 * resets the mission's stored values, places the player and starts the introduction, in which each
 * step schedules the next by name; okbutton_Pressed ends it and brings in the player, the level
 * and the interface. levelCompleteFuntion and levelFailedFuntion both move outcome_ away from None
 * and ignore later calls, so the first one decides the mission. The win panel counts from the cash
 * saved at the start to the stored total. Pause, settings and scene changes share the time scale,
 * which has to be 1 again for play.
 */
#include "mission/GameController.h"

#include <fmt/format.h>

#include "enemies/Health.h"
#include "frontend/AdsBridge.h"
#include "frontend/Settings.h"
#include "mission/GameManagerBullet.h"
#include "mission/Timer.h"
#include "platform/audio/AudioSource.h"
#include "platform/ballistics/SniperSoldier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextCase.h"
#include "platform/core/Time.h"
#include "platform/minimap/Minimap.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "state/Constants.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"

namespace game {

// Static, so the value outlives a scene and the touch pad's callback can read it without holding a
// controller.
float GameController::touchSensitivityValue = 1.f;

namespace {

eng::PrefStore& store() {
    return eng::prefs();
}

// Gives nullptr for an index outside the list as well as for an empty reference, so a stored level
// or weapon number can be used on lists of different lengths.
eng::GameObject* at(const std::vector<eng::ObjRef>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

// Levels are stored from 0, so these appear to the player as levels 4, 14 and 25.
bool isSoldierCutsceneLevel(int level) {
    return level == 3 || level == 13 || level == 24;
}

// Switches the Image component and leaves its object active, unlike setActive below.
void setImage(eng::GameObject* go, bool on) {
    if (!go) return;
    if (auto* img = go->GetComponent<eng::ui::Image>()) img->setEnabled(on);
}

}  // namespace

// An empty reference is passed over, so a scene may leave a panel or camera unassigned.
void GameController::setActive(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* go = o.get()) go->SetActive(on);
}

// ---------------------------------------------------------------- set-up

bool GameController::playing() const {
    // False during the introduction, when startCutscene has playercam off, until okbutton_Pressed
    // turns it on. It turns false again as soon as outcome_ is set, which on a win is 2 seconds
    // before the panel appears.
    const eng::GameObject* cam = playercam.get();
    return cam && cam->activeInHierarchy() && outcome_ == Outcome::None;
}

void GameController::Awake() {
    auto& p = store();
    const int mode = progress::mode();
    const int level = progress::level();

    // PuseMethod and SettingMethod set the scale to 0, and a mission must not begin with that
    // value left over.
    eng::Time::setTimeScale(1);
    // The touch pads of the mission turn the view by the game-wide aim sensitivity.
    eng::touchpad::setSensitivitySource([] { return touchSensitivityValue; });
    settings::applyStoredAudio(settingsWidgets(), 0.3f);
    setActive(mission_details, true);
    SetSlider();
    p.setInt(keys::kGun, 1);
    if (auto* t = levelNo.get()) t->text = "LEVEL:" + std::to_string(level + 1);
    // The mission-scoped keys, written in the order of the set-up: the reward flag and the
    // headshot bonus now, the bomb mark and the cash to count up from after the scene is set.
    p.setInt(keys::kLevelCash, 0);
    p.setInt(keys::kCoinsPurchaseFromMainmenu, 2);
    p.setInt(keys::kGameplayCoins, 1);
    p.setInt(keys::kHeadshotReward, 0);
    if (mode == 1 && level == 3) setActive(helicopter, false);
    if ((mode == 2 || mode == 3) && !skybox_Mat.empty()) {
        // Levels 33 and 39 take the second skybox. With a single entry they fall back to the
        // first, and an empty list leaves the scene's own skybox in place.
        size_t i = (level == 33 || level == 39) && skybox_Mat.size() > 1 ? 1 : 0;
        eng::render::RenderSettings::current().skybox = skybox_Mat[i];
    }
    showallmissionDetails();
    SetPlayerPosition();
    startCutscene();
    if (auto* c = othercanvas.get()) c->sortingOrder = 30;
    ModeObjects();
    p.setInt(keys::kIsEnemyHit, 0);
    // Must be saved before the mission pays anything: it is the figure the win panel shows first
    // and the start of the count in addCounterAnimation.
    p.setInt(keys::kSavedCurrentCash, cash::balance());
    ads(*this).HideBannerAdGameplay();
    ads(*this).HideRectBannerAdGameplay();
    ads(*this).ShowBannerAd(kAdTopRight);
    ads(*this).HideRectBannerAd();
    ads(*this).HideAdaptiveBannerAd();
    // Weapon and level are stored from 0 and logged from 1: weapon 0 in mode 2 on level 4 gives
    // weapon_1_mode_2_level_5.
    ads(*this).LogEvent(
        fmt::format("weapon_{}_mode_{}_level_{}", p.getInt(keys::kSelectedCar, 0) + 1, mode, level + 1));
}

void GameController::showallmissionDetails() {
    const int mode = progress::mode();
    const int level = progress::level();
    Constants c;
    if (mode == 1)
        c.set_Snow_level_Description(level);
    else if (mode == 2)
        c.set_City_level_Description(level);
    else if (mode == 3)
        c.set_CityNEW_level_Description(level);
    // For a mode outside 1 to 3 no description has been set, so both texts are emptied.
    std::string d = mode >= 1 && mode <= 3 ? c.getModeDescription() : std::string();
    if (auto* t = mission_detail_objctive.get()) t->text = d;
    if (auto* t = info_mission_text.get()) t->text = d;
    if (auto* t = mission_TITLE.get()) t->text = eng::toUpperCulture("Level ") + std::to_string(level + 1);
}

void GameController::SetPlayerPosition() {
    eng::GameObject* pl = player.get();
    eng::GameObject* spawn = at(Levels_SpawnPoints, progress::level());
    // If either is missing, the player stays where the scene put it.
    if (!pl || !spawn) return;
    pl->transform().setPosition(spawn->transform().position());
    pl->transform().setRotation(spawn->transform().rotation());
}

void GameController::ModeObjects() {
    const int mode = progress::mode();
    if (mode == 2 || mode == 3) setActive(SnowParticles, false);
}

// On the three soldier levels of mode 1 the cutscene stands in for the level, and Set_Levels waits
// until okbutton_Pressed. Elsewhere the level itself is the backdrop of the introduction, so it is
// set up here already.
void GameController::showLevelObjectsForCutscene() {
    const int level = progress::level();
    if (progress::mode() == 1 && isSoldierCutsceneLevel(level)) {
        if (eng::GameObject* c = at(cutscenes, level)) c->SetActive(true);
    } else {
        Set_Levels();
    }
}

// Modes other than 3 go straight to the level camera and show the description after 4 seconds.
// Mode 3 first runs the soldier scenes: startSoilderAnimation, 5 seconds, sideCutscene, 7 seconds,
// startLevelCutscene, 4 seconds, showLevelDescription. That makes 16 seconds from level 3 on;
// levels 0 to 2 add an opening of 14 or 3.8 seconds, for 30 or 19.8 in all.
void GameController::startCutscene() {
    auto& e = gameObject().engine();
    const int mode = progress::mode();
    const int level = progress::level();
    if (mode != 3) {
        setActive(playercam, false);
        setActive(level_cutscene_camera, true);
        setActive(GP_Env, true);
        showLevelObjectsForCutscene();
        // Comes after the level's objects are brought in, so that the enemies among them are
        // covered too. enableMapMark turns the markers on again once play has begun.
        EnemiesMarkerStatus(false);
        Invoke("showLevelDescription", 4.f);
        return;
    }
    if (level <= 2) {
        setActive(smokingcam, true);
        setActive(soilderCam, false);
    } else {
        setActive(soilderCam, true);
    }
    setActive(playercam, false);
    setActive(GP_Env, true);

    // Makes sure indices 0 to 2 exist. Slot 0 is the soldier that walks, slot 1 is shown in the
    // side view, and slot 2 is the opening of levels 0 to 2. If the template does not load, the
    // slots keep what they had, and setActive passes over empty ones.
    soilderscutscene.resize(3);
    const std::string path = "Cutscenes/level" + std::to_string(level + 1) + "SoilderCutscene";
    if (const eng::ObjectTemplate* t = e.resources().load(path)) {
        eng::GameObject& inst = e.instantiate(*t);
        CutsceneInstantiate = &inst;
        inst.SetActive(true);
        eng::Transform* c0 = inst.transform().child(0);
        eng::Transform* c1 = inst.transform().child(1);
        soilderscutscene[0] = c0 ? &c0->gameObject() : nullptr;
        soilderscutscene[1] = c1 ? &c1->gameObject() : nullptr;
    }
    // Later levels have no opening, so the soldier scene starts at once and the random choice
    // below is not reached.
    if (level >= 3) {
        startSoilderAnimation();
        return;
    }
    // The opening is either the cutscene's own third child or the helicopter holder's child for
    // this level. Each has its own length, hence the different delays before
    // startSoilderAnimation.
    if (eng::Random::range(0, 2) == 0) {
        eng::GameObject* inst = CutsceneInstantiate.get();
        eng::Transform* c2 = inst ? inst->transform().child(2) : nullptr;
        soilderscutscene[2] = c2 ? &c2->gameObject() : nullptr;
        Invoke("startSoilderAnimation", 14.f);
    } else {
        eng::Log::info("111");
        eng::GameObject* holder = helicopterCutsceneObject.get();
        eng::Transform* child = holder ? holder->transform().child(level) : nullptr;
        if (child) child->gameObject().SetActive(true);
        soilderscutscene[2] = child ? &child->gameObject() : nullptr;
        Invoke("startSoilderAnimation", 3.8f);
    }
    // The walking soldier is hidden while the opening plays; startSoilderAnimation swaps the two
    // back.
    setActive(soilderscutscene[0], false);
    setActive(soilderscutscene[2], true);
}

void GameController::startSoilderAnimation() {
    const int mode = progress::mode();
    const int level = progress::level();
    if (level <= 2) {
        setActive(fadeoutObject, true);
        setActive(soilderCam, true);
        setActive(smokingcam, false);
    }
    // On these levels, counted from 0, the soldier does not walk, but the chain still goes on
    // after 5 seconds. They are all above 2, so leaving out the block below does not lose the swap
    // that levels 0 to 2 need.
    static constexpr int kStill[] = {8, 10, 11, 14, 15, 16, 19};
    const bool still = std::find(std::begin(kStill), std::end(kStill), level) != std::end(kStill);
    if (mode == 3 && !still) {
        if (level <= 2) {
            setActive(soilderscutscene[2], false);
            setActive(soilderscutscene[0], true);
        }
        if (eng::GameObject* walker = soilderscutscene[0].get()) {
            // Walks 3 units along local x in 5 seconds after a pause of 0.5. From x = 10 it heads
            // for 7 and has reached 7.3 when sideCutscene hides it at 5 seconds, so the soldier is
            // still moving at the cut.
            float x = walker->transform().localPosition().x;
            eng::tween::moveAxis(*walker, eng::tween::Axis::X, x - 3.f, 5.f, eng::tween::Space::Local)
                .setDelay(0.5f)
                .setEase(eng::tween::Ease::Linear);
        }
    }
    Invoke("sideCutscene", 5.f);
}

void GameController::sideCutscene() {
    setActive(soilderscutscene[0], false);
    setActive(soilderscutscene[1], true);
    setActive(soilderCam, false);
    setActive(soilderSideCam, true);
    // Searched for by type across the scene; without such a soldier the step just lacks its reload
    // animation.
    if (auto* s = gameObject().engine().findObjectOfType<eng::ballistics::SniperSoldier>())
        s->PlayCrouchReload();
    Invoke("startLevelCutscene", 7.f);
}

// Here mode 3 joins the path that the other modes take directly from startCutscene.
void GameController::startLevelCutscene() {
    setActive(soilderSideCam, false);
    setActive(level_cutscene_camera, true);
    showLevelObjectsForCutscene();
    EnemiesMarkerStatus(false);
    Invoke("showLevelDescription", 4.f);
}

// The end of the introduction: nothing further is scheduled, and play waits for okbutton_Pressed.
void GameController::showLevelDescription() {
    setActive(skipbutton, false);
    setActive(MissionDiag, true);
}

// Runs during the introduction and again from okbutton_Pressed, so it has to bear repeating. In
// modes 1 and 2 a second pass finds the chosen root active and skips those already gone; in mode 3
// isCalledOnce prevents a second copy of the level.
void GameController::Set_Levels() {
    auto& e = gameObject().engine();
    const int mode = progress::mode();
    const int level = progress::level();
    if (mode == 1 || mode == 2) {
        for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
            eng::GameObject* root = Levels[static_cast<size_t>(i)].get();
            if (!root) continue;
            if (i == level)
                root->SetActive(true);
            else
                e.destroy(*root);
        }
    } else if (mode == 3 && !isCalledOnce) {
        // Set before the load, so a template that cannot be found is not tried again either.
        isCalledOnce = true;
        eng::Log::info("level value" + std::to_string(level));
        const std::string path = "NewCityLevels/CityLevel_" + std::to_string(level + 1) + "ready";
        if (const eng::ObjectTemplate* t = e.resources().load(path)) {
            eng::GameObject* parent = levelsParent.get();
            eng::GameObject& inst = e.instantiate(*t, parent ? &parent->transform() : nullptr);
            inst.SetActive(true);
            // Puts the level at its parent's origin, whatever position the template carries.
            inst.transform().setLocalPosition({0, 0, 0});
        }
    }
    if ((level == 5 || level == 9 || level == 10 || level == 19) && (mode == 2 || mode == 3))
        for (auto& v : hideVehicles) setActive(v, false);
    pauseTraffic();
}

// Concerns level 4 in any mode, the one shown as level 5. Only direct children of Traffic_System
// are paused.
void GameController::pauseTraffic() {
    if (progress::level() != 4) return;
    eng::GameObject* traffic = gameObject().engine().find("Traffic_System");
    if (!traffic) return;
    for (int i = 0; i < traffic->transform().childCount(); ++i)
        if (eng::Transform* c = traffic->transform().child(i))
            if (auto* path = c->gameObject().GetComponent<eng::tween::TweenPath>()) path->pause();
}

// Enemies are looked up by tag at each call. One that has died is no longer tagged "Enemy", so
// turning the markers on does not bring its marker back.
void GameController::EnemiesMarkerStatus(bool flag) {
    for (eng::GameObject* enemy : gameObject().engine().findAllWithTag("Enemy"))
        if (auto* m = enemy->GetComponent<eng::minimap::MinimapMarker>()) m->setEnabled(flag);
}

void GameController::okbutton_Pressed() {
    const int mode = progress::mode();
    const int level = progress::level();
    if (mode == 3) {
        // The button can be pressed at any point of the mode 3 introduction. A step still pending
        // would later switch a cutscene camera or the description on over the running mission.
        CancelInvoke("startSoilderAnimation");
        CancelInvoke("sideCutscene");
        CancelInvoke("startLevelCutscene");
        CancelInvoke("showLevelDescription");
        setActive(CutsceneInstantiate, false);
        // The slots are filled in by startCutscene, so the size is checked before they are used.
        if (soilderscutscene.size() >= 2) {
            setActive(soilderscutscene[0], false);
            setActive(soilderscutscene[1], false);
        }
        setActive(soilderCam, false);
        setActive(soilderSideCam, false);
        setActive(smokingcam, false);
    }
    if (mode == 2 || mode == 3) eng::Time::setTimeScale(1);
    if (eng::GameObject* area = touchAreaCanvas.get()) {
        if (auto* c = area->GetComponent<eng::ui::Canvas>()) c->setEnabled(true);
        if (auto* r = area->GetComponent<eng::ui::GraphicRaycaster>()) r->setEnabled(true);
    }
    if (auto* c = crossHair.get()) c->setEnabled(true);
    if (mode == 1 || mode == 2)
        if (eng::GameObject* c = at(cutscenes, store().getInt("CurrentLevel", 0))) c->SetActive(false);
    if (mode == 1 && isSoldierCutsceneLevel(level))
        if (eng::GameObject* c = at(cutscenes, level)) {
            auto& e = gameObject().engine();
            for (int i = 0; i < c->transform().childCount(); ++i)
                if (eng::Transform* ch = c->transform().child(i)) e.destroy(ch->gameObject());
        }
    setActive(playercam, true);
    setActive(level_cutscene_camera, false);
    setActive(PanelTop, true);
    // The first set-up of the level for the soldier levels of mode 1, whose introduction showed
    // just the cutscene; for the others it is the harmless repeat. It has to precede
    // enableMapMark, which looks for the level's enemies a second later.
    Set_Levels();
    activatePlayerNEnvirnment();
    setActive(mission_details, false);
    if (eng::GameObject* pl = player.get())
        if (auto* h = pl->GetComponent<Health>()) h->changeValueofBlood();
    Invoke("enableMapMark", 1.f);
    if (mode == 2 || mode == 3) {
        setActive(targetImage, true);
        // The target image and the win effect get the same picture. A level beyond the end of the
        // list leaves both with the sprite they had.
        if (level >= 0 && level < static_cast<int>(sprTarget.size())) {
            const std::string& spr = sprTarget[static_cast<size_t>(level)];
            for (eng::GameObject* go : {targetImage.get(), killedWinEffect.get()})
                if (go)
                    if (auto* img = go->GetComponent<eng::ui::Image>()) img->sprite = spr;
        }
        enableTouchs();
    }
}

void GameController::activatePlayerNEnvirnment() {
    setActive(GP_Env, true);
    setActive(gamePlayUI, true);
    // All weapons go off before the selected one comes on, so two are never shown together. A
    // stored selection outside the list leaves none active.
    for (auto& w : weaponsArr) setActive(w, false);
    if (eng::GameObject* w = at(weaponsArr, store().getInt(keys::kSelectedCar, 0))) w->SetActive(true);
}

void GameController::enableMapMark() {
    for (auto& m : mapUI) setImage(m.get(), true);
    EnemiesMarkerStatus(true);
}

void GameController::enableTouchs() {
    if (auto* pad = eng::touchpad::find()) {
        pad->SetControlsActive(true);
        pad->EnableAllTouches();
    }
}

void GameController::startTutorial() {
    if (progress::level() != 0) return;
    setActive(controlsInteractableFalse.size() > 0 ? controlsInteractableFalse[0] : eng::ObjRef{}, true);
    setActive(controlsInteractableFalse.size() > 1 ? controlsInteractableFalse[1] : eng::ObjRef{}, true);
    setActive(controlsInteractableFalse.size() > 0 ? controlsInteractableFalse[0] : eng::ObjRef{}, false);
    setActive(tutorial_ob, true);
}

void GameController::enableNext() {
    EnableNextTutorial();
}

// While tutorialCount is 0 or 1, a call raises it and shows both controls; from 2 on, a call hides
// them. enableBtn raises the same counter, so using it brings the hiding forward by one call.
void GameController::EnableNextTutorial() {
    eng::GameObject* b0 = at(controlsInteractableFalse, 0);
    eng::GameObject* b1 = at(controlsInteractableFalse, 1);
    if (tutorialCount > 1) {
        if (b0) b0->SetActive(false);
        if (b1) b1->SetActive(false);
        return;
    }
    ++tutorialCount;
    if (b0) b0->SetActive(true);
    if (b1) b1->SetActive(true);
}

void GameController::enableBtn() {
    ++tutorialCount;
    if (eng::GameObject* b1 = at(controlsInteractableFalse, 1)) b1->SetActive(false);
}

void GameController::destroyenvironment() {
    setActive(Newplayer, false);
}

// ---------------------------------------------------------------- outcome

void GameController::setPanelButtons(bool on) {
    setActive(lvlComplete_menubtn, on);
    setActive(lvlComplete_replaybtn, on);
    setActive(lvlComplete_nextbtn, on);
}

void GameController::levelCompleteFuntion() {
    if (outcome_ != Outcome::None) return;
    // Set at once rather than with the panel, so a failure that arrives during the 2 seconds
    // before it is ignored.
    outcome_ = Outcome::Completing;
    auto& e = gameObject().engine();
    const int mode = progress::mode();
    if (mode == 3) Timer::timerIsRunning = false;
    // Mode 1 clears its enemies right away; modes 2 and 3 keep them until the panel opens in
    // callcompleteafterDelay.
    if (mode == 1)
        for (eng::GameObject* enemy : e.findAllWithTag("Enemy")) e.destroy(*enemy);
    if (mode == 2 || mode == 3) setActive(targetImage, false);
    Invoke("callcompleteafterDelay", 2.f);
}

// Mode 1 shows its stars after 0.2 seconds and starts counting after 1.5. Modes 2 and 3 first play
// the win effect, 1 second of waiting and 3 of showing, and disableEffect then adds its own 1.5,
// so their count starts at 5.5 seconds.
void GameController::callcompleteafterDelay() {
    auto& e = gameObject().engine();
    const int mode = progress::mode();
    if (auto* t = levelcomplete_totalCash.get())
        t->text = std::to_string(store().getInt(keys::kSavedCurrentCash, 0));
    setActive(LevelComplete, true);
    if (mode == 2 || mode == 3) {
        for (eng::GameObject* enemy : e.findAllWithTag("Enemy")) e.destroy(*enemy);
    } else {
        // The buttons stay hidden until addCounterAnimation has finished the count.
        setPanelButtons(false);
        Invoke("showstars", 0.2f);
        Invoke("startAnimationCollectionCoins", 1.5f);
    }
    LevelCompleteMethod();
    setActive(GP_Env, false);
    setActive(gamePlayUI, false);
    setImage(scopegear.get(), true);
}

void GameController::LevelCompleteMethod() {
    const int mode = progress::mode();
    const int level = progress::level();
    setActive(SceneEventButton, false);
    if (auto* c = othercanvas.get()) c->sortingOrder = 0;
    if (auto* c = crossHair.get()) c->setEnabled(false);
    setActive(canvasMobile, false);
    levelReward = 500;
    // Read ahead of the payout, so the figure on the panel does not depend on what payCompletion
    // does with the key.
    const int headshots = store().getInt(keys::kHeadshotReward, 0);
    cash::payCompletion();
    if (auto* t = levelcomplete_mission_reward.get()) t->text = std::to_string(levelReward);
    if (auto* t = levelcomplete_headshot_reward.get()) t->text = std::to_string(headshots);
    // Still the cash from before the mission, although the reward has been paid: the count-up
    // raises this text to the new total.
    if (auto* t = levelcomplete_totalCash.get())
        t->text = std::to_string(store().getInt(keys::kSavedCurrentCash, 0));
    // Without a kill counter the two texts keep what they showed before.
    if (const GameManagerBullet* k = GameManagerBullet::current()) {
        if (auto* t = levelcomplete_kills.get()) t->text = std::to_string(k->CurrentKill);
        if (auto* t = levelcomplete_headshots.get()) t->text = std::to_string(k->headshotCount);
    }
    if (mode == 2 || mode == 3) {
        eng::Log::info("enable canvas win complete");
        Invoke("enableEffect", 1.f);
    }
    progress::completeCurrentLevel();
    if (auto* pad = eng::touchpad::find()) {
        pad->SetControlsActive(false);
        setActive(player, false);
    }
    // Modes 2 and 3 make the same calls from disableEffect, so there the advertisement does not
    // cover the win effect.
    if (mode == 1) {
        ads(*this).ShowPrimaryInterstitialSecondaryAd();
        ads(*this).ShowRectBannerAd(kAdTopRight);
        ads(*this).ShowAdaptiveBannerAd();
        ads(*this).HideBannerAd();
        ads(*this).LogEvent(fmt::format("winlevel_{}mode_{}", level + 1, mode));
    }
}

void GameController::showstars() {
    setActive(levelcomplete_stars, true);
}

void GameController::enableEffect() {
    setActive(CanvasWinEffect, true);
    eng::Log::info("enemy sprite");
    Invoke("disableEffect", 3.f);
}

// Picks up for modes 2 and 3 where callcompleteafterDelay left off: it reveals the panel's second
// child, shows the stars and starts the count.
void GameController::disableEffect() {
    setActive(SceneEventButton, false);
    setActive(CanvasWinEffect, false);
    if (eng::GameObject* lc = LevelComplete.get())
        if (eng::Transform* body = lc->transform().child(1)) body->gameObject().SetActive(true);
    setPanelButtons(false);
    setActive(levelcomplete_stars, true);
    Invoke("startAnimationCollectionCoins", 1.5f);
    ads(*this).ShowPrimaryInterstitialSecondaryAd();
    ads(*this).ShowRectBannerAd(kAdTopRight);
    ads(*this).ShowAdaptiveBannerAd();
    ads(*this).HideBannerAd();
    ads(*this).LogEvent(fmt::format("winlevel_{}mode_{}", progress::level() + 1, progress::mode()));
}

void GameController::startAnimationCollectionCoins() {
    const int saved = store().getInt(keys::kSavedCurrentCash, 0);
    if (auto* t = levelcomplete_totalCash.get()) t->text = std::to_string(saved);
    if (eng::GameObject* stars = levelcomplete_stars.get())
        if (eng::Transform* fx = stars->transform().child(2)) fx->gameObject().SetActive(true);
    // The count begins at the saved cash and grows by 20 every 0.05 seconds, about 400 a second.
    coinsAnimCount = saved;
    InvokeRepeating("addCounterAnimation", 0.05f, 0.05f);
}

void GameController::addCounterAnimation() {
    auto& p = store();
    eng::GameObject* sound = gameObject().engine().find("coinCollectionsound");
    auto* audio = sound ? sound->GetComponent<eng::audio::AudioSource>() : nullptr;
    const int total = p.getInt(keys::kTotalCash, 0);
    // Going from 2000 to 2500 takes 25 steps of 20, and the 26th call, about 1.3 seconds after the
    // start, lands here. If nothing was earned, the first call already does.
    if (coinsAnimCount >= total) {
        // Brings the saved figure level with the total, so another start of the count would end on
        // its first call.
        p.setInt(keys::kSavedCurrentCash, total);
        if (eng::GameObject* stars = levelcomplete_stars.get())
            if (eng::Transform* fx = stars->transform().child(2)) fx->gameObject().SetActive(false);
        if (audio) audio->Stop();
        CancelInvoke("addCounterAnimation");
        CancelInvoke("startAnimationCollectionCoins");
        // The one place that shows the panel's buttons again, so the count has to reach this
        // branch before the player can leave through them.
        setPanelButtons(true);
        return;
    }
    coinsAnimCount = cash::plus(coinsAnimCount, 20);
    if (auto* t = levelcomplete_totalCash.get()) t->text = std::to_string(coinsAnimCount);
    // Started just when it is silent, since this runs 20 times a second and would otherwise keep
    // restarting the sound.
    if (audio && !audio->isPlaying()) audio->Play();
}

void GameController::levelFailedFuntion() {
    // A win that is still waiting for its panel also counts as an outcome, so it cannot turn into
    // a failure.
    if (outcome_ != Outcome::None) return;
    outcome_ = Outcome::Failed;
    auto& e = gameObject().engine();
    const int mode = progress::mode();
    setActive(SceneEventButton, false);
    if (mode == 3) Timer::timerIsRunning = false;
    for (eng::GameObject* enemy : e.findAllWithTag("Enemy")) e.destroy(*enemy);
    if (auto* c = crossHair.get()) c->setEnabled(false);
    if (auto* t = failReasonText.get()) {
        // The reason must have been set before this call, because setFailReason does nothing once
        // outcome_ is set. With no line to show, the text object is hidden.
        t->text = std::string(failReasonLine(failReason_));
        t->gameObject().SetActive(!t->text.empty());
    }
    setActive(levelFailPanel, true);
    setActive(canvasMobile, false);
    if (auto* c = othercanvas.get()) c->sortingOrder = 0;
    setActive(GP_Env, false);
    setActive(gamePlayUI, false);
    if (auto* m = music.get()) m->volume = 0;
    if (mode == 2 || mode == 3) setActive(targetImage, false);
    ads(*this).LogEvent(fmt::format("faillevel_{}mode_{}", progress::level() + 1, mode));
    ads(*this).ShowRectBannerAd(kAdTopRight);
    ads(*this).HideBannerAd();
    ads(*this).ShowAdaptiveBannerAd();
    ads(*this).ShowPrimaryInterstitialSecondaryAd();
}

void GameController::setFailReason(int why) {
    if (outcome_ != Outcome::None) return;
    // The number comes in as a plain int and is cast only if it lies after Unknown and no further
    // than EnemyReachedTower. A reason added behind that one needs this bound moved, or it is
    // stored as Unknown.
    const bool known =
        why > static_cast<int>(FailReason::Unknown) && why <= static_cast<int>(FailReason::EnemyReachedTower);
    failReason_ = known ? static_cast<FailReason>(why) : FailReason::Unknown;
}

// outcome_ stays None for these 3 seconds, so playing() can still be true, and a win reached in
// that time stands while the late failure is ignored.
void GameController::callgameover() {
    Invoke("levelFailedFuntion", 3.f);
}

// The key is set before the video is requested and cleared by callbackcoins, which pays the coins.
// freecoinsbuttonLevelFail pairs with callbackFreecoins, and watchVideoToSkipLevel with
// SkipThisLevel, in the same way through keys of their own.
void GameController::watchvideoadbutton() {
    store().setInt(keys::kGameplayCoins, 1);
    ads(*this).ShowSecondaryRewardedVideo();
}

void GameController::freecoinsbuttonLevelFail() {
    store().setInt(keys::kFreeCoins, 1);
    ads(*this).ShowSecondaryRewardedVideo();
}

void GameController::callbackcoins() {
    store().setInt(keys::kGameplayCoins, 0);
    // Adds to the amount on show as well as to the cash: a reward of 500 reads 1000 afterwards.
    // The total is written directly, without a count-up.
    levelReward += 500;
    cash::add(500);
    if (auto* t = levelcomplete_mission_reward.get()) t->text = std::to_string(levelReward);
    if (auto* t = levelcomplete_totalCash.get()) t->text = std::to_string(cash::balance());
}

void GameController::callbackFreecoins() {
    store().setInt(keys::kFreeCoins, 0);
    cash::add(500);
}

// ---------------------------------------------------------------- pause and navigation

void GameController::PuseMethod() {
    if (auto* c = crossHair.get()) c->setEnabled(false);
    if (auto* c = othercanvas.get()) c->sortingOrder = 0;
    // Muted rather than stopped, so ResumeButton has only to lift the mute.
    for (auto& a : audioSources)
        if (auto* s = a.get()) s->mute = true;
    setActive(pausePanel, true);
    eng::Time::setTimeScale(0);
    setActive(SceneEventButton, false);
    setActive(GP_Env, false);
    setActive(gamePlayUI, false);
    ads(*this).ShowRectBannerAd(kAdTopRight);
    ads(*this).HideBannerAd();
    ads(*this).ShowAdaptiveBannerAd();
    ads(*this).ShowPrimaryInterstitialSecondaryAd();
}

// Undoes PuseMethod step by step: time, sound, crosshair, canvas order and play objects. Something
// newly switched off there has to be switched on here.
void GameController::ResumeButton() {
    setActive(SceneEventButton, true);
    if (auto* c = crossHair.get()) c->setEnabled(true);
    if (auto* c = othercanvas.get()) c->sortingOrder = 30;
    eng::Time::setTimeScale(1);
    setActive(GP_Env, true);
    setActive(gamePlayUI, true);
    for (auto& a : audioSources)
        if (auto* s = a.get()) s->mute = false;
    setActive(pausePanel, false);
    ads(*this).ShowBannerAd(kAdTopRight);
    ads(*this).HideAdaptiveBannerAd();
    ads(*this).HideRectBannerAd();
}

void GameController::SettingMethod() {
    eng::Time::setTimeScale(0);
    setActive(settingPanel, true);
}

void GameController::CloseSettingMethod() {
    eng::Time::setTimeScale(1);
    if (eng::GameObject* click = gameObject().engine().find("Button Click"))
        if (auto* a = click->GetComponent<eng::audio::AudioSource>()) a->Play();
    setActive(settingPanel, false);
}

// Scenes go by index: mode 2 loads 3, mode 3 loads 4, and other modes load 2. The level is not
// passed along; the new scene's Awake reads it from the stored progress.
void GameController::loadGameplayScene() {
    const int mode = progress::mode();
    gameObject().engine().loadScene(mode == 2 ? 3 : mode == 3 ? 4 : 2);
}

void GameController::HomeButton() {
    // Leaving from the pause panel would otherwise carry its time scale of 0 into the menu.
    eng::Time::setTimeScale(1);
    setActive(loadingPanel, true);
    gameObject().engine().loadScene("MainMenu");
    ads(*this).HideRectBannerAd();
}

void GameController::ReplayBUtton() {
    eng::Time::setTimeScale(1);
    setActive(loadingPanel, true);
    StopAllCoroutines();
    ads(*this).HideRectBannerAd();
    // The stored level is untouched, so the same mission comes up again.
    loadGameplayScene();
}

void GameController::NextBUtton() {
    // LevelCompleteMethod switched the touch controls off, so they are turned on again before the
    // next mission loads.
    enableTouchs();
    eng::Time::setTimeScale(1);
    setActive(loadingPanel, true);
    NextLevel_Click();
    ads(*this).HideRectBannerAd();
}

void GameController::NextLevel_Click() {
    const int mode = progress::mode();
    const int level = progress::level();
    // The highest levels that still have a successor: level 28 in mode 1 leads to 29, while 29
    // itself returns to the menu. The last levels are therefore 29, 39 and 19 for modes 1, 2 and
    // 3, counted from 0.
    const bool advance =
        (mode == 1 && level <= 28) || (mode == 2 && level <= 38) || (mode == 3 && level <= 18);
    if (!advance) {
        gameObject().engine().loadScene("MainMenu");
        return;
    }
    // Stored before the load, since the next scene chooses its level from this value.
    progress::setLevel(level + 1);
    loadGameplayScene();
}

void GameController::watchVideoToSkipLevel() {
    store().setInt(keys::kGameplaySkip, 1);
    ads(*this).ShowSecondaryRewardedVideo();
}

void GameController::SkipThisLevel() {
    setActive(loadingPanel, true);
    eng::Time::setTimeScale(1);
    store().setInt(keys::kGameplaySkip, 0);
    // Must come before NextLevel_Click, which moves the stored level on; after it, the wrong level
    // would be marked as completed.
    progress::completeCurrentLevel();
    NextLevel_Click();
}

void GameController::loadnext() {
    gameObject().engine().loadScene(2);
}
void GameController::loadhome() {
    gameObject().engine().loadScene(1);
}
void GameController::backbtn() {
    eng::Time::setTimeScale(1);
}

// ---------------------------------------------------------------- settings

settings::Widgets GameController::settingsWidgets() const {
    // The values are matched by position, so their order has to follow the fields of
    // settings::Widgets.
    return {volumeSlider,       sfxSlider, touchsenstSlider, musicPercentageTxt, soundPercentageTxt,
            touchPercentageTxt, music};
}

void GameController::SetSlider() {
    settings::setSliders(settingsWidgets());
}
void GameController::AdjustVolume() {
    settings::adjustVolume(settingsWidgets());
}
void GameController::Adjustsfx() {
    settings::adjustSfx(settingsWidgets());
}
// The argument is ignored; the new value is worked out from the widgets.
void GameController::touch_sensitivity_bUTTON(int) {
    settings::adjustTouch(settingsWidgets());
}

void GameController::reflect(eng::TypeBuilder<GameController>& b) {
    using G = GameController;
    // The names given to Invoke, InvokeRepeating and CancelInvoke in this class are all registered
    // here with the same spelling. When renaming a method, change both strings together.
    b.op("showallmissionDetails", &G::showallmissionDetails)
        .op("SetPlayerPosition", &G::SetPlayerPosition)
        .op("startCutscene", &G::startCutscene)
        .op("startSoilderAnimation", &G::startSoilderAnimation)
        .op("sideCutscene", &G::sideCutscene)
        .op("startLevelCutscene", &G::startLevelCutscene)
        .op("showLevelDescription", &G::showLevelDescription)
        .op("ModeObjects", &G::ModeObjects)
        .op("Set_Levels", &G::Set_Levels)
        .op("pauseTraffic", &G::pauseTraffic)
        .op("EnemiesMarkerStatus", &G::EnemiesMarkerStatus)
        .op("okbutton_Pressed", &G::okbutton_Pressed)
        .op("activatePlayerNEnvirnment", &G::activatePlayerNEnvirnment)
        .op("enableMapMark", &G::enableMapMark)
        .op("enableTouchs", &G::enableTouchs)
        .op("startTutorial", &G::startTutorial)
        .op("enableNext", &G::enableNext)
        .op("EnableNextTutorial", &G::EnableNextTutorial)
        .op("enableBtn", &G::enableBtn)
        .op("hideControls", &G::hideControls)
        .op("destroyenvironment", &G::destroyenvironment)
        .op("levelCompleteFuntion", &G::levelCompleteFuntion)
        .op("callcompleteafterDelay", &G::callcompleteafterDelay)
        .op("LevelCompleteMethod", &G::LevelCompleteMethod)
        .op("showstars", &G::showstars)
        .op("enableEffect", &G::enableEffect)
        .op("disableEffect", &G::disableEffect)
        .op("startAnimationCollectionCoins", &G::startAnimationCollectionCoins)
        .op("addCounterAnimation", &G::addCounterAnimation)
        .op("levelFailedFuntion", &G::levelFailedFuntion)
        .op("callgameover", &G::callgameover)
        .op("setFailReason", &G::setFailReason)
        .op("Play_shake_effect_before_last_enemy", &G::Play_shake_effect_before_last_enemy)
        .op("AddCoins", &G::AddCoins)
        .op("watchvideoadbutton", &G::watchvideoadbutton)
        .op("freecoinsbuttonLevelFail", &G::freecoinsbuttonLevelFail)
        .op("callbackcoins", &G::callbackcoins)
        .op("callbackFreecoins", &G::callbackFreecoins)
        .op("PuseMethod", &G::PuseMethod)
        .op("ResumeButton", &G::ResumeButton)
        .op("SettingMethod", &G::SettingMethod)
        .op("CloseSettingMethod", &G::CloseSettingMethod)
        .op("HomeButton", &G::HomeButton)
        .op("ReplayBUtton", &G::ReplayBUtton)
        .op("NextBUtton", &G::NextBUtton)
        .op("NextLevel_Click", &G::NextLevel_Click)
        .op("watchVideoToSkipLevel", &G::watchVideoToSkipLevel)
        .op("SkipThisLevel", &G::SkipThisLevel)
        .op("loadnext", &G::loadnext)
        .op("loadhome", &G::loadhome)
        .op("backbtn", &G::backbtn)
        .op("SetSlider", &G::SetSlider)
        .op("AdjustVolume", &G::AdjustVolume)
        .op("Adjustsfx", &G::Adjustsfx)
        .op("touch_sensitivity_bUTTON", &G::touch_sensitivity_bUTTON)
        .field("tutorialCount", &G::tutorialCount)
        .field("isCalledOnce", &G::isCalledOnce)
        .field("levelReward", &G::levelReward)
        .field("coinsAnimCount", &G::coinsAnimCount)
        .field("outcome", eng::ValueKind::Int,
               [](const G& g) { return eng::Value(static_cast<int>(g.outcome())); })
        .field("failReason", eng::ValueKind::String,
               [](const G& g) { return eng::Value(std::string(failReasonLine(g.failReason()))); })
        .field("touchSensitivityValue", eng::ValueKind::Float,
               [](const G&) { return eng::Value(touchSensitivityValue); })
        .ref("LevelComplete", &G::LevelComplete)
        .ref("levelFailPanel", &G::levelFailPanel)
        .ref("MissionDiag", &G::MissionDiag)
        .ref("pausePanel", &G::pausePanel)
        .ref("settingPanel", &G::settingPanel)
        .ref("levelNo", &G::levelNo)
        .ref("mission_TITLE", &G::mission_TITLE)
        .ref("mission_detail_objctive", &G::mission_detail_objctive)
        .ref("levelcomplete_mission_reward", &G::levelcomplete_mission_reward)
        .ref("levelcomplete_headshot_reward", &G::levelcomplete_headshot_reward)
        .ref("levelcomplete_totalCash", &G::levelcomplete_totalCash)
        .ref("levelcomplete_kills", &G::levelcomplete_kills)
        .ref("levelcomplete_headshots", &G::levelcomplete_headshots)
        .ref("failReasonText", &G::failReasonText)
        .ref("lvlComplete_nextbtn", &G::lvlComplete_nextbtn)
        .ref("crossHair", &G::crossHair)
        .ref("playercam", &G::playercam)
        .ref("level_cutscene_camera", &G::level_cutscene_camera)
        .ref("soilderCam", &G::soilderCam)
        .ref("soilderSideCam", &G::soilderSideCam)
        .ref("smokingcam", &G::smokingcam)
        .ref("CutsceneInstantiate", &G::CutsceneInstantiate)
        .ref("weaponsArr", &G::weaponsArr)
        .ref("targetImage", &G::targetImage);
}

}  // namespace game
