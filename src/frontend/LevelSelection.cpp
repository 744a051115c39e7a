/*
 * Draws the level list of the confirmed mode from stored progress and carries the player's pick
 * through to loading that mode's scene. Level buttons report a 0-based index, which is stored as
 * the current level, marked in the list and used to look up the mission text; confirming the pick
 * then loads the scene named in the mode's row after a short wait. The unlock operations change
 * the stored progress first and then redraw the list, because the drawn state is not kept anywhere
 * else. References left unset in the scene are skipped.
 */
#include "frontend/LevelSelection.h"

#include "frontend/AdsBridge.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"
#include "state/LevelListDescriptions.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"

namespace game {
namespace {
void setActive(const eng::ObjRef& o, bool on) {
    if (o) o->SetActive(on);
}
// Child `i` of an entry's level button, or null.
eng::GameObject* buttonChild(const eng::ObjRef& entry, int i) {
    if (!entry || entry->transform().childCount() < 1) return nullptr;
    auto& button = entry->transform().child(0)->gameObject();
    // An index past the last child gives null instead of failing: a button with three children has
    // a label at index 2, but index 3 gives null, so the callers skip its marker.
    return i < button.transform().childCount() ? &button.transform().child(i)->gameObject() : nullptr;
}
eng::GameObject* button(const eng::ObjRef& entry) {
    return entry && entry->transform().childCount() > 0 ? &entry->transform().child(0)->gameObject()
                                                        : nullptr;
}
// Returns a pointer so that an index outside the list can be told apart from an entry that is
// itself null. The pointer goes into the vector and holds only until that vector is resized.
const eng::ObjRef* at(const std::vector<eng::ObjRef>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[i] : nullptr;
}
}  // namespace

void LevelSelection::Start() {
    // Set before the list is drawn, so the static reference is already valid while the levels are
    // being unlocked.
    instance = this;
    Unlock_Levels();
}

// Redraws every entry from stored progress, setting both the locked and the open look in full.
// That makes it fit to call again after a mode change or an unlock, with no reset in between.
void LevelSelection::Unlock_Levels() {
    for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
        const eng::ObjRef& entry = Levels[i];
        if (auto* deco = buttonChild(entry, 1)) deco->SetActive(false);
        const int unlocked = progress::unlocked();
        auto* btnObj = button(entry);
        auto* btn = btnObj ? btnObj->GetComponent<eng::ui::Button>() : nullptr;
        auto* labelObj = buttonChild(entry, 2);
        auto* label = labelObj ? labelObj->GetComponent<eng::ui::Text>() : nullptr;
        auto* starsObj = buttonChild(entry, 4);
        auto* stars = starsObj ? starsObj->GetComponent<eng::ui::Image>() : nullptr;
        const eng::ObjRef* dots = at(dot_Lines, i);
        // The index counts from 0 and the limit is inclusive: with an unlocked value of 2, entries
        // 0, 1 and 2 are open and show the numbers 1 to 3, while entry 3 is locked.
        if (unlocked < i) {
            if (dots) setActive(*dots, false);
            if (label) label->setEnabled(false);
            if (btn) btn->interactable = false;
            if (stars) stars->sprite = stars_lock_img;
        } else {
            if (btn) btn->interactable = true;
            if (label) label->setEnabled(true);
            if (dots) setActive(*dots, true);
            // Completion is stored per mode and level index, so the same entry can show different
            // stars after the mode changes.
            const bool done =
                eng::prefs().getInt(keys::completedLevel(confirmedRow(progress::mode()).mode, i)) == 1;
            if (stars) stars->sprite = done && !stars_done_img.empty() ? stars_done_img : stars_open_img;
        }
        if (label) label->text = std::to_string(i + 1);
        // The modes share one set of entries, so those beyond the mode's level count are hidden:
        // with 10 levels, indices 0 to 9 stay. Visibility is written both ways, which brings an
        // entry back when a longer mode follows a shorter one.
        setActive(entry, i < confirmedRow(progress::mode()).levels);
    }
}

// Called when a mode card is tapped, so the mission text of a level picked earlier does not stay
// on the panel and the select button waits for a new pick.
void LevelSelection::InitilizaNulltoText() {
    if (missionText) missionText->text.clear();
    setActive(seletbutton, false);
}

