// Pause, resume, the settings panel, home, replay, next and skip; and the small components of the
// mission scenes.
#include <limits>

#include "MissionFixture.h"
#include "enemies/Health.h"
#include "mission/LevelCompleteReward.h"
#include "mission/OutOfTime.h"
#include "mission/PlayerController.h"
#include "mission/disablePause.h"
#include "mission/gotomain.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "state/Progress.h"

namespace missiontest {
namespace {

using Navigation = MissionTest;

// The cutscene brings up the mission dialog about four seconds of game time after the start. The
// pause falls two seconds in, and the test then checks that the time spent paused counts for
// nothing, first for the dialog and then for the completion panel.
TEST_F(Navigation, PauseHoldsEveryDelayedCallUntilResume) {
    start(1, 2);
    run(2.f);
    gc().PuseMethod();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(active("pausePanel"));
    EXPECT_FALSE(active("GP_Env"));
    EXPECT_TRUE(gc().music->mute);
    EXPECT_EQ(ads.count("ShowPrimaryInterstitialSecondaryAd"), 1);
    EXPECT_EQ(ads.count("ShowRectBannerAd(3)"), 1);
    // run() counts unscaled time, so ten real seconds go by here although the time scale is 0. A
    // delay measured in real time would have opened the dialog by now.
    run(10.f);
    EXPECT_FALSE(active("MissionDiag")) << "the cutscene is held";
    gc().ResumeButton();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(gc().music->mute);
    EXPECT_FALSE(active("pausePanel"));
    // Two seconds had passed before the pause, so about two of the four are left. A delay that
    // started over on resume would give about 4 here, and one that ran on through the pause about
    // 0.
    const float t = runUntil([&] { return active("MissionDiag"); });
    EXPECT_NEAR(t, 2.f, 0.05f) << "it goes on where it stopped";

    // During the outcome too.
    okWhenShown();
    while (!livingEnemies().empty() && gc().outcome() == game::GameController::Outcome::None) killOne();
    // The completion panel comes about two seconds after the last kill. One second passes here,
    // five more go by paused, and the 1.05 s after the resume bring the game time to 2.05 s, just
    // past the delay.
    run(1.f);
    gc().PuseMethod();
    run(5.f);
    EXPECT_FALSE(active("LevelComplete"));
    gc().ResumeButton();
    run(1.05f);
    EXPECT_TRUE(active("LevelComplete"));
    // This leaves the time scale at 0, which is shared by all tests. SetUp puts it back to 1
    // before the next one.
    gc().PuseMethod();
    // Three pauses and the completion each ask for one.
    EXPECT_EQ(ads.count("ShowPrimaryInterstitialSecondaryAd"), 4);
}

TEST_F(Navigation, ThePauseButtonHidesWhileAPanelIsOpen) {
    start(2, 0);
    okWhenShown();
    ASSERT_TRUE(active("SceneEventButton"));
    press("SceneEventButton");
    EXPECT_TRUE(active("pausePanel"));
    EXPECT_FALSE(active("SceneEventButton"));
    press("ResumeButton");
    EXPECT_TRUE(active("SceneEventButton"));
}

TEST_F(Navigation, TheSettingsPanelStopsTimeWhileOpen) {
    start(2, 0);
    okWhenShown();
    gc().SettingMethod();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(active("settingPanel"));
    // The click source is looked up while the panel is still open and checked after the close, so
    // the sound must have started with the close and must outlast the panel.
    auto* click = e.find("Button Click")->GetComponent<audio::AudioSource>();
    gc().CloseSettingMethod();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FALSE(active("settingPanel"));
}

// The values 0.125, 0.25 and 0.5 are exact in binary, so the volumes and stored numbers compare
// without rounding. The music label has to show a whole percentage, and 12.5 percent reads as 12%.
TEST_F(Navigation, TheSoundSliderSetsEverySourceAndTheStore) {
    start(2, 0);
    EXPECT_FLOAT_EQ(gc().music->volume, 0.3f) << "a fresh save starts the mission music at 0.3";
    EXPECT_EQ(text(gc().musicPercentageTxt), "100%");
    gc().volumeSlider->setValue(0.125f);
    EXPECT_EQ(text(gc().musicPercentageTxt), "12%");
    EXPECT_FLOAT_EQ(prefs().getFloat("Volume"), 0.125f);
    // The effects slider covers every source but the music, which must keep the 0.125 from its own
    // slider. That is why the loop below picks its expected volume by source.
    gc().sfxSlider->setValue(0.25f);
    for (auto* s : e.findObjectsOfType<audio::AudioSource>())
        EXPECT_FLOAT_EQ(s->volume, s == gc().music.get() ? 0.125f : 0.25f);
    // The units in the store differ: this key holds a percentage, 25 for a slider at 0.25, while
    // "Volume" and "touch" hold the slider's own fraction.
    EXPECT_FLOAT_EQ(prefs().getFloat("soundPercentage"), 25.f);
    gc().touchsenstSlider->setValue(0.5f);
    EXPECT_FLOAT_EQ(prefs().getFloat("touch"), 0.5f);
    EXPECT_EQ(text(gc().touchPercentageTxt), "50%");
}

// Next moves on one level and reloads the mode's scene, as from 28 to 29 in mode 1. On a mode's
// last level (29, 39 and 19) it goes to the menu and leaves the current level alone, so the number
// never runs past the end.
TEST_F(Navigation, NextAdvancesUpToTheLastLevelOfEachMode) {
    struct Case {
        int mode, level;
        int loads;       // build index, or 1 for the menu
        int levelAfter;  // the mode's current level afterwards
    } cases[] = {{1, 28, 2, 29}, {1, 29, 1, 29}, {2, 38, 3, 39}, {2, 39, 1, 39},
                 {3, 17, 4, 18}, {3, 18, 4, 19}, {3, 19, 1, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.level);
        start(c.mode, c.level);
        // Calls made while the scene was starting are dropped, so the comparison below can demand
        // that Next makes exactly one ad call.
        ads.calls.clear();
        gc().NextBUtton();
        // The loading panel is checked before the next frame, while the old scene is still there
        // to show it. The new build index is read only after that frame.
        EXPECT_TRUE(active("loadingPanel"));
        EXPECT_EQ(ads.calls, (std::vector<std::string>{"HideRectBannerAd"}));
        frame();
        EXPECT_EQ(e.activeScene().buildIndex, c.loads);
        EXPECT_EQ(game::progress::level(), c.levelAfter);
    }
}

TEST_F(Navigation, ReplayAndHomeLoadTheirScenesAtFullSpeed) {
    struct Case {
        const char* button;
        int mode;
        int loads;
    } cases[] = {
        {"ReplayBUtton", 1, 2}, {"ReplayBUtton", 2, 3}, {"ReplayBUtton", 3, 4}, {"HomeButton", 2, 1}};
    for (const auto& c : cases) {
        start(c.mode, 4);
        // Pausing first sets the time scale to 0, so the check after the button proves that the
        // button itself restores it. Otherwise the next scene would start frozen.
        gc().PuseMethod();
        e.call(gc(), c.button);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
        frame();
        EXPECT_EQ(e.activeScene().buildIndex, c.loads) << c.button;
        EXPECT_EQ(game::progress::level(), 4);
    }
}

TEST_F(Navigation, ASkipUnlocksLikeACompletionAndMovesOn) {
    // Stands in for the ad manager when a video has been earned. One video can do both things: pay
    // the pending mission bonus and then carry out the pending skip.
    ads.onRewardedVideo = [&] {
        auto* c = &gc();
        if (game::rewards::pendingPayout() == game::rewards::Payout::MissionBonus) c->callbackcoins();
        if (game::rewards::skipPending()) c->SkipThisLevel();
    };
    prefs().setInt("TotalCash", 40);
    start(2, 5, 5);
    okWhenShown();
    e.find("_GameController")->SendMessage("levelFailedFuntion");
    frame();
    press("SkipLevelButton");
    EXPECT_EQ(prefs().getInt("gameplaySkip"), 0);
    // Skipping level 5 counts as completing it: the unlock rises from 5 to 6, levels 0 to 5 are
    // all marked as completed, and the mission moves on to level 6 in the same mode's scene.
    EXPECT_EQ(prefs().getInt("UnlockLevelMode2"), 6);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(prefs().getInt("CompletedMode2level" + std::to_string(i)), 1);
    EXPECT_EQ(prefs().getInt("TotalCash"), 540) << "the mission's first earned video also pays";
    EXPECT_EQ(game::progress::level(), 6);
    EXPECT_EQ(e.activeScene().buildIndex, 3);
}

TEST_F(Navigation, TheSmallNavigationButtons) {
    start(2, 0);
    auto& go = e.createObject("Back").AddComponent<game::gotomain>();
    go.mainmenu();
    frame();
    EXPECT_EQ(e.activeScene().buildIndex, 1);
    start(2, 0);
    // loadnext() goes to build index 2 although this mission runs in mode 2, whose own scene has
    // index 3.
    gc().loadnext();
    frame();
    EXPECT_EQ(e.activeScene().buildIndex, 2);
    Time::setTimeScale(0);
    gc().backbtn();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(Navigation, ThePlayerObjectFailsOnceAndCompletesThroughTheController) {
    start(2, 0);
    // The failure panel is handed over in the initialiser, and the frame below lets the added
    // components run once before anything is reported.
    auto& pc = gc().player->AddComponent<game::PlayerController>(
        [&](game::PlayerController& p) { p.LevelFail = gc().levelFailPanel; });
    auto& rb =
        gc().player->AddComponent<physics::Rigidbody>([](physics::Rigidbody& r) { r.useGravity = false; });
    frame();
    EXPECT_EQ(prefs().getInt("Fail"), 0);
    pc.LevelFailMethod();
    EXPECT_TRUE(rb.isKinematic);
    run(2.05f);
    EXPECT_EQ(prefs().getInt("Fail"), 1);
    EXPECT_TRUE(active("levelFailPanel"));
    EXPECT_FALSE(gc().player->GetComponentInChildren<audio::AudioListener>(true)->enabled());
    // The panel is closed by hand, so that if it were open after the second report, only that
    // report could have opened it.
    gc().levelFailPanel->SetActive(false);
    pc.LevelFailMethod();
    run(2.05f);
    EXPECT_FALSE(active("levelFailPanel")) << "a second failure is ignored";
    prefs().setInt("TotalCash", 0);
    pc.WaitForLevelComplete();
    EXPECT_EQ(prefs().getInt("TotalCash"), 500);
    EXPECT_TRUE(active("LevelComplete"));
}

// The counter takes its starting balance, 1200, when it is created. The cash is then changed to
// 900, and the count must end with that later balance still in the store.
TEST_F(Navigation, TheModeCoinCounterNeverLowersTheCash) {
    start(2, 0);
    prefs().setInt("TotalCash", 1200);
    auto& r = e.createObject("Reward").AddComponent<game::LevelCompleteReward>(
        [](game::LevelCompleteReward& x) { x.trainingModeCoins = {300}; });
    prefs().setInt("TotalCash", 900);  // spent meanwhile
    run(3.f);
    EXPECT_TRUE(r.finished());
    EXPECT_EQ(prefs().getInt("TotalCash"), 900);
    EXPECT_EQ(r.previousCoins, 1200);
}

// The mode-coin count up to a balance at the largest value ends there instead of counting for ever
// past it.
TEST_F(Navigation, TheModeCoinCounterStopsAtTheLargestBalance) {
    start(2, 0);
    okWhenShown();  // the game's time runs: the briefing no longer holds it
    prefs().setInt("Mode", 1);
    // The balance starts at 2147483547. Adding 300 would pass the largest 32-bit value by 200, so
    // the count has to stop at 2147483647 and still report that it has finished.
    prefs().setInt("TotalCash", std::numeric_limits<int32_t>::max() - 100);
    auto& r = e.createObject("Reward").AddComponent<game::LevelCompleteReward>(
        [](game::LevelCompleteReward& x) { x.trainingModeCoins = {300}; });
    run(20.f);
    EXPECT_TRUE(r.finished());
    EXPECT_EQ(prefs().getInt("TotalCash"), std::numeric_limits<int32_t>::max());
}

TEST_F(Navigation, TheTimeOutGaugeOpensTheFailurePanel) {
    start(3, 0);
    okWhenShown();
    auto& gauge = e.createObject("Gauge");
    auto& img = gauge.AddComponent<ui::Image>();
    gauge.AddComponent<game::OutOfTime>([&](game::OutOfTime& o) {
        o.circlebar = &img;
        o.levelFailPanel = gc().levelFailPanel;
    });
    frame();
    // The gauge is empty after its first frame, so the fill amounts below are the only thing that
    // can trip it. A fill of 0.95 is still in time and 0.96 is too late.
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.f);
    img.setFillAmount(0.95f);
    frame();
    EXPECT_FALSE(active("levelFailPanel"));
    img.setFillAmount(0.96f);
    frame();
    EXPECT_TRUE(active("levelFailPanel"));
    EXPECT_FALSE(active("gamePlayUI"));
    EXPECT_FALSE(gauge.activeSelf());
}

}  // namespace
}  // namespace missiontest
