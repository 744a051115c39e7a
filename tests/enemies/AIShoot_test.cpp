// Enemy guns and their bullets: the alert, the fire rhythm, a target lost for good, walls.
#include "EnemiesFixture.h"

namespace enemies_test {
namespace {

class Guns : public MissionWorld {
  protected:
    void SetUp() override {
        MissionWorld::SetUp();
        sink = Log::addSink([this](LogLevel, std::string_view line) {
            if (line == "Normal") ++shots;
        });
    }
    void TearDown() override {
        Log::removeSink(sink);
        MissionWorld::TearDown();
    }
    int bulletsInFlight() {
        int n = 0;
        e.forEachObject([&](GameObject& go) { n += go.name == "EnemyBullet" && go.activeSelf(); });
        return n;
    }
    int sink = 0;
    int shots = 0;
};

TEST_F(Guns, AnAlertedGunFiresAtItsRhythmAndHitsThePlayer) {
    mission(1, 0);  // 1 health per hit
    auto& h = player({0, 8, 0});
    auto& g = gun({0, 1.45f, 76}, playerAim);
    frames(1);
    h.changeValueofBlood();
    seconds(3.f);
    EXPECT_EQ(shots, 0) << "a gun is off until the alert";
    g.isFireStart = true;
    seconds(5.f);
    EXPECT_EQ(shots, 10) << "one shot every half second";
    seconds(2.f);
    const int hits = static_cast<int>(100.f - h.curHealth + 0.5f);
    EXPECT_GE(hits, 7) << "most shots at 76 units reach the player";
    EXPECT_LE(hits, shots);
}

TEST_F(Guns, TheMuzzleFlashShowsBrieflyAtEachShot) {
    mission(2, 0);
    player({0, 0, 0});
    auto& g = gun({0, 1.45f, 30}, playerAim);
    auto& flash = e.createObject("Muzzleflash", &g.transform());
    g.muzzlefalsh = &flash;
    frames(1);
    EXPECT_FALSE(flash.activeSelf()) << "hidden until the first shot";
    g.isFireStart = true;
    int shown = 0, shownFrames = 0;
    bool was = false;
    for (int i = 0; i < 120; ++i) {  // two seconds: four shots
        frames(1);
        shown += flash.activeSelf() && !was;
        shownFrames += flash.activeSelf();
        was = flash.activeSelf();
    }
    EXPECT_EQ(shown, shots) << "one flash per shot";
    EXPECT_EQ(shots, 4);
    EXPECT_LE(shownFrames, shots * 5) << "each flash lasts a few frames, not until the next shot";
}

TEST_F(Guns, TheGunTurnsTowardItsTargetAtItsRotateSpeed) {
    mission(2, 0);
    player({0, 0, 0});
    auto& g = gun({0, 0, 50}, nullptr);
    g.target = playerAim;
    g.transform().setEulerAngles({0, 90, 0});  // facing away to the side, 90 degrees off
    g.RotateSpeed = 1.f;                       // radians per second
    g.isFireStart = true;
    frames(1);
    seconds(0.5f);
    Vec3 want = (playerAim->transform().position() - g.transform().position()).normalized();
    float off = std::acos(std::clamp(dot(g.transform().forward(), want), -1.f, 1.f)) * kRad2Deg;
    EXPECT_NEAR(off, 90.f - 0.5f * kRad2Deg, 2.5f);
    seconds(1.5f);
    off = std::acos(std::clamp(dot(g.transform().forward(), want), -1.f, 1.f)) * kRad2Deg;
    EXPECT_LT(off, 0.5f);
}

TEST_F(Guns, AGunOnItsTargetThatSomethingElseTurnsIsSetBackAtItsNextStep) {
    mission(2, 0);
    player({0, 0, 0});
    auto& g = gun({0, 0, 50}, nullptr);
    g.target = playerAim;
    g.RotateSpeed = 10;
    g.isFireStart = true;
    seconds(1.f);  // on its target: every step comes to the same turn
    const Quat aimed = g.transform().rotation();
    // A roll about its own line of fire leaves the way it looks as it was; only the stamp of the
    // change tells the gun that its turn is not what it set.
    g.transform().setRotation(Quat::angleAxis(30, g.transform().forward()) * aimed);
    frames(2);
    EXPECT_LT(Quat::angle(g.transform().rotation(), aimed), 0.01f);
}

TEST_F(Guns, ATargetThatLeavesTheRangeOnceIsDroppedForGood) {
    mission(1, 0);
    auto& h = player({0, 0, 0});
    auto& g = gun({0, 1.45f, 40}, playerAim, 60);
    frames(1);
    h.changeValueofBlood();
    g.isFireStart = true;
    seconds(1.f);
    ASSERT_GT(shots, 0);
    h.transform().setPosition({0, 0, -30});  // 70 units away: out of range
    seconds(0.1f);
    EXPECT_FALSE(g.target);
    h.transform().setPosition({0, 0, 0});
    const int before = shots;
    seconds(3.f);
    EXPECT_EQ(shots, before) << "the gun never takes a new target";
    EXPECT_FALSE(g.target);
}

TEST_F(Guns, BulletsThatHitAWallAreGoneAndHurtNoOne) {
    mission(1, 0);
    auto& h = player({0, 0, 0});
    wall({0, 2, 20}, {10, 6, 0.3f});
    auto& g = gun({0, 1.45f, 40}, playerAim);
    frames(1);
    h.changeValueofBlood();
    g.isFireStart = true;
    seconds(4.f);
    ASSERT_GE(shots, 7);
    EXPECT_FLOAT_EQ(h.curHealth, 100.f);
    EXPECT_LE(bulletsInFlight(), 1) << "each bullet disappears at the wall";
}

// A gun builds the bullets it can have in the air with the level, and fires them again once they
// landed: a long fight builds none.
TEST_F(Guns, BulletsAreBuiltWithTheLevelAndFiredAgainOnceTheyLanded) {
    mission(1, 0);
    auto& h = player({0, 0, 0});
    wall({0, 2, 20}, {10, 6, 0.3f});
    auto& g = gun({0, 1.45f, 40}, playerAim);
    frames(1);
    EXPECT_EQ(bulletsBuilt, 7) << "3 s of flight at a shot every 0.5 s, and one more";
    EXPECT_EQ(bulletsInFlight(), 0) << "parked until fired";
    h.changeValueofBlood();
    g.isFireStart = true;
    seconds(10.f);
    ASSERT_GE(shots, 19);
    EXPECT_EQ(bulletsBuilt, 7);
}

TEST_F(Guns, ABulletThatHitsNothingLastsThreeSeconds) {
    mission(1, 0);
    player({0, 0, 0});
    auto& g = gun({0, 1.45f, 40}, playerAim);
    g.transform().setEulerAngles({-60, 0, 0});  // into the sky
    g.RotateSpeed = 0;
    g.shootFreq = 100;
    g.isFireStart = true;
    seconds(0.1f);
    ASSERT_EQ(shots, 1);
    seconds(2.8f);
    EXPECT_EQ(bulletsInFlight(), 1);
    seconds(0.2f);
    EXPECT_EQ(bulletsInFlight(), 0);
}

}  // namespace
}  // namespace enemies_test