// The index is stored at once, before the player confirms; `selectlevel` takes no level and relies
// on this having run. Clearing the markers on all entries first leaves at most one shown,
// whichever level was picked before.
void LevelSelection::SetCurrentLevel(int levelNo) {
    TempCurrentLevel = levelNo;
    progress::setLevel(levelNo);
    for (const auto& entry : Levels)
        if (auto* marker = buttonChild(entry, 3)) marker->SetActive(false);
    if (const auto* entry = at(Levels, levelNo))
        if (auto* marker = buttonChild(*entry, 3)) marker->SetActive(true);
    setActive(seletbutton, true);
    showallmissionDetails(levelNo);
}

// Preview only: it highlights the level and shows its mission but stores nothing, and hides the
// select button so the preview is not confirmed as a pick.
void LevelSelection::showlevelDesc(int levelNo) {
    setActive(seletbutton, false);
    for (const auto& g : glow) setActive(g, false);
    if (const auto* g = at(glow, levelNo)) setActive(*g, true);
    showallmissionDetails(levelNo);
}

void LevelSelection::showallmissionDetails(int level_index) {
    std::string text = levelListDescription(progress::mode(), level_index);
    // An empty description leaves the previous text in place; only `InitilizaNulltoText` clears
    // it.
    if (!text.empty() && missionText) missionText->text = std::move(text);
}

eng::Routine LevelSelection::loadAfterDelay() {
    co_await eng::WaitForSeconds(0.5f);
    // The mode is read after the wait, so the scene follows the mode confirmed at that moment, not
    // the one at the time of the tap.
    eng::Engine::current().loadScene(confirmedRow(progress::mode()).sceneName);
}

// The routine's half-second wait leaves time for the loading bar to appear before the scene is
// replaced.
void LevelSelection::selectlevel() {
    StartCoroutine(loadAfterDelay());
    setActive(loadingBar, true);
}

void LevelSelection::logEventLevelOnLevelSelectbtn() {
    // The level is the 0-based index, not the number on the button: mode 2 with the button
    // labelled 5 gives "mode_2_level_4".
    ads(*this).LogEvent("mode_" + std::to_string(progress::mode()) + "_level_" +
                        std::to_string(TempCurrentLevel));
}

// Removes the markers and pauses the button animations when leaving the panel. The stored current
// level is left as it was.
void LevelSelection::backbtnPressed() {
    for (const auto& entry : Levels) {
        if (auto* marker = buttonChild(entry, 3)) marker->SetActive(false);
        if (auto* b = button(entry)) eng::tween::pause(*b);
    }
}

void LevelSelection::activateUnlockLevelsButtons() {
    const ModeRow& row = confirmedRow(progress::mode());
    const bool locked = eng::prefs().getInt(row.unlockAllKey) != 1;
    // Only the button belonging to the confirmed mode is touched; the other two keep their state.
    // The button is hidden once the mode's unlock-all key holds 1.
    setActive(row.mode == 1   ? unlocksnow_levelbtn
              : row.mode == 2 ? unlockcity_levelbtn
                              : unlockcity_newlevelsbtn,
              locked);
}

// Progress has to be written before the redraw, which reads it back. The redraw shows the
// confirmed mode, which need not be the `mode` unlocked here.
void LevelSelection::unlockMode(int mode, const eng::ObjRef& btn) {
    setActive(btn, false);
    progress::unlockAll(mode);
    Unlock_Levels();
}

void LevelSelection::Unlockall_snowlevels() {
    unlockMode(1, unlocksnow_levelbtn);
}
void LevelSelection::Unlockall_citylevels() {
    unlockMode(2, unlockcity_levelbtn);
}
void LevelSelection::Unlockall_NewCitylevels() {
    unlockMode(3, unlockcity_newlevelsbtn);
}

// Unlocks modes 2, 1 and 3 in turn. Each call hides its own button and redraws the list, so the
// order does not affect the result.
void LevelSelection::UnlockAll_Levels_Success() {
    Unlockall_citylevels();
    Unlockall_snowlevels();
    Unlockall_NewCitylevels();
}

