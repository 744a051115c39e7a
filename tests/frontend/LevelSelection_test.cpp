/*
 * Exercises the level list of the main menu: which levels are shown and open in each mode, the
 * unlock purchases, the mission text, paging by groups and the scene that finally loads.
 * Confirming a mode rebuilds the list from the stored progress of that mode, and picking a level
 * stores it under a key of the same mode. The preference battlemode ties these steps together, as
 * the list reads it to choose texts, unlock buttons and scenes. Tests that set preferences
 * directly have to confirm a mode or refresh the list before they look at the buttons.
 */
#include "frontend/LevelSelection.h"

#include "MenuFixture.h"
#include "frontend/MenuController.h"
#include "frontend/Modeselection.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/Image.h"

namespace {

using fetest::SceneTest;

class LevelTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        load("MainMenu");
        list = &comp<game::LevelSelection>();
        modes = &comp<game::Modeselection>();
    }
    // Takes both steps of choosing a mode: the selection itself, then the confirmation that
    // rebuilds the level list.
    void confirm(int mode) {
        modes->selectMode(mode);
        modes->UpdateSelectionPanelonModeSelected();
    }
    // Object names count from 1 while levels count from 0, so level 4 is Level5Button.
    eng::GameObject& button(int i) { return obj("Level" + std::to_string(i + 1) + "Button"); }
    // Children are reached by position: 1 is the decoration, 2 the number label, 3 the marker of
    // the picked level and 4 the stars. Reordering them in the scene would break these tests.
    eng::GameObject& child(int i, int c) { return button(i).transform().child(c)->gameObject(); }
    // Reports whether level i can be pressed, and checks on the way that its label, dotted line
    // and stars agree. It expects hollow stars on an open level, so it suits only levels that have
    // not been completed.
    bool open(int i) {
        const bool interactable = button(i).GetComponent<eng::ui::Button>()->interactable;
        const bool label = child(i, 2).GetComponent<eng::ui::Text>()->enabled();
        const bool dots = list->dot_Lines[i]->activeSelf();
        const std::string& stars = child(i, 4).GetComponent<eng::ui::Image>()->sprite;
        EXPECT_EQ(interactable, label) << i;
        EXPECT_EQ(interactable, dots) << i;
        EXPECT_EQ(stars, interactable ? "stars_open" : "stars_locked") << i;
        return interactable;
    }
    bool shown(int i) { return list->Levels[i]->activeSelf(); }
    game::LevelSelection* list = nullptr;
    game::Modeselection* modes = nullptr;
};

TEST_F(LevelTest, FreshInstallOpensOnlyTheFirstLevelOfTheMode) {
    confirm(1);
    EXPECT_TRUE(open(0));
    EXPECT_EQ(child(0, 2).GetComponent<eng::ui::Text>()->text, "1");
    for (int i = 1; i < 30; ++i) EXPECT_FALSE(open(i)) << i;
    // The list holds 40 buttons; mode 1 has 30 levels, so the last ten must be hidden rather than
    // locked.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(shown(i)) << i;
    for (int i = 30; i < 40; ++i) EXPECT_FALSE(shown(i)) << i;
    EXPECT_EQ(child(29, 2).GetComponent<eng::ui::Text>()->text, "30");
}

TEST_F(LevelTest, ProgressOpensEveryLevelUpToTheUnlockedCount) {
    // The stored number is the highest open index and not a count: 5 opens levels 0 to 5, six in
    // all.
    prefs().setInt("UnlockLevelMode2", 5);
    confirm(2);
    for (int i = 0; i <= 5; ++i) EXPECT_TRUE(open(i)) << i;
    for (int i = 6; i < 40; ++i) EXPECT_FALSE(open(i)) << i;
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(shown(i)) << i;
    EXPECT_FALSE(child(3, 1).activeSelf()) << "every refresh switches the decoration off";
}

// Gold stars are earned: a completed level shows them, an open one hollow stars, a locked one its
// padlock. Completing a level of another mode earns nothing here.
TEST_F(LevelTest, CompletedLevelsShowTheirStarsAndOnlyThose) {
    prefs().setInt("UnlockLevelMode2", 3);
    for (int i = 0; i < 2; ++i) prefs().setInt("CompletedMode2level" + std::to_string(i), 1);
    // Level 2 is completed in mode 1 only, so in mode 2 it must keep its hollow stars. Levels 0
    // and 1 are done, 2 and 3 merely open, and 4 lies past the stored 3.
    prefs().setInt("CompletedMode1level2", 1);
    confirm(2);
    const auto stars = [&](int i) { return child(i, 4).GetComponent<eng::ui::Image>()->sprite; };
    const char* expected[] = {"stars_done", "stars_done", "stars_open", "stars_open", "stars_locked"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stars(i), expected[i]) << i;
}

TEST_F(LevelTest, ConfirmingAnotherModeInTheSameVisitRebuildsTheList) {
    confirm(3);
    // Mode 3 has 20 levels, so buttons 20 to 29 are hidden; mode 1 needs them back, which shows
    // that the list also switches buttons on again.
    for (int i = 20; i < 30; ++i) EXPECT_FALSE(shown(i)) << i;
    confirm(1);
    for (int i = 20; i < 30; ++i) EXPECT_TRUE(shown(i)) << i;
}

