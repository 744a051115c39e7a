#pragma once
// The level panel: lists the levels of the confirmed mode, locked or open by progress, shows the
// mission of the tapped level, stores the pick as the mode's current level and loads the mode's
// mission scene. Also the unlock-all operations and paging through level groups.
#include <string>
#include <vector>

#include "frontend/Cars.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class LevelSelection : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "LevelSelection";
    static inline eng::Ref<LevelSelection> instance;

    // Entry i: child 0 is the level button; the button's children are 1 a decoration, 2 the number
    // label, 3 the selection marker, 4 the stars image.
    std::vector<eng::ObjRef> Levels;
    std::vector<eng::ObjRef> tLevels_lock;
    eng::ObjRef unlockcity_levelbtn;
    eng::ObjRef unlocksnow_levelbtn;
    eng::ObjRef unlockcity_newlevelsbtn;
    eng::ObjRef loadingBar;
    std::vector<eng::ObjRef> glow;
    eng::ObjRef seletbutton;
    eng::ObjRef Missiondiag;
    std::vector<eng::ObjRef> dot_Lines;
    eng::Ref<eng::ui::Image> loadingImg;
    std::vector<Cars> myCars;  // the level groups
    int carIndex = 0;
    int a = 0;
    eng::Ref<eng::ui::Text> missionText;
    std::string stars_lock_img;
    std::string stars_open_img;
    // The stars of a level the player has completed ("CompletedMode" + mode + "level" + index);
    // empty: completed levels show `stars_open_img` too.
    std::string stars_done_img;
    int TempCurrentLevel = 0;

    void Start() override;

    void Unlock_Levels();
    void InitilizaNulltoText();
    void SetCurrentLevel(int levelNo);
    void showlevelDesc(int levelNo);
    void showallmissionDetails(int level_index);
    void selectlevel();
    void logEventLevelOnLevelSelectbtn();
    void backbtnPressed();
    void activateUnlockLevelsButtons();
    void Unlockall_snowlevels();
    void Unlockall_citylevels();
    void Unlockall_NewCitylevels();
    void UnlockAll_Levels_Success();
    void UnlockAll_Levels();
    void NextGroup();
    void PrevGroup();
    void SelectCar(int index);
    void setModeCondition();
    void loadlvl();
    void LoadingBar();

    static void reflect(eng::TypeBuilder<LevelSelection>& b);

  private:
    eng::Routine loadAfterDelay();
    void unlockMode(int mode, const eng::ObjRef& button);
};

}  // namespace game
