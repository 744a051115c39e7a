// Shot and kill effects: every bullet hit puffs by the surface it struck (a hit box bleeds, a
// surface's material picks sparks, splinters or dust, untagged ground is the scene's ground), an
// explosion bursts, smokes and leaves a fire that burns out (the fires are a fixed few, reused, and
// stay on what burns), and each of the player's bullets draws a tracer from the muzzle to where it
// strikes.
#include "effects/ShotEffects.h"

#include <gtest/gtest.h>

#include "platform/ballistics/Ballistics.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/physics/Collider.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
using game::effects::ShotEffects;
using game::effects::Surface;
using Kind = ShotEffects::Kind;

class ShotEffectsTest : public testsupport::EngineFixture {
  protected:
    // The ground is set in AddComponent's initializer rather than after the call, so the component
    // has it from the start.
    ShotEffects& effects(Surface ground) {
        return e.createObject("ShotEffects").AddComponent<ShotEffects>([&](ShotEffects& f) {
            f.ground = ground;
        });
    }
    GameObject& target(const char* name, Vec3 at) {
        auto& go = e.createObject(name);
        go.transform().setPosition(at);
        go.AddComponent<physics::BoxCollider>();
        return go;
    }
    // Builds a body hit on the object and delivers it straight to the ballistics world, so a
    // surface can be tested without a rifle or a bullet in flight. The hit comes from 20 units
    // toward -z, in front of the target.
    void hit(GameObject& go) {
        auto& w = ballistics::BallisticsWorld::of(e);
        w.deliver(
            w.directHit(go, ballistics::BodyPart::Body, go.transform().position() + Vec3{0, 0, -20}, 10));
    }
};

TEST_F(ShotEffectsTest, AHitPuffsByTheSurfaceItStruck) {
    struct Case {
        const char* what;
        Surface ground;
        int tag;  // -1 none, -2 a hit box, else a MaterialTypeEnum
        Kind puff;
    } cases[] = {
        {"a target's hit box bleeds", Surface::Snow, -2, Kind::Blood},
        {"metal sparks", Surface::Snow, int(game::effects::MaterialTypeEnum::Metall), Kind::Sparks},
        {"wood splinters", Surface::Concrete, int(game::effects::MaterialTypeEnum::Wood), Kind::Splinters},
        {"brick is dust", Surface::Snow, int(game::effects::MaterialTypeEnum::Brick), Kind::Dust},
        {"untagged ground in the snow", Surface::Snow, -1, Kind::Snow},
        {"untagged ground in the city", Surface::Concrete, -1, Kind::Dust},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShotEffects& fx = effects(c.ground);
        auto& go = target("Thing", {0, 1, 10});
        // The tag -1 matches neither branch, so that target stays a bare collider and the puff has
        // to come from the scene's ground.
        if (c.tag == -2) go.AddComponent<ballistics::Hitbox>();
        if (c.tag >= 0)
            go.AddComponent<game::effects::MaterialType>().TypeOfMaterial =
                static_cast<game::effects::MaterialTypeEnum>(c.tag);
        frame();
        hit(go);
        for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
            const auto kind = static_cast<Kind>(k);
            const int n = fx.system(kind)->particleCount(false);
            // The expected kind must show more than 5 particles and the others none, with two
            // exemptions. Debris is not checked unless it is the expected kind, and Dust may
            // accompany Splinters. For the wood case this means Splinters above 5, Dust ignored,
            // and Blood, Sparks and Snow at 0.
            if (kind == c.puff) {
                EXPECT_GT(n, 5) << "kind " << k;
            } else if (kind != Kind::Debris && !(c.puff == Kind::Splinters && kind == Kind::Dust)) {
                EXPECT_EQ(n, 0) << "kind " << k;
            }
        }
        // The puff starts where the bullet struck, and is gone a couple of seconds later.
        EXPECT_LT(distance(fx.system(c.puff)->bounds().center(), go.transform().position()), 1.5f);
        // 150 frames at 60 a second is 2.5 s.
        frame(150);
        EXPECT_EQ(fx.system(c.puff)->particleCount(false), 0);
        // Both objects go before the next case builds its own, so a leftover effects object cannot
        // answer the next hit and a leftover target cannot be struck.
        e.destroy(fx.gameObject());
        e.destroy(go);
        frame();
    }
}