TEST_F(LevelTest, UnlockAllOfAModeOpensItsLevelsHidesItsButtonAndKeepsTheCurrentLevel) {
    prefs().setInt("Mode2CurrentLevel", 7);
    press("PlayButton");
    press("Mode2Card");
    press("ModeSelectButton");
    EXPECT_TRUE(list->unlockcity_levelbtn->activeSelf());
    press("UnlockCityLevelsButton");
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(open(i)) << i;
    EXPECT_FALSE(list->unlockcity_levelbtn->activeSelf());
    // The last index of the 40 levels. The current level stays at 7, since unlocking must not move
    // the player.
    EXPECT_EQ(prefs().getInt("UnlockLevelMode2"), 39);
    EXPECT_EQ(prefs().getInt("citylevelsunlocked"), 1);
    EXPECT_EQ(prefs().getInt("Mode2CurrentLevel"), 7);
    list->activateUnlockLevelsButtons();
    EXPECT_FALSE(list->unlockcity_levelbtn->activeSelf()) << "stays hidden once the mode is unlocked";
}

TEST_F(LevelTest, UnlockAllOfEveryModeWritesTheLastIndexOfEach) {
    // One above the last index, so the unlock has to write 39 even though that lowers the stored
    // value.
    prefs().setInt("UnlockLevelMode2", 40);  // every level of mode 2 already completed
    list->UnlockAll_Levels_Success();
    EXPECT_EQ(prefs().getInt("UnlockLevelMode1"), 29);
    EXPECT_EQ(prefs().getInt("UnlockLevelMode2"), 39);
    EXPECT_EQ(prefs().getInt("UnlockLevelMode3"), 19);
    for (const char* k : {"snowlevelsunlocked", "citylevelsunlocked", "newcitylevelsunlocked"})
        EXPECT_EQ(prefs().getInt(k), 1) << k;
    EXPECT_FALSE(prefs().hasKey("battlemode"));
    list->UnlockAll_Levels();
    EXPECT_EQ(prefs().getInt("UnlockLevel"), 40);
}

TEST_F(LevelTest, OnlyTheStoredModesUnlockButtonIsSwitched) {
    confirm(2);
    list->activateUnlockLevelsButtons();
    confirm(1);
    list->activateUnlockLevelsButtons();
    EXPECT_TRUE(list->unlocksnow_levelbtn->activeSelf());
    EXPECT_TRUE(list->unlockcity_levelbtn->activeSelf()) << "the other modes' buttons keep their state";
    EXPECT_FALSE(list->unlockcity_newlevelsbtn->activeSelf());
    prefs().setInt("battlemode", 0);
    list->activateUnlockLevelsButtons();
    EXPECT_TRUE(list->unlockcity_newlevelsbtn->activeSelf()) << "any other mode value acts as mode 3";
}

TEST_F(LevelTest, PickingALevelStoresItLogsItAndLoadsTheModesMissionHalfASecondLater) {
    press("PlayButton");
    press("Mode2Card");
    press("ModeSelectButton");
    prefs().setInt("UnlockLevelMode2", 5);
    // Progress was changed after the mode was confirmed, so the list has to be refreshed before
    // Level5Button can be pressed.
    list->Unlock_Levels();
    press("Level1Button");
    press("Level5Button");  // a second pick before the first text began to type
    EXPECT_EQ(prefs().getInt("Mode2CurrentLevel"), 4);
    EXPECT_EQ(list->TempCurrentLevel, 4);
    EXPECT_TRUE(child(4, 3).activeSelf());
    EXPECT_FALSE(child(0, 3).activeSelf());
    EXPECT_TRUE(active("LevelPlayButton"));
    // The level's mission types itself out, a character a frame, from 0.1 s after the pick.
    const std::string mission =
        "THE POLICEMAN ARE IN FIGHT WITH THE TERRORISTS , HELP THEM CLEAR THE LOCATION ASAP";
    EXPECT_FALSE(list->missionText->enabled());
    // Typing has run for about 0.4 s by now, some 24 characters at one a frame, so the text is
    // started but not complete. All 82 characters take about 1.4 s, which the next run covers.
    run(0.5f);
    EXPECT_TRUE(list->missionText->enabled());
    EXPECT_GT(list->missionText->text.size(), 10u);
    EXPECT_LT(list->missionText->text.size(), mission.size());
    // A reverse search limited to position 0 finds a match only if the mission begins with the
    // text typed so far.
    EXPECT_EQ(mission.rfind(list->missionText->text, 0), 0u);
    run(1.5f);
    EXPECT_EQ(list->missionText->text, mission);
    list->logEventLevelOnLevelSelectbtn();
    EXPECT_EQ(ads.events, std::vector<std::string>{"mode_2_level_4"});
    list->selectlevel();
    EXPECT_TRUE(active("LoadingOverlay"));
    // Stops at 0.45 s, before the half-second delay ends; the next run goes to 0.55 s.
    run(0.45f);
    EXPECT_EQ(e.activeScene().name, "MainMenu");
    run(0.1f);
    EXPECT_EQ(e.activeScene().name, "City GP");
}

