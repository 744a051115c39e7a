// The bullet-time camera: which shots it takes, and the time scale it always gives back.
#include "BallisticsFixture.h"
#include "platform/ballistics/BulletTimeCamera.h"
#include "platform/ballistics/SniperRifle.h"

namespace ballistics_test {
namespace {

// Puts a rifle that fires from the eye 120 units in front of one man, with a bullet-time camera,
// the follow camera it switches on and a hud it hides. The eye is at the height of the head box.
class BulletTimeTest : public RangeTest {
  protected:
    void SetUp() override {
        // Has to come first: it makes the engine current and sets the time scale to 1 before
        // objects are created.
        RangeTest::SetUp();
        eye = &e.createObject("eye");
        eye->transform().setPosition({0, 1.55f, 0});
        rifle = &e.createObject("rifle").AddComponent<SniperRifle>([&](SniperRifle& r) {
            r.aimFrom = eye;
            // No spread, so the height given to aimAt decides what is hit.
            r.hipSpreadDegrees = 0;
            r.fireInterval = 0.1f;
            r.damage = 100;
        });
        follow = &e.createObject("followCam");
        hud = &e.createObject("hud");
        cam = &e.createObject("bulletTime").AddComponent<BulletTimeCamera>([&](BulletTimeCamera& c) {
            c.followCamera = follow;
            c.hideWhileRunning = {hud};
        });
        target = &man("enemy", {0, 0, 120});
        frames(1);
    }
    // Heights at the man's distance: 0.7 is the middle of the body, 1.55 the middle of the head,
    // and 4 passes well above his top at about 1.68.
    void aimAt(float y) { eye->transform().lookAt({0, y, 120}); }
    // Real seconds until bullet time is over (capped).
    float runUntilIdle(float cap = 10.f) {
        float t = 0;
        while (cam->running() && t < cap) {
            frames(1);
            // Adds the step handed to the engine and not the slowed time, so the ride limits can
            // be compared with it directly.
            t += 1.f / 60.f;
        }
        return t;
    }
    GameObject *eye = nullptr, *follow = nullptr, *hud = nullptr;
    SniperRifle* rifle = nullptr;
    BulletTimeCamera* cam = nullptr;
    Dummy* target = nullptr;
};

TEST_F(BulletTimeTest, TheLastBulletRidesToAKillAndGivesTheTimeScaleBack) {
    // Arming comes before the shot, because the ride begins inside Fire.
    cam->armLastBullet();
    aimAt(1.55f);
    ASSERT_TRUE(rifle->Fire());
    EXPECT_TRUE(cam->running());
    EXPECT_LT(Time::timeScale(), 0.5f);
    EXPECT_TRUE(follow->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(rifle->Fire()) << "no shots while the camera rides";
    float ride = runUntilIdle();
    EXPECT_GE(ride, cam->minRideSeconds);
    // The longest ride plus the hold on the impact, with half a second to spare for whole frames.
    EXPECT_LT(ride, cam->maxRideSeconds + cam->impactHoldSeconds + 0.5f);
    EXPECT_EQ(target->hits.size(), 1u);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(follow->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(cam->armed(), BulletTimeCamera::Effect::None) << "the effect plays once";
}

TEST_F(BulletTimeTest, OnlyKillingShotsPlayIt) {
    struct Case {
        const char* what;
        float aimY;
        float damage;
        bool plays;
    } cases[] = {
        {"a miss", 4.f, 100, false},
        {"a body hit that does not kill", 0.7f, 20, false},
        {"a body hit that kills", 0.7f, 100, true},
        {"a head hit", 1.55f, 1, true},
    };
    for (const auto& c : cases) {
        // The cases share one target: the body hit of 20 would leave it at 80, and the one of 100
        // at 0.
        target->health = 100;
        // A ride uses the arming up, so it is renewed for each case.
        cam->armLastBullet();
        rifle->damage = c.damage;
        aimAt(c.aimY);
        // Longer than the fire interval of 0.1 s, so the rifle is ready again.
        seconds(0.2f);
        ASSERT_TRUE(rifle->Fire()) << c.what;
        // Checked right after the shot with the bullet still on its way, so the choice rests on
        // where it is going to land.
        EXPECT_EQ(cam->running(), c.plays) << c.what;
        runUntilIdle();
        // Without a ride runUntilIdle returns at once, so this gives the bullet time to land
        // before the next case restores the health.
        seconds(1.f);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f) << c.what;
    }
}

TEST_F(BulletTimeTest, TheSimplerEffectIsAShortBeatOnEachKill) {
    cam->armSimple();
    aimAt(1.55f);
    ASSERT_TRUE(rifle->Fire());
    EXPECT_FALSE(cam->running()) << "nothing until the bullet lands";
    // Long enough for the bullet to arrive and short enough that the beat is still on. A change to
    // the distance, the bullet speed or the length of the beat can upset this.
    seconds(0.5f);
    EXPECT_EQ(cam->phase(), BulletTimeCamera::Phase::Beat);
    EXPECT_FLOAT_EQ(Time::timeScale(), cam->beatScale);
    EXPECT_FALSE(follow->activeSelf());
    runUntilIdle();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(cam->armed(), BulletTimeCamera::Effect::Simple) << "it stays armed for the next kills";
}

TEST_F(BulletTimeTest, APauseDuringTheRideIsLeftAlone) {
    cam->armLastBullet();
    aimAt(1.55f);
    ASSERT_TRUE(rifle->Fire());
    frames(3);
    // The scale is changed from outside while the camera is holding its own. The camera has to
    // give up the ride and must not put 1 back, which would undo the pause.
    Time::setTimeScale(0);  // the pause button
    frames(2);
    EXPECT_FALSE(cam->running());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f) << "the pause holds";
    EXPECT_FALSE(follow->activeSelf());
}

TEST_F(BulletTimeTest, RemovingTheCameraMidRideRestoresTheTimeScale) {
    cam->armLastBullet();
    aimAt(1.55f);
    ASSERT_TRUE(rifle->Fire());
    frames(3);
    ASSERT_LT(Time::timeScale(), 1.f);
    e.destroy(cam->gameObject());
    // The time scale belongs to the whole program and not to the camera, so slow motion left
    // behind would go on after the object is gone.
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace ballistics_test