TEST_F(ShotEffectsTest, AnExplosionBurstsAndItsFireBurnsOut) {
    ShotEffects& fx = effects(Surface::Concrete);
    fx.fireSeconds = 2;
    frame();
    fx.explosion({5, 0, 5});
    frame();
    for (Kind k : {Kind::Blast, Kind::Debris, Kind::BlastSmoke})
        EXPECT_GT(fx.system(k)->particleCount(false), 10);
    EXPECT_TRUE(fx.fire(0)->isEmitting());
    frame(60);
    EXPECT_GT(fx.fire(0)->particleCount(false), 5) << "it still burns after a second";
    // With the frames already run this makes 151, about 2.5 s after the blast and so past the 2 s
    // of fireSeconds.
    frame(90);
    EXPECT_FALSE(fx.fire(0)->isEmitting()) << "and has stopped after its two seconds";
    // More explosions than fires: each takes the next fire in turn, the oldest again at the end.
    for (int i = 0; i < ShotEffects::kFires + 1; ++i) fx.explosion({float(i) * 10, 0, 0});
    for (int i = 0; i < ShotEffects::kFires; ++i) EXPECT_TRUE(fx.fire(i)->isEmitting()) << i;
    // The blast at the top of the test took fire 0, so this loop starts at fire 1. With four
    // fires, i = 0, 1, 2, 3, 4 go to fires 1, 2, 3, 0, 1, and the last one puts fire 1 at x = 4 *
    // 10 = 40.
    EXPECT_NEAR(fx.fire(1)->transform().position().x, ShotEffects::kFires * 10.f, 1e-3f)
        << "the fifth explosion reuses the second fire (the first went to the earlier blast)";
}

TEST_F(ShotEffectsTest, AFireStaysOnTheWreckItBurnsOnAndBurnsOutWhereItWasOnceTheWreckIsGone) {
    ShotEffects& fx = effects(Surface::Concrete);
    // The wreck stands at the origin, so the blast at x = 2 is also the fire's offset from it.
    // Once the wreck moves to x = 10 the flames must be at 10 + 2 = 12.
    auto& wreck = e.createObject("Wreck");
    frame();
    fx.explosion({2, 0, 3}, 1.5f, 3.f, &wreck);
    EXPECT_TRUE(fx.fire(0)->isEmitting());
    EXPECT_TRUE(fx.fireSmoke(0)->isEmitting()) << "smoke rises from the flames";
    wreck.transform().setPosition({10, 0, 0});
    frame();
    EXPECT_NEAR(fx.fire(0)->transform().position().x, 12.f, 1e-3f) << "the flames went with the wreck";
    e.destroy(wreck);
    // The fire has to cope with its wreck being destroyed under it: it keeps its last position
    // instead of following a dead object or jumping back to where the blast was.
    frame(2);
    EXPECT_NEAR(fx.fire(0)->transform().position().x, 12.f, 1e-3f) << "and stay where it was";
    // Together with the three frames above this is 183 frames, a little over 3 s since the blast.
    frame(180);
    EXPECT_FALSE(fx.fire(0)->isEmitting());
    EXPECT_FALSE(fx.fireSmoke(0)->isEmitting());
}

// The rifle at the eye, its muzzle below and to the right of it, and a wall 80 m ahead.
class TracerTest : public ShotEffectsTest {
  protected:
    void SetUp() override {
        fx = &effects(Surface::Concrete);
        eye = &e.createObject("Eye");
        eye->transform().setPosition({0, 1.6f, 0});
        // The rifle gets no offset of its own, so the muzzle's local position below is also its
        // offset from the eye.
        auto& gun = e.createObject("Rifle", &eye->transform());
        muzzle = &e.createObject("Muzzleflash", &gun.transform());
        muzzle->transform().setLocalPosition(kMuzzle);
        // The flash object starts switched off, so the tracer must be able to take its start from
        // an inactive object.
        muzzle->SetActive(false);
        rifle = &gun.AddComponent<ballistics::SniperRifle>([&](ballistics::SniperRifle& r) {
            r.aimFrom = eye;
            r.muzzleFlash = muzzle;
            // At 400 m/s a bullet covers about 6.7 m in a frame of 1/60 s. The distances and frame
            // counts in the tests below depend on this speed.
            r.muzzleVelocity = 400;
            r.fireInterval = 0.05f;
            // Without spread the shots go straight along the line of sight, which offSight() and
            // the position checks take for granted.
            r.hipSpreadDegrees = 0;
            r.autoRange = false;
        });
        // The box is 1 deep and centred at z = 80, so its near face, where bullets strike, is at z
        // = 79.5.
        target("Wall", {0, 1.6f, 80}).GetComponent<physics::BoxCollider>()->size = {20, 20, 1};
        frame();
    }
    // How far a point is off the line of sight.
    float offSight(Vec3 p) const { return Vec3{p.x, p.y - 1.6f, 0}.magnitude(); }