TEST_F(LevelTest, EachModeLoadsItsOwnMissionScene) {
    struct Case {
        int mode;
        const char* scene;
    } cases[] = {{1, "Snow GP"}, {2, "City GP"}, {3, "City GP New"}, {0, "City GP New"}};
    for (const Case& c : cases) {
        load("MainMenu");
        prefs().setInt("battlemode", c.mode);
        // The component is fetched anew in each pass, because loading the menu replaces the one
        // found in SetUp.
        comp<game::LevelSelection>().selectlevel();
        run(0.6f);
        EXPECT_EQ(e.activeScene().name, c.scene) << c.mode;
    }
}

TEST_F(LevelTest, MissionTextsFollowTheLevelListsCopy) {
    struct Case {
        int mode, level;
        const char* text;
    } cases[] = {
        {2, 0, "THE HACKER IS ATTACHING A BOMB CHIP NEAR BUILDING,STOP HIM"},
        {2, 11, "MAFIA BOSS IS GOING TO A SECRET MEETING.TAKE HIM DOWN BEFOE HE LANDS FROM THE HELICOPTER"},
        {3, 0, "Shoot the <color=#00ffffff> Gangster</color> standing near the building"},
        {3, 20, "A SHARPSHOOTER IS ABOUT TO SHOOT AN UNKNOWN TARGET,KILL HIM BEFORE HE ELLIMINATE SOMEONE"},
        {1, 21, "EXPLORE THE AREA AND KILL THE ENEMIES."},
    };
    for (const Case& c : cases) {
        prefs().setInt("battlemode", c.mode);
        list->showallmissionDetails(c.level);
        EXPECT_EQ(list->missionText->text, c.text) << c.mode << " " << c.level;
    }
    prefs().setInt("battlemode", 1);
    // Mode 1 ends at level 29. The text expected here is the one left by the last case above.
    list->showallmissionDetails(35);
    EXPECT_EQ(list->missionText->text, "EXPLORE THE AREA AND KILL THE ENEMIES.")
        << "out of range leaves the text";
    list->showlevelDesc(2);
    EXPECT_TRUE(list->glow[2]->activeSelf());
    EXPECT_FALSE(list->glow[0]->activeSelf());
    EXPECT_FALSE(list->seletbutton->activeSelf());
    EXPECT_EQ(list->missionText->text, "KILL THE ENEMIES ON THE ROOF OF CONTAINER AND ON TOWER");
}

TEST_F(LevelTest, GroupsWrapAroundAndModeThreeAlwaysCountsNineteen) {
    auto group = [&](int k) { return list->myCars[k].Car->activeSelf(); };
    const int n = static_cast<int>(list->myCars.size());
    ASSERT_EQ(n, 4);
    EXPECT_TRUE(group(0));
    prefs().setInt("battlemode", 2);
    list->PrevGroup();
    EXPECT_EQ(list->carIndex, n - 1);
    EXPECT_TRUE(group(n - 1));
    EXPECT_FALSE(group(0));
    list->NextGroup();
    EXPECT_EQ(list->carIndex, 0);
    EXPECT_TRUE(group(0));

    prefs().setInt("battlemode", 3);
    list->PrevGroup();
    // The count is fixed at 19 in mode 3, so stepping back from 0 lands on 18 although only four
    // groups exist. Stepping forward from 18 reaches the count and wraps to 0.
    EXPECT_EQ(list->a, 19);
    EXPECT_EQ(list->carIndex, 18);
    for (int k = 0; k < n; ++k) EXPECT_FALSE(group(k)) << "a group past the records leaves every group off";
    list->NextGroup();
    EXPECT_EQ(list->carIndex, 0);
    // Lights a marker by hand to show that choosing a group clears it.
    list->glow[3]->SetActive(true);
    list->SelectCar(1);
    EXPECT_TRUE(group(1));
    EXPECT_FALSE(list->glow[3]->activeSelf());
}

TEST_F(LevelTest, BackClearsTheMarkersAndPausesTheButtonsAnimation) {
    confirm(1);
    comp<game::MenuController>().SetScreens(2);
    list->SetCurrentLevel(0);
    frame();
    auto& bob = *button(0).GetComponent<eng::tween::TweenPath>();
    EXPECT_TRUE(bob.isPlaying());
    list->backbtnPressed();
    EXPECT_FALSE(child(0, 3).activeSelf());
    EXPECT_TRUE(bob.isPaused());
}

TEST_F(LevelTest, TheOtherLoadsRequestTheirScenes) {
    list->loadlvl();
    frame();
    EXPECT_EQ(e.activeScene().name, "Snow GP");
    // The previous request left the menu for Snow GP, so the menu is loaded again and its new
    // component fetched.
    load("MainMenu");
    comp<game::LevelSelection>().LoadingBar();
    frame();
    EXPECT_EQ(e.activeScene().name, "MainMenu") << "no scene of that name in this build";
}

}  // namespace
