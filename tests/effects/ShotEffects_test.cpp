// Shot and kill effects: every bullet hit puffs by the surface it struck (a hit box bleeds, a
// surface's material picks sparks, splinters or dust, untagged ground is the scene's ground), and an
// explosion bursts, smokes and leaves a fire that burns out; the fires are a fixed few, reused.
#include "effects/ShotEffects.h"

#include <gtest/gtest.h>

#include "platform/ballistics/Ballistics.h"
#include "platform/physics/Collider.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
using game::effects::ShotEffects;
using game::effects::Surface;
using Kind = ShotEffects::Kind;

class ShotEffectsTest : public testsupport::EngineFixture {
  protected:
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
        if (c.tag == -2) go.AddComponent<ballistics::Hitbox>();
        if (c.tag >= 0)
            go.AddComponent<game::effects::MaterialType>().TypeOfMaterial =
                static_cast<game::effects::MaterialTypeEnum>(c.tag);
        frame();
        hit(go);
        for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
            const auto kind = static_cast<Kind>(k);
            const int n = fx.system(kind)->particleCount(false);
            if (kind == c.puff) {
                EXPECT_GT(n, 5) << "kind " << k;
            } else if (kind != Kind::Debris && !(c.puff == Kind::Splinters && kind == Kind::Dust)) {
                EXPECT_EQ(n, 0) << "kind " << k;
            }
        }
        // The puff starts where the bullet struck, and is gone a couple of seconds later.
        EXPECT_LT(distance(fx.system(c.puff)->bounds().center(), go.transform().position()), 1.5f);
        frame(150);
        EXPECT_EQ(fx.system(c.puff)->particleCount(false), 0);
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
    frame(90);
    EXPECT_FALSE(fx.fire(0)->isEmitting()) << "and has stopped after its two seconds";
    // More explosions than fires: each takes the next fire in turn, the oldest again at the end.
    for (int i = 0; i < ShotEffects::kFires + 1; ++i) fx.explosion({float(i) * 10, 0, 0});
    for (int i = 0; i < ShotEffects::kFires; ++i) EXPECT_TRUE(fx.fire(i)->isEmitting()) << i;
    EXPECT_NEAR(fx.fire(1)->transform().position().x, ShotEffects::kFires * 10.f, 1e-3f)
        << "the fifth explosion reuses the second fire (the first went to the earlier blast)";
}

}  // namespace
