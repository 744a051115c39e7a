// The outcome: the kill counter against the level's target, completion (pay, unlock, the panel and
// its counting cash, ads and the win event), failure by each reporter and only once, and the
// reward buttons.
#include "MissionFixture.h"
#include "content/LevelData.h"
#include "enemies/AIShoot.h"
#include "enemies/Health.h"
#include "mission/Timer.h"
#include "mission/gameover.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/touchpad/TouchPad.h"
#include "player/FirstPersonExample.h"
#include "state/FailReason.h"
#include "state/Progress.h"

namespace missiontest {
namespace {

using Outcome = MissionTest;

// The target is optional. A level past the end of the table, such as 1/30 or 2/40, or below zero
// has none, so a caller must check before it reads the value. Mode 4 gives the same target as mode
// 3 at level 36, while mode 2 differs there.
TEST_F(Outcome, TheKillTargetTable) {
    struct Case {
        int mode, level;
        std::optional<int> target;
    } cases[] = {{1, 0, 2},
                 {1, 17, 14},
                 {1, 29, 11},
                 {1, 30, std::nullopt},
                 {2, 0, 1},
                 {2, 36, 1},
                 {3, 36, 3},
                 {4, 36, 3},
                 {2, 39, 5},
                 {3, 39, 5},
                 {2, 40, std::nullopt},
                 {3, -1, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(game::killTarget(c.mode, c.level), c.target) << c.mode << "/" << c.level;
}

// Only an enemy that can both shoot and be shot in the head and the body counts as armed. A level
// may hold more of them than its target, but with fewer it could not be won as intended.
TEST_F(Outcome, TheBuiltLevelsHoldTheirTargetOfArmedEnemies) {
    // The data of every level is checked in the content tests; here the scenes build a sample.
    struct Case {
        int mode, level;
    } cases[] = {{1, 0}, {1, 17}, {1, 29}, {2, 5}, {2, 39}, {3, 12}, {3, 19}};
    for (const auto& c : cases) {
        start(c.mode, c.level);
        // The handler is called directly, without waiting for the briefing to type itself out as
        // okWhenShown() does.
        gc().okbutton_Pressed();
        run(0.45f);
        // The target is dereferenced unchecked, so every pair in the sample above must have an
        // entry in the kill table.
        EXPECT_EQ(kills().TotalEnemyKill, *game::killTarget(c.mode, c.level));
        EXPECT_EQ(text(kills().totalEnemiesTxt), "ENEMIES 0/" + std::to_string(kills().TotalEnemyKill));
        int armed = 0;
        for (auto* h : livingEnemies()) {
            std::vector<ballistics::Hitbox*> boxes;
            h->gameObject().GetComponentsInChildren<ballistics::Hitbox>(boxes);
            const auto has = [&](ballistics::BodyPart part) {
                return std::any_of(boxes.begin(), boxes.end(), [&](auto* b) { return b->part == part; });
            };
            armed += h->gameObject().GetComponent<game::AIShoot>() != nullptr &&
                     has(ballistics::BodyPart::Head) && has(ballistics::BodyPart::Body);
        }
        EXPECT_GE(armed, kills().TotalEnemyKill) << "mode " << c.mode << " level " << c.level;
    }
}

// This level needs two kills. The first removes the arrows and sets the remaining enemies firing,
// and only the second may complete the mission.
TEST_F(Outcome, TheFirstKillOfTheSnowTutorialAlertsButDoesNotComplete) {
    start(1, 0);
    okWhenShown();
    run(0.5f);
    ASSERT_FALSE(e.findAllWithTag("arrow").empty());
    killOne();
    frame();
    EXPECT_TRUE(e.findAllWithTag("arrow").empty()) << "the tutorial arrows go at the first kill";
    EXPECT_EQ(count(log, "counter 1"), 1);
    EXPECT_TRUE(kills().isOnce);
    for (auto* h : livingEnemies()) EXPECT_TRUE(h->gameObject().GetComponent<game::AIShoot>()->isFireStart);
    // Three seconds is longer than the two or so between a completion and its panel, so a
    // completion wrongly started by the first kill would have shown itself by now.
    run(3.f);
    EXPECT_EQ(gc().outcome(), game::GameController::Outcome::None);
    killOne();
    EXPECT_EQ(text(kills().totalEnemiesTxt), "ENEMIES 2/2");
    EXPECT_EQ(gc().outcome(), game::GameController::Outcome::Completing);
}

// The first kill alerts the others at level 24 but not at level 12, and not at level 24 either
// once "isEnemyHit" is 2.
TEST_F(Outcome, CityEnemiesFireOnlyWhereTheFirstKillAlertsThem) {
    struct Case {
        int level;
        int bombHit;  // "isEnemyHit" before the kill
        bool alert;
    } cases[] = {{24, 0, true}, {24, 2, false}, {12, 0, false}};
    for (const auto& c : cases) {
        start(2, c.level);
        okWhenShown();
        run(0.5f);
        // Written straight to the store after the scene is up, to set the state without shooting
        // the bomb carrier. The next test shows that a hit on a carrier is what stores the 2.
        prefs().setInt("isEnemyHit", c.bombHit);
        // The bomb carrier stands last; shoot someone else first.
        killOne();
        bool anyFiring = false;
        for (auto* h : livingEnemies())
            anyFiring |= h->gameObject().GetComponent<game::AIShoot>()->isFireStart;
        EXPECT_EQ(anyFiring, c.alert) << c.level << "/" << c.bombHit;
    }
}

TEST_F(Outcome, HittingABombCarrierMarksTheMission) {
    start(2, 24);
    okWhenShown();
    run(0.5f);
    game::EnemyHealth* carrier = nullptr;
    // A carrier is recognised by its child object named "bomb", not by its own name or place in
    // the list.
    for (auto* h : livingEnemies())
        if (h->transform().find("bomb")) carrier = h;
    ASSERT_TRUE(carrier);
    shoot(*carrier, false);
    EXPECT_EQ(prefs().getInt("isEnemyHit"), 2);
}

// With 1000 in cash, the mission pays 500 and two headshots pay 200 each, which makes 1900. The
// store must hold that sum as soon as the panel opens, while the panel starts at the old 1000 and
// counts up.
TEST_F(Outcome, CompletionPaysUnlocksAndCountsTheCashUp) {
    prefs().setInt("TotalCash", 1000);
    start(1, 7, 7);
    okWhenShown();
    run(0.5f);
    const int target = kills().TotalEnemyKill;
    EXPECT_FALSE(active("HeadshotPopup"));
    for (int i = 0; i < target; ++i) {
        // The headshots come last because the call-out stays up for a moment. A body shot straight
        // after a headshot would still find it showing, and the check below would fail.
        const bool head = i >= target - 2;  // two headshots, each called out
        killOne(head);
        EXPECT_EQ(active("HeadshotPopup"), head) << i;
    }
    EXPECT_EQ(prefs().getInt("Headshotreward"), 400);
    EXPECT_EQ(gc().outcome(), game::GameController::Outcome::Completing);
    EXPECT_TRUE(e.findAllWithTag("Enemy").empty() || livingEnemies().empty());
    // The two runs bracket the delay: nothing is paid or shown 1.95 s after the last kill, and
    // everything is in place at 2.05 s.
    run(1.95f);
    EXPECT_FALSE(active("HeadshotPopup")) << "the call-out is gone after a moment";
    EXPECT_FALSE(active("LevelComplete"));
    EXPECT_EQ(prefs().getInt("TotalCash"), 1000);
    run(0.1f);
    // Paid at once, shown on the panel, the level unlocked.
    EXPECT_TRUE(active("LevelComplete"));
    EXPECT_EQ(prefs().getInt("TotalCash"), 1900);
    EXPECT_EQ(text(gc().levelcomplete_mission_reward), "500");
    EXPECT_EQ(text(gc().levelcomplete_headshot_reward), "400");
    // The text still shows the balance from before the payment, although the store already holds
    // 1900. Leaving during the count therefore cannot cost the player the reward.
    EXPECT_EQ(text(gc().levelcomplete_totalCash), "1000");
    EXPECT_EQ(text(gc().levelcomplete_kills), std::to_string(target));
    EXPECT_EQ(text(gc().levelcomplete_headshots), "2");
    // Levels are numbered from 0 in the store and from 1 in the event names, so completing level 7
    // unlocks 8 and sends "winlevel_8".
    EXPECT_EQ(prefs().getInt("UnlockLevelMode1"), 8);
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(prefs().getInt("CompletedMode1level" + std::to_string(i)), 1) << i;
    EXPECT_EQ(count(ads.events, "winlevel_8mode_1"), 1);
    EXPECT_EQ(ads.count("ShowPrimaryInterstitialSecondaryAd"), 1);
    EXPECT_FALSE(active("gamePlayUI"));
    EXPECT_FALSE(active("lvlComplete_nextbtn"));
    // The counter: from 1.5 s after the panel, 20 every 0.05 s, 45 steps to 1900.
    std::vector<std::string> shown;
    // The condition is evaluated before every frame, so it can also record each new text on the
    // way. A step that was skipped or doubled would change the list.
    const float t = runUntil([&] {
        std::string s = text(gc().levelcomplete_totalCash);
        if (shown.empty() || shown.back() != s) shown.push_back(s);
        return active("lvlComplete_nextbtn");
    });
    // The entries are read by index below, so the test stops here if the count was too short.
    ASSERT_GE(shown.size(), 46u);
    EXPECT_EQ(shown[0], "1000");
    EXPECT_EQ(shown[1], "1020");
    EXPECT_EQ(shown.back(), "1900");
    EXPECT_EQ(shown.size(), 46u) << "1000, 1020, ..., 1900";
    // The wait is 1.5 s, then 45 steps of 0.05 s make 2.25 s, and one more step shows the buttons,
    // 3.8 s in all.
    EXPECT_NEAR(t, 1.5f + 45 * 0.05f + 0.05f, 0.1f) << "the buttons show one step after the counter arrives";
    EXPECT_EQ(prefs().getInt("SavedCurrentCash"), 1900);
    EXPECT_TRUE(active("lvlComplete_menubtn"));
    EXPECT_TRUE(active("lvlComplete_replaybtn"));
}

// Only completing the newest unlocked level raises the unlock. Replaying 3 with 7 unlocked leaves
// 7, while finishing the last level, 39 in mode 2, stores 40, which is the number of levels and
// not the index of one.
TEST_F(Outcome, ReplayingAnEarlierLevelUnlocksNothingAndTheLastLevelUnlocksToTheCount) {
    struct Case {
        int mode, level, unlocked, after;
    } cases[] = {{1, 3, 7, 7}, {2, 39, 39, 40}, {3, 19, 19, 20}, {1, 29, 29, 30}};
    for (const auto& c : cases) {
        start(c.mode, c.level, c.unlocked);
        okWhenShown();
        run(0.5f);
        while (!livingEnemies().empty() && gc().outcome() == game::GameController::Outcome::None) killOne();
        run(2.1f);
        EXPECT_EQ(prefs().getInt("UnlockLevelMode" + std::to_string(c.mode)), c.after)
            << c.mode << "/" << c.level;
    }
}

// In this mode the panel object opens after two seconds without its body. The win effect plays
// first, and the body, the stars and the win event follow once it is gone.
TEST_F(Outcome, TheCityWinEffectComesFirstThenThePanelBody) {
    start(3, 0);
    okWhenShown();
    run(0.5f);
    killOne();
    EXPECT_FALSE(active("targetImage"));
    run(2.05f);
    EXPECT_TRUE(active("LevelComplete"));
    EXPECT_FALSE(active("Body"));
    EXPECT_FALSE(game::Timer::timerIsRunning);
    // The effect is showing about 3 s after the kill and has gone by 6 s. The event count is taken
    // on both sides, so an event sent when the panel opens would be caught.
    run(1.f);
    EXPECT_TRUE(active("CanvasWinEffect"));
    EXPECT_EQ(count(ads.events, "winlevel_1mode_3"), 0) << "the win event waits for the panel body";
    run(3.f);
    EXPECT_FALSE(active("CanvasWinEffect"));
    EXPECT_TRUE(active("Body"));
    EXPECT_TRUE(active("levelcomplete_stars"));
    EXPECT_EQ(count(ads.events, "winlevel_1mode_3"), 1);
    EXPECT_FALSE(active("lvlComplete_nextbtn"));
    runUntil([&] { return active("lvlComplete_nextbtn"); }, 10);
    EXPECT_TRUE(active("lvlComplete_nextbtn"));
}

// Kills beyond the target, a second completion and a late failure all arrive after the mission is
// decided. The first outcome must stand: 500 is paid once, one win event is sent and no failure
// panel opens.
TEST_F(Outcome, AMissionPaysOnceWhateverReportsAfterwards) {
    prefs().setInt("TotalCash", 0);
    start(2, 5);
    okWhenShown();
    run(0.5f);
    while (!livingEnemies().empty()) killOne();  // more kills than the target
    e.find("_GameController")->SendMessage("levelCompleteFuntion");
    e.find("_GameController")->SendMessage("levelFailedFuntion");
    // Twelve seconds leave room for the panel, the win effect and the cash count, so a second
    // payment or a late failure panel would have appeared.
    run(12.f);
    EXPECT_EQ(prefs().getInt("TotalCash"), 500);
    EXPECT_FALSE(active("levelFailPanel"));
    EXPECT_EQ(count(ads.events, "winlevel_6mode_2"), 1);
}

// Each way a mission fails opens the failure panel, once, and the panel says why.
TEST_F(Outcome, FailureByEachReporter) {
    struct Case {
        const char* what;
        // A negative level is a marker for the search below: -1 asks for the first level with a
        // civilian, -2 for the first with a bomb.
        int mode, level;
        // The action gets the test itself as its argument, because the lambdas in the table
        // capture nothing. Outcome is the fixture alias here, not the controller's enum.
        std::function<void(Outcome&)> act;
        const char* says;  // the panel's reason line; none for a failure sent without one
    } cases[] = {
        {"the timer", 3, 0, [](Outcome& t) { t.run(200.f); }, "Time ran out"},
        {"the player's health", 2, 24,
         [](Outcome& t) {
             auto* h = t.gc().player->GetComponent<game::Health>();
             for (int i = 0; i < 8; ++i) h->DamagePlayer(1);
         },
         "You were shot down"},
        {"a civilian shot", 2, -1,
         [](Outcome& t) {
             for (auto* h : t.e.findObjectsOfType<game::EnemyHealth>())
                 if (h->gameObject().name == "public") return t.shoot(*h, false);
         },
         "A civilian was hit"},
        {"a bomb shot", 3, -2,
         [](Outcome& t) {
             for (auto* h : t.e.findObjectsOfType<game::EnemyHealth>())
                 if (h->gameObject().name == "Bomb") return t.shoot(*h, false);
         },
         "The bomb was hit"},
        {"an enemy at its goal", 2, 13,
         [](Outcome& t) {
             t.killOne();  // the others start running for the escape points
             t.runUntil([&] { return t.gc().outcome() != game::GameController::Outcome::None; }, 90);
         },
         "A target escaped"},
        {"a chaser at the tower", 1, 16,
         [](Outcome& t) {
             // No shot is needed here: the chaser sets out on its own, and the wait ends as soon
             // as the mission has an outcome.
             t.runUntil([&] { return t.gc().outcome() != game::GameController::Outcome::None; }, 90);
         },
         "An enemy reached the tower"},
        {"the goal volume", 1, 2,
         [](Outcome& t) {
             auto& goal = t.e.createObject("Goal");
             goal.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) {
                 b.isTrigger = true;
                 b.size = {4, 4, 4};
             });
             goal.AddComponent<game::gameover>();
             auto& runner = t.e.createObject("Runner");
             runner.tag = "gameover";
             // The box reaches 2 units from its centre, so 20 units out the runner is well clear
             // of it, and the later move to the origin is a real entry.
             runner.transform().setPosition({20, 0, 0});
             runner.AddComponent<physics::SphereCollider>();
             // Long enough for a physics step to take the runner where it starts: a collider first
             // seen inside a trigger has not entered it.
             t.run(0.05f);
             runner.transform().setPosition({0, 0, 0});
             t.run(0.1f);
         },
         "A target escaped"},
        {"callgameover", 1, 2,
         [](Outcome& t) {
             t.e.find("_GameController")->SendMessage("callgameover");
             // The two runs put the failure between 2.9 and 3.1 s after the message, unlike the
             // other reporters, which have no such wait.
             t.run(2.9f);
             EXPECT_FALSE(t.active("levelFailPanel")) << "three seconds later";
             t.run(0.2f);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int level = c.level;
        // Levels with a civilian or a bomb, found in the data.
        if (level < 0)
            for (int i = 0; i < (c.mode == 2 ? 40 : 20) && level < 0; ++i)
                if (const auto* params = game::content::levelSpec(c.mode, i))
                    if ((c.level == -1 && !params->civilians.empty()) ||
                        (c.level == -2 && !params->bombs.empty()))
                        level = i;
        ASSERT_GE(level, 0);
        // Two cases play level 2 of mode 1 and send the same event, "faillevel_3mode_1". Without
        // this the second of them would count two.
        ads.events.clear();
        start(c.mode, level);
        okWhenShown();
        run(0.5f);
        c.act(*this);
        frame();
        EXPECT_TRUE(active("levelFailPanel"));
        EXPECT_EQ(gc().outcome(), game::GameController::Outcome::Failed);
        EXPECT_TRUE(e.findAllWithTag("Enemy").empty());
        EXPECT_FALSE(active("gamePlayUI"));
        EXPECT_FLOAT_EQ(gc().music->volume, 0.f);
        ASSERT_TRUE(gc().failReasonText);
        EXPECT_EQ(gc().failReasonText->gameObject().activeInHierarchy(), c.says != nullptr);
        EXPECT_EQ(gc().failReasonText->text, c.says ? c.says : "");
        const std::string event = "faillevel_" + std::to_string(level + 1) + "mode_" + std::to_string(c.mode);
        // Reported again, with another reason: nothing more happens and the line stands.
        game::reportFailure(e, game::FailReason::EnemyReachedTower);
        run(1.f);
        EXPECT_EQ(gc().failReasonText->text, c.says ? c.says : "");
        EXPECT_EQ(count(ads.events, event), 1);
        // start() sets the unlock to the level being played unless told otherwise, so an unchanged
        // value means the failure unlocked nothing.
        EXPECT_EQ(prefs().getInt("UnlockLevelMode" + std::to_string(c.mode)), level) << "nothing unlocked";
    }
}

TEST_F(Outcome, TheTimersLastDisplayReadsZero) {
    // A part of a second shows as the next whole one, so 59.5 reads 01:00 and 0.4 still reads
    // 00:01. Zero appears only when the time is really up, even if the last frame overshoots to
    // slightly below it.
    EXPECT_EQ(game::timerDisplay(59.5f), "01:00");
    EXPECT_EQ(game::timerDisplay(61.2f), "01:02");
    EXPECT_EQ(game::timerDisplay(0.4f), "00:01");
    EXPECT_EQ(game::timerDisplay(-0.01f), "00:00");
    start(3, 0);
    okWhenShown();
    std::string last;
    // The display is read on every frame before the panel is checked, so the text kept at the end
    // is the one showing when the failure panel opened.
    runUntil(
        [&] {
            if (auto* t = e.findObjectOfType<game::Timer>(true)) last = text(t->timeText);
            return active("levelFailPanel");
        },
        200);
    EXPECT_EQ(last, "00:00");
    EXPECT_EQ(count(log, "Time has run out!"), 1);
}

// Both flags are set by the first press, and one video pays only one of them. The cash goes from
// 100 to 600 with the mission bonus, and the second press pays the bonus left over and reaches
// 1100.
TEST_F(Outcome, TheFirstEarnedVideoOfAMissionPaysTheMissionBonus) {
    // The ad manager's routing: the first flag set pays (mission bonus before level-failed bonus).
    ads.onRewardedVideo = [&] {
        using game::rewards::Payout;
        auto* c = &gc();
        switch (game::rewards::pendingPayout()) {
            case Payout::MissionBonus:
                c->callbackcoins();
                break;
            case Payout::LevelFailedBonus:
                c->callbackFreecoins();
                break;
            default:
                break;
        }
    };
    prefs().setInt("TotalCash", 100);
    start(2, 24);
    okWhenShown();
    auto* h = gc().player->GetComponent<game::Health>();
    for (int i = 0; i < 8; ++i) h->DamagePlayer(1);
    frame();
    ASSERT_TRUE(active("levelFailPanel"));
    press("FreeCoinsButton");
    EXPECT_EQ(prefs().getInt("TotalCash"), 600);
    EXPECT_EQ(gc().levelReward, 500);
    EXPECT_EQ(prefs().getInt("gameplaycoins"), 0);
    EXPECT_EQ(prefs().getInt("freecoins"), 1) << "left set for a later video";
    press("FreeCoinsButton");
    EXPECT_EQ(prefs().getInt("TotalCash"), 1100);
    EXPECT_EQ(prefs().getInt("freecoins"), 0);
}

// The kill pays 500 and the video another 500. Both the reward line and the total on the panel
// must follow to 1000, not only the store.
TEST_F(Outcome, TheCompletionVideoAddsToTheShownReward) {
    ads.onRewardedVideo = [&] {
        if (game::rewards::pendingPayout() == game::rewards::Payout::MissionBonus) gc().callbackcoins();
    };
    prefs().setInt("TotalCash", 0);
    start(2, 0);
    okWhenShown();
    killOne();
    // Waits until the panel has opened and its cash has finished counting, so the later texts come
    // from the video alone.
    run(12.f);
    press("WatchVideoButton");
    EXPECT_EQ(prefs().getInt("TotalCash"), 1000);
    EXPECT_EQ(text(gc().levelcomplete_mission_reward), "1000");
    EXPECT_EQ(text(gc().levelcomplete_totalCash), "1000");
}

TEST_F(Outcome, AnAimedShotRidesTheBulletToTheLastKill) {
    start(2, 0);  // one target; the last-bullet effect is armed from the start
    okWhenShown();
    run(0.5f);
    auto v = livingEnemies();
    ASSERT_FALSE(v.empty());
    // Through the scope (no spread), turn the view onto the target's head with a drag.
    press("ZoomInButton");
    auto* aim = e.findObjectOfType<game::FirstPersonExample>();
    Transform& cam = e.find("playercam")->transform();
    Transform& parent = *cam.parent();
    Vec3 head = v[0]->transform().find("Hitboxes/HeadHit")->position();
    // The offset from the camera to the head is taken in the parent's frame, so the camera's
    // present rotation does not enter into it and the angles can be compared with the aim's own
    // yaw and pitch.
    Vec3 local = parent.inverseTransformPoint(head) - cam.localPosition();
    float yaw = std::atan2(local.x, local.z) * kRad2Deg;
    float pitch = std::atan2(local.y, std::hypot(local.x, local.z)) * kRad2Deg;
    // Converts the remaining angle into a drag length. At a sensitivity of 1 a pixel turns the
    // view 0.24 degrees, so 12 degrees would take a drag of 50 pixels.
    const float degPerPixel = 0.24f * game::GameController::touchSensitivityValue;
    touchpad::drag("Touchpad1", (yaw - aim->yaw()) / degPerPixel, (pitch - aim->pitch()) / degPerPixel);
    frame();
    // If the view is off, the shot misses and every check below fails for the wrong reason, so the
    // test stops here.
    ASSERT_NEAR(aim->yaw(), yaw, 0.05f);
    press("FireButton");
    EXPECT_LT(Time::timeScale(), 0.5f) << "the killing shot plays in slow motion";
    // The ride is measured in unscaled time, so the slow motion does not shorten the figure. It
    // ends when the time scale is back at exactly 1.
    const float ride = runUntil([&] { return Time::timeScale() == 1.f; }, 10);
    EXPECT_GT(ride, 0.5f);
    EXPECT_EQ(text(kills().totalEnemiesTxt), "ENEMIES 1/1");
    EXPECT_EQ(prefs().getInt("Headshotreward"), 200);
    EXPECT_EQ(gc().outcome(), game::GameController::Outcome::Completing);
}

}  // namespace
}  // namespace missiontest
