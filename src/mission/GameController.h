#pragma once
// The mission controller, on the scene object "_GameController": sets the mission up from the
// chosen mode and level, runs the opening cutscene as a chain of delayed calls, starts play at the
// mission dialog's OK, decides and presents the outcome (pay, unlock, panels, counting cash, ads
// and events), and serves the pause, settings, home, replay, next and skip buttons.
//
// Outcome reporters reach it by name: levelCompleteFuntion, levelFailedFuntion, callgameover. The
// first outcome of a mission stands; later reports are ignored, so a mission never pays twice or
// shows both panels.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "state/FailReason.h"

namespace eng::ui {
class Text;
class Image;
class Canvas;
class Slider;
}  // namespace eng::ui
namespace eng::audio {
class AudioSource;
}
namespace eng::render {
class Material;
}

namespace game {

namespace settings {
struct Widgets;
}

class GameController : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "GameController";
    enum class Outcome { None, Completing, Failed };

    // ---- set-up and cutscene (scene references)
    eng::ObjRef player, GP_Env, gamePlayUI, mission_details, helicopter, fadeoutObject;
    eng::ObjRef level_cutscene_camera, soilderCam, soilderSideCam, smokingcam, playercam;
    eng::ObjRef PanelTop, MissionDiag, skipbutton, touchAreaCanvas, SnowParticles, targetImage;
    eng::ObjRef killedWinEffect, levelsParent, tutorial_ob, Newplayer, helicopterCutsceneObject;
    std::vector<eng::ObjRef> mapUI, cutscenes, controlsInteractableFalse, weaponsArr;
    std::vector<eng::ObjRef> Levels_SpawnPoints, Levels, hideVehicles;
    std::vector<eng::ObjRef> soilderscutscene{3};
    eng::Ref<eng::ui::Image> crossHair;
    eng::Ref<eng::ui::Text> levelNo, mission_detail_objctive, info_mission_text, mission_TITLE;
    eng::Ref<eng::audio::AudioSource> music;
    eng::Ref<eng::ui::Canvas> othercanvas;
    std::vector<std::string> sprTarget;
    std::vector<std::shared_ptr<eng::render::Material>> skybox_Mat;

    int tutorialCount = 0;
    bool isCalledOnce = false;
    eng::ObjRef CutsceneInstantiate;

    // The game-wide aim sensitivity; the aim controls set it by zoom level, the touch pads read it.
    static float touchSensitivityValue;

    // ---- outcome
    eng::ObjRef LevelComplete, levelFailPanel, levelcomplete_stars;
    eng::ObjRef lvlComplete_menubtn, lvlComplete_replaybtn, lvlComplete_nextbtn;
    eng::ObjRef SceneEventButton, CanvasWinEffect, canvasMobile, scopegear, gamePlayMusic;
    eng::Ref<eng::ui::Text> levelcomplete_mission_reward, levelcomplete_headshot_reward,
        levelcomplete_totalCash;
    // The mission's kills and headshots on the level-complete panel.
    eng::Ref<eng::ui::Text> levelcomplete_kills, levelcomplete_headshots;
    // The failure panel's one line on why the mission failed (off when no reason was given).
    eng::Ref<eng::ui::Text> failReasonText;
    int levelReward = 0;
    int coinsAnimCount = 0;

    // ---- pause and navigation
    eng::ObjRef pausePanel, settingPanel, loadingPanel;
    std::vector<eng::Ref<eng::audio::AudioSource>> audioSources;

    // ---- settings panel
    eng::Ref<eng::ui::Slider> volumeSlider, sfxSlider, touchsenstSlider;
    eng::Ref<eng::ui::Text> musicPercentageTxt, soundPercentageTxt, touchPercentageTxt;

    Outcome outcome() const { return outcome_; }
    FailReason failReason() const { return failReason_; }
    // The mission is being played: the player's camera is on and there is no outcome yet.
    bool playing() const;

    void Awake() override;

    // Set-up, cutscene and tutorial.
    void showallmissionDetails();
    void SetPlayerPosition();
    void startCutscene();
    void startSoilderAnimation();
    void sideCutscene();
    void startLevelCutscene();
    void showLevelDescription();
    void ModeObjects();
    void Set_Levels();
    void pauseTraffic();
    void EnemiesMarkerStatus(bool flag);
    void okbutton_Pressed();
    void activatePlayerNEnvirnment();
    void enableMapMark();
    void enableTouchs();
    void startTutorial();
    void enableNext();
    void EnableNextTutorial();
    void enableBtn();
    void hideControls() {}
    void destroyenvironment();

    // Outcome and rewards.
    void levelCompleteFuntion();
    void callcompleteafterDelay();
    void LevelCompleteMethod();
    void showstars();
    void enableEffect();
    void disableEffect();
    void startAnimationCollectionCoins();
    void addCounterAnimation();
    void levelFailedFuntion();
    // Why the failure that is about to be reported happens; ignored once the mission has an outcome.
    void setFailReason(int why);
    void callgameover();
    void Play_shake_effect_before_last_enemy() {}
    void AddCoins(int coins) { levelReward += coins; }
    void watchvideoadbutton();
    void freecoinsbuttonLevelFail();
    void callbackcoins();
    void callbackFreecoins();

    // Pause, resume, skip and navigation.
    void PuseMethod();
    void ResumeButton();
    void SettingMethod();
    void CloseSettingMethod();
    void HomeButton();
    void ReplayBUtton();
    void NextBUtton();
    void NextLevel_Click();
    void watchVideoToSkipLevel();
    void SkipThisLevel();
    void loadnext();
    void loadhome();
    void backbtn();

    // Settings sliders.
    void SetSlider();
    void AdjustVolume();
    void Adjustsfx();
    void touch_sensitivity_bUTTON(int i);

    static void reflect(eng::TypeBuilder<GameController>& b);

  private:
    settings::Widgets settingsWidgets() const;
    void showLevelObjectsForCutscene();
    void setPanelButtons(bool on);
    void loadGameplayScene();
    static void setActive(const eng::ObjRef& o, bool on);
    Outcome outcome_ = Outcome::None;
    FailReason failReason_ = FailReason::Unknown;
};

}  // namespace game