void LevelSelection::UnlockAll_Levels() {
    // Writes a single key directly, without going through `progress::unlockAll` or hiding any
    // unlock button.
    eng::prefs().setInt(keys::kUnlockLevel, 40);
    Unlock_Levels();
}

// Sets the group count that paging wraps at. Both paging methods call it first because the mode
// may have changed since the last page.
void LevelSelection::setModeCondition() {
    const int m = progress::mode();
    a = (m == 1 || m == 2) ? static_cast<int>(myCars.size()) : 19;
}

void LevelSelection::NextGroup() {
    setModeCondition();
    // Wraps at the end: with a count of 3, the index goes 0, 1, 2 and back to 0.
    carIndex = carIndex < a - 1 ? carIndex + 1 : 0;
    SelectCar(carIndex);
}

void LevelSelection::PrevGroup() {
    setModeCondition();
    // Wraps the other way: with a count of 3, index 0 goes to 2.
    carIndex = carIndex > 0 ? carIndex - 1 : a - 1;
    SelectCar(carIndex);
}

// Shows one group and hides the rest in the same pass; an index that matches no group hides them
// all. `carIndex` is not updated here, so a direct call does not move the paging position.
void LevelSelection::SelectCar(int index) {
    for (const auto& g : glow) setActive(g, false);
    for (int k = 0; k < static_cast<int>(myCars.size()); ++k) setActive(myCars[k].Car, k == index);
}

// This and `LoadingBar` load a fixed scene at once, without the wait or the mode's row that
// `selectlevel` uses.
void LevelSelection::loadlvl() {
    eng::Engine::current().loadScene(2);
}
void LevelSelection::LoadingBar() {
    eng::Engine::current().loadScene("Shooting Gameplay");
}

// The registered names are strings of their own: renaming a method in C++ does not change the name
// it is registered under.
void LevelSelection::reflect(eng::TypeBuilder<LevelSelection>& b) {
    b.op("Unlock_Levels", &LevelSelection::Unlock_Levels)
        .op("InitilizaNulltoText", &LevelSelection::InitilizaNulltoText)
        .op("SetCurrentLevel", &LevelSelection::SetCurrentLevel)
        .op("showlevelDesc", &LevelSelection::showlevelDesc)
        .op("showallmissionDetails", &LevelSelection::showallmissionDetails)
        .op("selectlevel", &LevelSelection::selectlevel)
        .op("logEventLevelOnLevelSelectbtn", &LevelSelection::logEventLevelOnLevelSelectbtn)
        .op("backbtnPressed", &LevelSelection::backbtnPressed)
        .op("activateUnlockLevelsButtons", &LevelSelection::activateUnlockLevelsButtons)
        .op("Unlockall_snowlevels", &LevelSelection::Unlockall_snowlevels)
        .op("Unlockall_citylevels", &LevelSelection::Unlockall_citylevels)
        .op("Unlockall_NewCitylevels", &LevelSelection::Unlockall_NewCitylevels)
        .op("UnlockAll_Levels_Success", &LevelSelection::UnlockAll_Levels_Success)
        .op("UnlockAll_Levels", &LevelSelection::UnlockAll_Levels)
        .op("NextGroup", &LevelSelection::NextGroup)
        .op("PrevGroup", &LevelSelection::PrevGroup)
        .op("SelectCar", &LevelSelection::SelectCar)
        .op("setModeCondition", &LevelSelection::setModeCondition)
        .op("loadlvl", &LevelSelection::loadlvl)
        .op("LoadingBar", &LevelSelection::LoadingBar);
    b.field("carIndex", &LevelSelection::carIndex).field("a", &LevelSelection::a);
    b.field("TempCurrentLevel", &LevelSelection::TempCurrentLevel);
    b.ref("missionText", &LevelSelection::missionText).ref("seletbutton", &LevelSelection::seletbutton);
    b.ref("loadingBar", &LevelSelection::loadingBar).ref("Levels", &LevelSelection::Levels);
    b.ref("unlockcity_levelbtn", &LevelSelection::unlockcity_levelbtn);
    b.ref("unlocksnow_levelbtn", &LevelSelection::unlocksnow_levelbtn);
    b.ref("unlockcity_newlevelsbtn", &LevelSelection::unlockcity_newlevelsbtn);
}

}  // namespace game
