/*
 * Sets off explosions among colliders and checks the damage messages, the push on rigid bodies,
 * the sound and the removal of the explosion object. Probes on the objects count the damage, while
 * a recording audio backend notes each clip and pitch before passing the call on. Objects have to
 * be in place, with a frame run, before the blast is created, because it goes off as soon as it is
 * active.
 */
#include "enemies/explosionForce.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Counts the "Damage" messages its object receives.
struct DamageProbe : Component {
    static constexpr std::string_view kTypeName = "DamageProbe";
    int hits = 0;
    float total = 0;
    void Damage(float d) {
        ++hits;
        total += d;
    }
    // Registers the handler under the message's name; a message sent by the string "Damage" finds
    // the method through this entry.
    static void reflect(TypeBuilder<DamageProbe>& b) { b.op("Damage", &DamageProbe::Damage); }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<DamageProbe>();

// Remembers which clips were started and at what pitch.
struct RecordingBackend : audio::SilentBackend {
    // Clips are kept by address, which lets a test tell which element of boom was started.
    std::vector<std::pair<const audio::AudioClip*, float>> started;
    audio::VoiceId start(const audio::AudioClip& clip, float volume, float pitch, bool loop,
                         float offset) override {
        started.emplace_back(&clip, pitch);
        return SilentBackend::start(clip, volume, pitch, loop, offset);
    }
};

class ExplosionTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override { audio::setBackend(&sound); }
    // The backend is a member of the fixture, so it has to be unset before the fixture is
    // destroyed or the audio code would keep a dangling pointer.
    void TearDown() override { audio::setBackend(nullptr); }
    // An object at `at` with a sphere collider of radius r and a probe.
    DamageProbe& sphereAt(const char* name, Vec3 at, float r = 0.5f) {
        auto& go = e.createObject(name);
        go.transform().setPosition(at);
        go.AddComponent<physics::SphereCollider>([r](physics::SphereCollider& s) { s.radius = r; });
        return go.AddComponent<DamageProbe>();
    }
    GameObject& explode(Vec3 at) {
        // The batch stays open until the function returns, so the source and the clip list are
        // both set within its scope.
        auto b = e.batch();
        auto& go = e.createObject("Explosion");
        go.transform().setPosition(at);
        source = &go.AddComponent<audio::AudioSource>();
        go.AddComponent<game::explosionForce>([&](game::explosionForce& x) {
            x.explodeSounds = {&boom[0], &boom[1], &boom[2]};
        });
        return go;
    }
    RecordingBackend sound;
    audio::AudioClip boom[3] = {{"boom0", 2}, {"boom1", 2}, {"boom2", 2}};
    audio::AudioSource* source = nullptr;
};

TEST_F(ExplosionTest, DamagesOncePerColliderReachingIntoTheSphere) {
    auto& near = sphereAt("near", {3, 0, 0});
    auto& edge = sphereAt("edge", {0, 0, 5.3f});  // its surface reaches 4.8 from the centre
    // The nearest point is 6 - 0.5 = 5.5 from the centre, against 4.8 for edge, so the two bracket
    // the blast's reach.
    auto& far = sphereAt("far", {0, 0, 6});       // wholly outside
    // A crate of two parts: each part's collider tells the parts and their parent.
    auto& crate = e.createObject("crate");
    crate.transform().setPosition({-2, 0, 0});
    auto& crateProbe = crate.AddComponent<DamageProbe>();
    for (float dz : {-0.5f, 0.5f}) {
        auto& part = e.createObject("part", &crate.transform());
        part.transform().setLocalPosition({0, 0, dz});
        part.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {0.5f, 0.5f, 0.5f}; });
    }
    frame();
    explode({0, 0, 0});
    frame();  // it goes off when first active
    EXPECT_EQ(near.hits, 1);
    EXPECT_FLOAT_EQ(near.total, 150);
    EXPECT_EQ(edge.hits, 1);
    EXPECT_EQ(far.hits, 0);
    EXPECT_EQ(crateProbe.hits, 2) << "reached through two colliders";
    EXPECT_FLOAT_EQ(crateProbe.total, 300);
}

TEST_F(ExplosionTest, PushesRigidBodiesAwayAndUpAndGoesAfterItsWaitTime) {
    auto& barrel = e.createObject("barrel");
    barrel.transform().setPosition({2, 0, 0});
    barrel.AddComponent<physics::SphereCollider>();
    // With gravity off, any vertical speed measured later comes from the blast.
    auto& body = barrel.AddComponent<physics::Rigidbody>([](physics::Rigidbody& r) { r.useGravity = false; });
    auto& unmoved = e.createObject("wall");  // no body: damaged only, not pushed
    unmoved.transform().setPosition({-2, 0, 0});
    unmoved.AddComponent<physics::BoxCollider>();
    frame();
    explode({0, 0, 0});
    frame(2);
    Vec3 v = body.velocity();
    EXPECT_GT(v.x, 1) << "away from the blast";
    EXPECT_GT(v.y, 0.1f) << "lifted by the upward modifier";
    EXPECT_EQ(unmoved.transform().position(), (Vec3{-2, 0, 0}));
    ASSERT_EQ(sound.started.size(), 1u);
    EXPECT_EQ(source->oneShotsPlaying(), 1u);
    EXPECT_GE(sound.started[0].second, 0.8f);
    EXPECT_LE(sound.started[0].second, 1.0f);
    // With the 2 frames already run this makes 298, just short of the 300 in 5 s; the 3 frames
    // after it bring the total to 301.
    frame(5 * 60 - 4);
    EXPECT_NE(e.find("Explosion"), nullptr);
    frame(3);
    EXPECT_EQ(e.find("Explosion"), nullptr) << "gone 5 s after it went off";
}

TEST_F(ExplosionTest, PlaysOneOfItsSoundsButNeverTheFirst) {
    for (int i = 0; i < 40; ++i) {
        // Blasts are 20 apart, farther than one reaches, and start at x 100, away from the origin.
        explode({100.f + 20 * i, 0, 0});
        frame();
    }
    ASSERT_EQ(sound.started.size(), 40u);
    int picked[3] = {};
    for (auto& [clip, pitch] : sound.started) {
        // Subtracting the array's start from the clip's address gives the index, which holds only
        // because each clip started is an element of boom.
        ++picked[clip - &boom[0]];
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.0f);
    }
    EXPECT_EQ(picked[0], 0);
    EXPECT_GT(picked[1], 0);
    EXPECT_GT(picked[2], 0);
}

}  // namespace
