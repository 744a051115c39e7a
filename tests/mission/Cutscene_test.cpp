// Mission set-up and the opening cutscene: what creation writes and shows, the cutscene's timing
// per mode, OK during the soldier cutscene, the level objects and the start of play.
#include "MissionFixture.h"
#include "enemies/Health.h"
#include "platform/ballistics/SniperSoldier.h"
#include "platform/minimap/Minimap.h"
#include "platform/render/RenderSettings.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace missiontest {
namespace {

using MissionSetup = MissionTest;

// The prefs are planted with stale non-zero values before creation, so the zeros read back
// afterwards prove a reset and not merely a key that was never set.
TEST_F(MissionSetup, CreationResetsTheMissionKeysFillsTheTextsAndLogsTheWeapon) {
    prefs().setInt("TotalCash", 750);
    prefs().setInt("SelectedCar", 1);
    prefs().setInt("Headshotreward", 600);
    prefs().setInt("isEnemyHit", 2);
    // The second argument is a level index counted from 0, while texts and events count from 1:
    // index 4 reads "LEVEL:5", logs as level_5 and takes Levels_SpawnPoints[4].
    start(1, 4);
    EXPECT_EQ(prefs().getInt("Headshotreward"), 0);
    EXPECT_EQ(prefs().getInt("isEnemyHit"), 2 - 2);
    // SavedCurrentCash has to match the TotalCash planted above, 750, so creation takes it from
    // the pref and not from a default.
    EXPECT_EQ(prefs().getInt("SavedCurrentCash"), 750);
    EXPECT_EQ(prefs().getInt("gameplaycoins"), 1);
    EXPECT_EQ(prefs().getInt("gun"), 1);
    EXPECT_EQ(prefs().getInt("coinsPurchaseFromMainmenu"), 2);
    EXPECT_EQ(text(gc().levelNo), "LEVEL:5");
    EXPECT_EQ(text(gc().mission_TITLE), "LEVEL 5");
    EXPECT_FALSE(text(gc().mission_detail_objctive).empty());
    EXPECT_EQ(text(gc().mission_detail_objctive), text(gc().info_mission_text));
    // The cutscene's own event comes as the mission details show, before the weapon's.
    EXPECT_EQ(ads.events, (std::vector<std::string>{"cutscene_mode_1_level_5", "weapon_2_mode_1_level_5"}));
    // Comparing whole vectors fixes the order and the number of the ad calls as well as their
    // names: one extra, missing or swapped call fails.
    EXPECT_EQ(ads.calls,
              (std::vector<std::string>{"HideBannerAdGameplay", "HideRectBannerAdGameplay", "ShowBannerAd(3)",
                                        "HideRectBannerAd", "HideAdaptiveBannerAd"}));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(gc().othercanvas->sortingOrder, 30);
    EXPECT_TRUE(active("mission_details"));
    // The player stands at the level's spawn point.
    auto* spawn = gc().Levels_SpawnPoints[4].get();
    EXPECT_EQ(gc().player->transform().position(), spawn->transform().position());
}

TEST_F(MissionSetup, TheDialogShowsAfterTheCutsceneOfEachMode) {
    // The mode 3 cases use level indices 3 and 12 because indices 0 to 2 play another scene first,
    // which would push the dialog later than 16 s.
    struct Case {
        int mode, level;
        float seconds;
    } cases[] = {{1, 0, 4}, {2, 7, 4}, {3, 3, 16}, {3, 12, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.level);
        start(c.mode, c.level);
        // The two runs bracket the moment the dialog appears: for a 4 s cutscene it must still be
        // hidden at 3.9 s and be up at 4.05 s.
        run(c.seconds - 0.1f);
        EXPECT_FALSE(active("MissionDiag"));
        EXPECT_TRUE(active("skipbutton"));
        run(0.15f);
        EXPECT_TRUE(active("MissionDiag"));
        EXPECT_FALSE(active("skipbutton"));
        EXPECT_FALSE(active("playercam")) << "the controls are not live before OK";
    }
}

// The briefing types itself out a character a frame, then its OK shows; in the city modes the game
// then holds (the cutscene's world stands still) until OK.
TEST_F(MissionSetup, TheBriefingTypesItselfOutThenOkShowsAndTheCityModesHold) {
    struct Case {
        int mode, level;
        bool holds;
    } cases[] = {{1, 2, false}, {2, 7, true}, {3, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.level);
        start(c.mode, c.level);
        runUntil([&] { return active("MissionDiag"); });
        // The full text is read from the info label, because the briefing label holds only what
        // has been typed so far.
        const std::string full = gc().info_mission_text->text;
        ASSERT_GT(full.size(), 20u);
        auto* briefing = gc().mission_detail_objctive.get();
        // The dialog may already have typed its first character in the frame that showed it, so a
        // length of 0 or 1 is accepted.
        EXPECT_LE(briefing->text.size(), 1u);
        EXPECT_FALSE(active("OkButton"));
        int frames = 0;
        // The cap of 1000 frames ends the loop if OK never shows. Each pass compares the length
        // with that of the frame before, so text that jumps ahead by two characters fails even if
        // the total time is right.
        for (size_t shown = briefing->text.size(); !active("OkButton") && frames < 1000; ++frames) {
            frame();
            EXPECT_LE(briefing->text.size(), shown + 1) << "one character a frame";
            shown = briefing->text.size();
        }
        EXPECT_EQ(briefing->text, full);
        // One character a frame makes the frame count follow the text's length: a text of 60
        // characters must take 58 to 62 frames. The slack of 2 absorbs a character typed before
        // the count began.
        EXPECT_NEAR(frames, static_cast<int>(full.size()), 2);
        // The time scale is read before OK is pressed, since the press brings it back to 1 in
        // every mode and would hide the difference.
        EXPECT_FLOAT_EQ(Time::timeScale(), c.holds ? 0.f : 1.f);
        press("OkButton");
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    }
}

TEST_F(MissionSetup, TheFirstNewCityLevelsOpenWithOneOfTwoSoldierScenes) {
    // Level index 0 to 2: 14 s of the smoking soldier, or 3.8 s of a helicopter, before the 16 s.
    bool seen[2] = {false, false};
    // The opening is picked at random, so fixed seeds are tried in turn until both have been seen.
    // The run is repeatable, and the check after the loop fails if 12 seeds bring up only one of
    // them.
    for (uint32_t seed = 1; seed <= 12 && !(seen[0] && seen[1]); ++seed) {
        Random::seed(seed);
        // Without clearing, the "111" line of an earlier helicopter opening would still be counted
        // and this start would be taken for the wrong scene.
        log.clear();
        start(3, 1);
        const bool heli = count(log, "111") == 1;
        // The flag doubles as the index: seen[0] is the smoking soldier, seen[1] the helicopter.
        seen[heli] = true;
        EXPECT_EQ(active("HelicopterCutscene2"), heli);
        EXPECT_TRUE(active("smokingcam"));
        EXPECT_FALSE(active("soilderCam"));
        const float lead = heli ? 3.8f : 14.f;
        run(lead - 0.1f);
        EXPECT_TRUE(active("smokingcam"));
        run(0.15f);
        EXPECT_TRUE(active("soilderCam")) << "the soldier animation starts";
        EXPECT_FALSE(active("smokingcam"));
        EXPECT_TRUE(active("fadeoutObject"));
        float t = runUntil([&] { return active("MissionDiag"); });
        // The clock is already 0.05 s past the lead here (0.1 s short, then 0.15 s on), so about
        // 15.95 s of the 16 s remain. The lead stands on both sides and cancels out.
        EXPECT_NEAR(lead + t, lead + 16.f - 0.05f, 0.2f) << "heli " << heli;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both openings come up";
}

TEST_F(MissionSetup, TheSoldierWalksThreeUnitsExceptOnTheStillLevels) {
    struct Case {
        int level;
        bool walks;
    } cases[] = {{12, true}, {14, false}};
    for (const auto& c : cases) {
        start(3, c.level);
        GameObject* walker = gc().soilderscutscene[0].get();
        ASSERT_TRUE(walker);
        // The start position is taken before time runs, because the walk is measured relative to
        // it: 3 units towards negative x, or no movement on the still level.
        float x0 = walker->transform().localPosition().x;
        run(5.7f);
        EXPECT_NEAR(walker->transform().localPosition().x, c.walks ? x0 - 3.f : x0, 0.05f) << c.level;
        EXPECT_TRUE(active("soilderSideCam")) << "the side view follows in every case";
        EXPECT_EQ(e.findObjectOfType<ballistics::SniperSoldier>()->timesPlayed(), 1);
    }
}

TEST_F(MissionSetup, OkDuringTheSoldierSceneCancelsEveryPendingStep) {
    start(3, 1);
    // Either opening is still in its lead at 2 s, as the shorter one lasts 3.8 s, so the later
    // steps are still pending whichever was picked and no seed is needed.
    run(2.f);
    press("skipbutton");  // the skip button shows the dialog at once
    ASSERT_TRUE(active("MissionDiag"));
    okWhenShown();
    for (const char* cam : {"soilderCam", "soilderSideCam", "smokingcam", "level_cutscene_camera"})
        EXPECT_FALSE(active(cam)) << cam;
    EXPECT_FALSE(gc().CutsceneInstantiate->activeSelf());
    EXPECT_TRUE(active("playercam"));
    // The steps are looked up by the name they were scheduled under, so renaming one of these
    // methods means changing its string here too.
    for (const char* step :
         {"startSoilderAnimation", "sideCutscene", "startLevelCutscene", "showLevelDescription"})
        EXPECT_FALSE(gc().IsInvoking(step)) << step;
    // The longest opening takes 14 s plus 16 s, so 40 s outlasts it: a step that survived the
    // cancel would have switched its camera on by then.
    run(40.f);
    for (const char* cam : {"soilderCam", "soilderSideCam", "smokingcam", "level_cutscene_camera"})
        EXPECT_FALSE(active(cam)) << cam << " after the cutscene would have ended";
}

TEST_F(MissionSetup, SetLevelsLoadsTheNewCityLevelOnce) {
    start(3, 11);
    okWhenShown();
    // OK has already loaded the level. Both calls repeat that path, and neither may log a second
    // load or add a second child under levelsParent.
    gc().Set_Levels();
    gc().okbutton_Pressed();
    frame();
    EXPECT_EQ(count(log, "level value11"), 1);
    EXPECT_EQ(gc().levelsParent->transform().childCount(), 1);
    EXPECT_EQ(gc().levelsParent->transform().child(0)->gameObject().name, "Level12");
}

TEST_F(MissionSetup, TheLevelRootsOfModes1And2AreKeptForTheLevelPlayedOnly) {
    start(2, 9);
    frame();
    int roots = 0;
    // The array keeps its entries after the roots are gone, so the count is of entries that still
    // resolve to an object, not of the array's size.
    for (auto& r : gc().Levels) roots += r.get() != nullptr;
    EXPECT_EQ(roots, 1);
    EXPECT_TRUE(gc().Levels[9]->activeInHierarchy());
    EXPECT_FALSE(gc().hideVehicles[0]->activeSelf()) << "level index 9 clears the parked cars";
    gc().Set_Levels();  // a second call finds the others gone
    frame();
    EXPECT_TRUE(gc().Levels[9]);
}

TEST_F(MissionSetup, TheSnowHelicopterLevelOpensWithItsCutsceneObject) {
    start(1, 3);
    EXPECT_FALSE(gc().helicopter->activeSelf());
    EXPECT_TRUE(gc().cutscenes[3]->activeSelf());
    EXPECT_FALSE(gc().Levels[3]->activeSelf()) << "the level root waits for OK";
    okWhenShown();
    frame();
    // The cutscene object itself stays and can still be asked for its child count; only what hung
    // under it is removed.
    EXPECT_EQ(gc().cutscenes[3]->transform().childCount(), 0) << "its children are gone";
    EXPECT_TRUE(gc().Levels[3]->activeInHierarchy());
    EXPECT_FALSE(livingEnemies().empty());
}

TEST_F(MissionSetup, OkStartsPlay) {
    // SelectedCar is the pref that picks the weapon: with 2 stored, only index 2 of the twelve
    // weapons may be active once play starts.
    prefs().setInt("SelectedCar", 2);
    start(2, 0);
    okWhenShown();
    EXPECT_TRUE(active("playercam"));
    EXPECT_FALSE(active("level_cutscene_camera"));
    EXPECT_TRUE(active("PanelTop"));
    EXPECT_TRUE(active("gamePlayUI"));
    EXPECT_FALSE(active("mission_details"));
    EXPECT_TRUE(gc().crossHair->enabled());
    EXPECT_TRUE(gc().touchAreaCanvas->GetComponent<ui::Canvas>()->enabled());
    EXPECT_TRUE(gc().touchAreaCanvas->GetComponent<ui::GraphicRaycaster>()->enabled());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(gc().weaponsArr[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
    EXPECT_TRUE(gc().player->GetComponent<game::Health>()->damageOn());
    EXPECT_TRUE(active("targetImage"));
    EXPECT_EQ(gc().targetImage->GetComponent<ui::Image>()->sprite, "targets/mode2_level01");
    EXPECT_EQ(gc().killedWinEffect->GetComponent<ui::Image>()->sprite, "targets/mode2_level01");
    EXPECT_TRUE(active("Touchpad1")) << "the touch pad comes on";
    // The sensitivity is a static that the pads read live, so a change shows without another
    // start. It is set back to 1 afterwards, as a static would carry over into whatever runs next.
    game::GameController::touchSensitivityValue = 0.087f;
    EXPECT_FLOAT_EQ(touchpad::sensitivity(), 0.087f) << "the pads read the game's aim sensitivity";
    game::GameController::touchSensitivityValue = 1.f;
    // The minimap a second later.
    auto* marker = livingEnemies().front()->gameObject().GetComponent<minimap::MinimapMarker>();
    EXPECT_FALSE(marker->enabled());
    EXPECT_FALSE(gc().mapUI[0]->GetComponent<ui::Image>()->enabled());
    // The marker and the map image must be off right after OK and on after 1.05 s, just beyond the
    // one-second delay.
    run(1.05f);
    EXPECT_TRUE(marker->enabled());
    EXPECT_TRUE(gc().mapUI[0]->GetComponent<ui::Image>()->enabled());
}

TEST_F(MissionSetup, TheCitySkyDependsOnTheLevel) {
    struct Case {
        int mode, level;
        int sky;  // index into skybox_Mat
    } cases[] = {{2, 33, 1}, {2, 39, 1}, {3, 5, 0}, {2, 0, 0}};
    for (const auto& c : cases) {
        start(c.mode, c.level);
        EXPECT_EQ(render::RenderSettings::current().skybox, gc().skybox_Mat[static_cast<size_t>(c.sky)])
            << c.level;
    }
}

TEST_F(MissionSetup, TheTutorialRunsOnTheFirstLevelOnly) {
    // Level index 1 runs first to show that OK alone does not bring the tutorial up; index 0 is
    // then started afresh in the same test.
    start(1, 1);
    okWhenShown();
    EXPECT_FALSE(active("tutorial_ob"));
    start(1, 0);
    pressOk();
    EXPECT_TRUE(active("tutorial_ob"));
    GameObject* b0 = gc().controlsInteractableFalse[0].get();
    GameObject* b1 = gc().controlsInteractableFalse[1].get();
    EXPECT_FALSE(b0->activeSelf());
    EXPECT_TRUE(b1->activeSelf());
    // Its hint types itself out with its buttons hidden, then holds the game until one is pressed.
    auto* hint = e.find("Hint")->GetComponent<ui::Text>();
    EXPECT_FALSE(active("TutorialNext"));
    runUntil([&] { return active("TutorialNext"); });
    EXPECT_EQ(hint->text, "DRAG TO AIM.  ZOOM WITH + AND -.  PRESS FIRE.");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    press("TutorialNext");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(active("tutorial_ob"));
    EXPECT_EQ(gc().tutorialCount, 1);
    EXPECT_TRUE(b0->activeSelf());
    // The count moves from 1 to 2 here and the first control stays on. The call after it ends the
    // tutorial and switches both controls off, so the order of these calls matters.
    gc().enableNext();
    EXPECT_EQ(gc().tutorialCount, 2);
    EXPECT_TRUE(b0->activeSelf());
    gc().enableNext();  // the tutorial has ended
    EXPECT_FALSE(b0->activeSelf());
    EXPECT_FALSE(b1->activeSelf());
}

TEST_F(MissionSetup, TrafficStopsOnLevelIndexFourWhereThereIsTraffic) {
    struct Case {
        int mode, level;
        bool paused;
    } cases[] = {{2, 4, true}, {2, 5, false}, {1, 4, false}};
    for (const auto& c : cases) {
        start(c.mode, c.level);
        GameObject* traffic = e.find("Traffic_System");
        EXPECT_EQ(traffic != nullptr, c.mode != 1);
        // Mode 1 has no traffic object, so its case ends here, before the pointer is used. It
        // shares level index 4 with the paused case, which shows that the index alone does not
        // bring traffic.
        if (!traffic) continue;
        for (int i = 0; i < traffic->transform().childCount(); ++i)
            EXPECT_EQ(
                traffic->transform().child(i)->gameObject().GetComponent<tween::TweenPath>()->isPaused(),
                c.paused)
                << c.level;
    }
}

}  // namespace
}  // namespace missiontest