    // In metres from the eye. Off the line of sight this is sqrt(0.1² + 0.15²), about 0.18, which
    // bounds how far the streak may start from the bullet's path.
    static constexpr Vec3 kMuzzle{0.1f, -0.15f, 0.8f};
    ShotEffects* fx = nullptr;
    GameObject* eye = nullptr;
    GameObject* muzzle = nullptr;
    ballistics::SniperRifle* rifle = nullptr;
};

TEST_F(TracerTest, RunsFromTheMuzzleIntoTheLineOfSightAndEndsWhereTheBulletStrikes) {
    ASSERT_TRUE(rifle->Fire());
    frame();
    render::LineRenderer* line = fx->tracer(0);
    ASSERT_TRUE(line->enabled());
    const Vec3 tail = line->getPosition(0), head = line->getPosition(1);
    EXPECT_GT(head.z, tail.z) << "the head leads, along the flight";
    EXPECT_GT(offSight(tail), 0.02f) << "near the rifle the streak comes from the muzzle, below the eye";
    // The streak closes in on the line of sight as it goes, so its tail may be at most as far off
    // as the muzzle itself.
    EXPECT_LT(offSight(tail), offSight(Vec3{0, 1.6f, 0} + kMuzzle) + 1e-3f);
    const auto* bullet = ballistics::BallisticsWorld::of(e).bullet(rifle->lastBullet());
    ASSERT_NE(bullet, nullptr);
    EXPECT_LT(distance(head, bullet->position), offSight(Vec3{0, 1.6f, 0} + kMuzzle))
        << "the head is near the bullet, closing in from the muzzle's side";

    frame(8);  // about 50 m out: on the bullet's own path, where the scope looks
    // The bullet is looked up again by its id, not through the earlier pointer, because the world
    // drops a bullet once it has struck.
    bullet = ballistics::BallisticsWorld::of(e).bullet(rifle->lastBullet());
    ASSERT_NE(bullet, nullptr);
    // By now the offset from the muzzle has faded out completely, so the head must sit on the
    // bullet to within a millimetre.
    EXPECT_LT(distance(line->getPosition(1), bullet->position), 1e-3f);
    EXPECT_LT(
        distance(line->getPosition(0), bullet->position - bullet->velocity.normalized() * fx->tracerLength),
        0.01f)
        << "the streak trails the bullet by its length";

    // Steps until the world no longer knows the bullet, which marks the frame of the strike.
    // Flying 80 m at 400 m/s takes 0.2 s, or about 12 frames, so the cap of 30 matters only if the
    // bullet misses.
    for (int i = 0; i < 30 && ballistics::BallisticsWorld::of(e).bullet(rifle->lastBullet()); ++i) frame();
    ASSERT_TRUE(line->enabled()) << "the bullet struck the wall this frame";
    EXPECT_NEAR(line->getPosition(1).z, 79.5f, 0.1f) << "the streak ends at the wall";
    frame(10);
    EXPECT_FALSE(line->enabled()) << "and is gone a moment later";
}

TEST_F(TracerTest, ShotsInTheAirAtOnceEachHaveATracerAndTheOldestIsReusedBeyondThat) {
    for (int i = 0; i < ShotEffects::kTracers; ++i) {
        ASSERT_TRUE(rifle->Fire());
        // Four frames are about 0.067 s, longer than the 0.05 s fire interval, so the next Fire()
        // is not refused. The gap is also short enough that the first bullet's tracer is still
        // showing after the last shot.
        frame(4);
    }
    for (int i = 0; i < ShotEffects::kTracers; ++i) EXPECT_TRUE(fx->tracer(i)->enabled()) << i;
    EXPECT_GT(fx->tracer(0)->getPosition(1).z, fx->tracer(2)->getPosition(1).z) << "the first shot is ahead";
    ASSERT_TRUE(rifle->Fire());
    frame();
    // A shot one frame old has gone about 7 m, while the first shot was far beyond 15 m, so a head
    // this close shows that the tracer now follows the new bullet.
    EXPECT_LT(fx->tracer(0)->getPosition(1).z, 15.f) << "the fourth shot took the first tracer";
}

}  // namespace
