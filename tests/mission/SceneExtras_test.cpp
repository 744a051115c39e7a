// What the levels add to a mission beyond the enemies to shoot: the fly-over of the cutscene,
// soldiers who run for the foot of the tower, fuel barrels, coins, the scenery a level hides, and
// the cutscene's analytics event.
#include <cmath>

#include "MissionFixture.h"
#include "content/LevelData.h"
#include "content/LevelHazards.h"
#include "enemies/ExplosiveBarrel.h"
#include "mission/CoinsCollection.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace missiontest {
namespace {

using SceneExtras = MissionTest;

// Heading about the vertical axis in degrees, with height ignored: +z is 0, +x is 90, and going
// from (0, 0, 0) to (10, 5, 10) gives 45. The result lies between -180 and 180, so callers compare
// it through deltaAngle, which treats 350 and -10 as equal.
float headingOf(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * kRad2Deg;
}

// One level each from modes 1 and 2, where the camera moves without turning, so the heading is
// checked at the start only.
TEST_F(SceneExtras, TheFlyoverGoesFromTheLevelsStartToItsEndDuringTheCutscene) {
    for (auto [mode, level] : {std::pair{1, 4}, std::pair{2, 7}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode << " level " << level);
        const auto* l = game::content::levelSpec(mode, level);
        ASSERT_NE(l, nullptr);
        start(mode, level);
        GameObject* cam = e.find("level_cutscene_camera");
        ASSERT_NE(cam, nullptr);
        EXPECT_LT(distance(cam->transform().position(), l->flyFrom), 1.f) << "one frame in";
        EXPECT_NEAR(mathf::deltaAngle(cam->transform().eulerAngles().y, headingOf(l->flyFrom, l->flyLook)), 0,
                    0.5f)
            << "it starts looking at the fight";
        // The mission dialog follows the cutscene, so by the time it shows the glide must be
        // finished.
        runUntil([&] { return active("MissionDiag"); });
        EXPECT_LT(distance(cam->transform().position(), l->flyTo), 0.2f) << "and ends behind the tower";
    }
}

TEST_F(SceneExtras, TheModeThreeTurnEndsFacingTheFight) {
    const auto* l = game::content::levelSpec(3, 4);
    ASSERT_NE(l, nullptr);
    start(3, 4);
    runUntil([&] { return active("level_cutscene_camera"); });
    GameObject* cam = e.find("level_cutscene_camera");
    // The turn of level 4 starts 2 s in and takes 4 s; the typed briefing holds the game meanwhile,
    // and the turn waits with it.
    for (int i = 0; i < 390; ++i) {
        // Undoes the briefing's hold before each frame, otherwise the camera's delay and turn
        // would not advance. At 60 frames a second, 390 frames make 6.5 s, just past the 6 s that
        // delay and turn need together.
        Time::setTimeScale(1);
        frame();
    }
    // Measured from the end point, since the camera has finished its glide when the turn is over.
    EXPECT_NEAR(mathf::deltaAngle(cam->transform().eulerAngles().y, headingOf(l->flyTo, l->flyLook)), 0,
                0.5f);
    EXPECT_LT(distance(cam->transform().position(), l->flyTo), 0.2f);
}

TEST_F(SceneExtras, ChasersWaitForPlayThenRunForTheTowerAndFailTheMissionThere) {
    start(1, 16);
    GameObject* c1 = e.find("Chaser1");
    GameObject* c2 = e.find("Chaser2");
    ASSERT_TRUE(c1 && c2);
    // Taken before the cutscene has played, and compared exactly further down: a waiting chaser
    // may not drift at all.
    const Vec3 p1 = c1->transform().position();
    runUntil([&] { return active("MissionDiag"); });
    run(5.f);
    EXPECT_EQ(c1->transform().position(), p1) << "they wait through the cutscene and the dialog";
    okWhenShown();
    run(3.f);
    const Vec3 goal = e.find("ChaseTarget")->transform().position();
    EXPECT_LT(distance(c1->transform().position(), goal), distance(p1, goal) - 3.f)
        << "running for the tower";
    EXPECT_EQ(gc().outcome(), game::GameController::Outcome::None);
    // The failure clears the enemies away in its frame: watch them through references, and take the
    // nearest a chaser was to the goal in the last frame before it.
    // How far outside the trigger's square (5 by 5, upright) a chaser is; 0 inside.
    auto outside = [&](Vec3 p) {
        // Takes the larger overshoot of the two axes. A chaser 4 away in x and 1 away in z gives
        // max(0, 1.5, -1.5) = 1.5.
        return std::max({0.f, std::fabs(p.x - goal.x) - 2.5f, std::fabs(p.z - goal.z) - 2.5f});
    };
    // A reference yields null once its object is destroyed, where the plain pointers c1 and c2
    // would dangle.
    const ObjRef chasers[] = {c1, c2};
    float nearest = 1e9f;
    runUntil(
        [&] {
            // Returning before the reset keeps the distance measured in the frame before the
            // failure.
            if (gc().outcome() != game::GameController::Outcome::None) return true;
            // Starting afresh each frame makes this the distance of the latest frame, not the
            // smallest of the whole run.
            nearest = 1e9f;
            for (const auto& c : chasers)
                if (GameObject* go = c.get())
                    nearest = std::min(nearest, outside(go->transform().position()));
            return false;
        },
        60.f);
    EXPECT_EQ(gc().outcome(), game::GameController::Outcome::Failed);
    // Within a frame's run of the trigger (the chaser's own width and one frame's step).
    EXPECT_LT(nearest, 0.6f) << "failed as a chaser got into the trigger at the foot of the tower";
}

TEST_F(SceneExtras, AShotChaserFallsStopsAndCounts) {
    start(2, 21);
    okWhenShown();
    run(2.f);
    GameObject* chaser = e.find("Chaser1");
    ASSERT_NE(chaser, nullptr);
    auto* health = chaser->GetComponent<game::EnemyHealth>();
    ASSERT_TRUE(health && health->countsAsKill());
    // Read after the dialog is dismissed and just before the shot, so the difference belongs to
    // this one chaser.
    const int before = kills().CurrentKill;
    shoot(*health, true);
    EXPECT_TRUE(health->isDead());
    EXPECT_EQ(kills().CurrentKill, before + 1);
    // Where the chaser stood as it died. Two seconds of running would carry it far beyond the 0.05
    // allowed below.
    const Vec3 at = chaser->transform().position();
    run(2.f);
    EXPECT_LT(distance(chaser->transform().position(), at), 0.05f) << "no running on once dead";
}

TEST_F(SceneExtras, AShotBarrelTakesTheEnemyBesideIt) {
    start(1, 4);
    okWhenShown();
    std::vector<game::ExplosiveBarrel*> barrels = e.findObjectsOfType<game::ExplosiveBarrel>();
    // Every barrel in the level's data must have become an object in the scene.
    ASSERT_EQ(barrels.size(), game::content::levelSpec(1, 4)->barrels.size());
    ASSERT_FALSE(barrels.empty());
    GameObject& barrel = barrels.front()->gameObject();
    game::EnemyHealth* next = nullptr;
    for (auto* h : livingEnemies())
        if (distance(h->transform().position(), barrel.transform().position()) < 4.f) next = h;
    ASSERT_NE(next, nullptr) << "each barrel stands beside an enemy";
    const int before = kills().CurrentKill;
    // The hit is built by hand and delivered straight to the ballistics world, so the result
    // doesn't depend on aim or on anything standing in the line of fire.
    ballistics::BulletHit hit;
    hit.hit.gameObject = &barrel;
    hit.hit.point = barrel.transform().position();
    hit.damage = 100;
    ballistics::BallisticsWorld::of(e).deliver(hit);
    // Gives the explosion a few frames to reach the enemy.
    run(0.2f);
    EXPECT_TRUE(next->isDead());
    // At least one, because the blast may take more than the enemy picked above.
    EXPECT_GE(kills().CurrentKill, before + 1);
}

TEST_F(SceneExtras, ACoinIsTakenOnceAndOnlyByThePlayer) {
    start(3, 1);  // its coin lies where the player stands
    run(0.2f);
    EXPECT_FALSE(active("Coin1"));
    // One coin is worth 500. The second coin below brings the reward to 1000.
    EXPECT_EQ(gc().levelReward, 500);

    auto& coin = e.createObject("TestCoin");
    // High above the level, so that nothing but the visitors made below comes near the coin.
    coin.transform().setPosition({0, 60, 0});
    coin.AddComponent<physics::SphereCollider>([](physics::SphereCollider& c) {
        c.radius = 0.5f;
        c.isTrigger = true;
    });
    // A kinematic body without gravity keeps the coin hanging at its height while still taking
    // part in trigger contacts.
    coin.AddComponent<physics::Rigidbody>([](physics::Rigidbody& rb) {
        rb.isKinematic = true;
        rb.useGravity = false;
    });
    coin.AddComponent<game::CoinsCollection>();
    // Makes a body that waits 20 above the coin until the test moves it. Crate and player are
    // built alike and differ only in name and tag, so the tag must decide who takes the coin.
    auto visitor = [&](const char* name, const char* tag) -> GameObject& {
        auto& v = e.createObject(name);
        v.tag = tag;
        v.transform().setPosition({0, 80, 0});
        // Two colliders: both touch the coin in the same step.
        v.AddComponent<physics::SphereCollider>([](physics::SphereCollider& c) { c.radius = 0.4f; });
        v.AddComponent<physics::SphereCollider>([](physics::SphereCollider& c) {
            c.radius = 0.4f;
            // Raised by 0.3, this sphere still overlaps the coin when the visitor is placed on it,
            // as the radii add up to 0.9.
            c.center = {0, 0.3f, 0};
        });
        v.AddComponent<physics::Rigidbody>([](physics::Rigidbody& rb) {
            rb.isKinematic = true;
            rb.useGravity = false;
        });
        return v;
    };
    auto& crate = visitor("Crate", "Untagged");
    // Lets the physics see the crate apart from the coin first, so that the move is a fresh entry
    // into the trigger.
    run(0.1f);
    crate.transform().setPosition({0, 60, 0});
    run(0.2f);
    EXPECT_TRUE(coin.activeSelf()) << "not the player";
    EXPECT_EQ(gc().levelReward, 500);
    auto& player = visitor("PlayerTwo", "Player");
    run(0.1f);
    player.transform().setPosition({0, 60, 0});
    run(0.2f);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(gc().levelReward, 1000) << "once, for two colliders";
    // Leaves and comes back: a second entry must not pay again for a coin already taken.
    player.transform().setPosition({0, 80, 0});
    run(0.2f);
    player.transform().setPosition({0, 60, 0});
    run(0.2f);
    EXPECT_EQ(gc().levelReward, 1000);
}

TEST_F(SceneExtras, LevelsWithChasersClearTheStreetTraffic) {
    // Levels 20 and 21 of mode 2 expect opposite results, which shows that the level decides and
    // not the mode.
    for (auto [mode, level, traffic] :
         {std::tuple{2, 21, false}, std::tuple{2, 20, true}, std::tuple{3, 6, false}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode << " level " << level);
        start(mode, level);
        run(0.1f);
        EXPECT_EQ(active("Traffic_System"), traffic);
    }
}

TEST_F(SceneExtras, TheCutsceneSendsItsEventOnce) {
    start(2, 6);
    okWhenShown();
    // A further second of play gives a repeated event time to turn up. Level index 6 is number 7
    // in the event's name.
    run(1.f);
    EXPECT_EQ(count(ads.events, "cutscene_mode_2_level_7"), 1);
}

TEST_F(SceneExtras, TheSoldierCutsceneSmokesAndItsFadeLifts) {
    // The smoking opening (not the helicopter one) of level index 1.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // The opening is picked at random, and "111" in the log marks the helicopter one. Fixed
        // seeds make the search repeatable, and clearing the log ties the count to this start
        // alone.
        Random::seed(seed);
        log.clear();
        start(3, 1);
        if (count(log, "111") == 0) break;
    }
    ASSERT_EQ(count(log, "111"), 0) << "no seed gave the smoking opening";
    GameObject *first = nullptr, *second = nullptr;
    e.forEachObject([&](GameObject& go) {
        if (go.name == "SoldierSmoke1") first = &go;
        if (go.name == "SoldierSmoke2") second = &go;
    });
    ASSERT_TRUE(first && second);
    // The checks close in on each moment: the first smoke comes on between 6.4 and 6.6 s, the
    // second after that and by 9.6 s.
    run(6.4f);
    EXPECT_FALSE(first->activeSelf());
    run(0.2f);
    ASSERT_TRUE(first->activeSelf());
    EXPECT_TRUE(first->GetComponent<render::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(second->activeSelf());
    run(3.f);
    EXPECT_TRUE(second->activeSelf());
    runUntil([&] { return active("fadeoutObject"); });
    // The fade has only just appeared when this wait begins, so it must be gone again within 0.3
    // s.
    run(0.3f);
    EXPECT_FALSE(active("fadeoutObject")) << "the fade is a short dip";
}

TEST_F(SceneExtras, TheCompletionStarsChime) {
    start(2, 0);
    okWhenShown();
    while (!livingEnemies().empty() && gc().outcome() == game::GameController::Outcome::None) killOne();
    runUntil([&] { return active("levelcomplete_stars"); }, 15.f);
    // Stops the test if the wait ran out, before the stars' object is looked up and used below.
    ASSERT_TRUE(active("levelcomplete_stars"));
    EXPECT_TRUE(e.find("levelcomplete_stars")->GetComponent<audio::AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace missiontest
