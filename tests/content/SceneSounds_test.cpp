/*
 * Builds the startup and menu scenes and a handful of missions, and checks that the clips on their
 * audio sources have samples of the declared length. Other tests check that played sounds reach a
 * mixer, and that a bullet impact picks its clip by the surface and its level by the distance. The
 * fixture registers the sounds before each test. A test that needs to observe playback installs
 * its own backend, a mixer or a recorder, through one shared setting that has to be cleared before
 * that backend goes away.
 */
#include "content/SceneSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelBuild.h"
#include "effects/ImpactSounds.h"
#include "effects/MaterialType.h"
#include "enemies/EnemyRigs.h"
#include "enemies/ExplosiveBarrel.h"
#include "enemies/explosionForce.h"
#include "media/sound/Sounds.h"
#include "mission/MissionFixture.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Samples.h"

namespace {

using namespace eng;
using eng::audio::AudioClip;
using eng::audio::AudioSource;

class SceneSoundsTest : public missiontest::MissionTest {
  public:
    void SetUp() override {
        MissionTest::SetUp();
        game::sounds::registerSounds();
    }
    void TearDown() override {
        // The backends are locals of the test bodies, and a failed ASSERT returns before the
        // body's own reset. Clearing the setting here, ahead of the base teardown, keeps the
        // scene's teardown from reaching a backend that no longer exists.
        audio::setBackend(nullptr);
        MissionTest::TearDown();
    }
    // The ASSERTs return from this helper only, so a source without a clip or samples is reported
    // by name and the caller goes on to the next one.
    static void expectSamples(const AudioClip* c, const std::string& where) {
        ASSERT_NE(c, nullptr) << where << ": no clip";
        auto s = audio::findSamples(c->name);
        ASSERT_TRUE(s) << where << ": no samples for " << c->name;
        // The length declared on the clip and the length of its samples may differ by a
        // millisecond at most.
        EXPECT_NEAR(s->seconds(), c->length, 1e-3) << where << ": " << c->name;
    }
    void expectRealClips(const std::string& scene) {
        const auto sources = e.findObjectsOfType<AudioSource>(true);
        for (auto* a : sources) expectSamples(a->clip, scene + " " + a->gameObject().name);
    }
    static float peak(const std::vector<float>& v) {
        float p = 0;
        for (float x : v) p = std::max(p, std::fabs(x));
        return p;
    }
};

TEST_F(SceneSoundsTest, EverySourceOfEverySceneHasRealSamples) {
    for (const char* scene : {game::kStartupSceneName, game::kMainMenuSceneName}) {
        e.loadSceneNow(scene);
        frame();
        expectRealClips(scene);
    }
    EXPECT_NE(e.find("MenuMusic"), nullptr);
    // Each mode at its first level and a later one (the third mode's levels are templates).
    const std::pair<int, int> missions[] = {{1, 0}, {1, 17}, {2, 0}, {2, 25}, {3, 0}, {3, 11}};
    for (auto [mode, level] : missions) {
        start(mode, level);
        expectRealClips(std::string(sceneOf(mode)) + " level " + std::to_string(level));
        EXPECT_GE(e.findObjectsOfType<AudioSource>(true).size(), 5u)
            << "music, coins, click, rifle, bolt, impacts";
    }
    // Made while playing: the enemies' bullets and a barrel's blast.
    auto& bullet = e.instantiate(*game::content::enemyBulletTemplate(e), {0, 1000, 0}, {});
    auto* shot = bullet.GetComponent<AudioSource>();
    ASSERT_NE(shot, nullptr);
    expectSamples(shot->clip, "enemy bullet");
    // No frame has run since the bullet was instantiated, so its sound has to start as part of the
    // instantiation.
    EXPECT_TRUE(shot->isPlaying()) << "heard as it leaves the gun";
    auto& barrel = game::enemies::addExplosiveBarrel(e, {0, 0, 0});
    frame();
    barrel.GetComponent<game::ExplosiveBarrel>()->Explode();
    frame();
    const auto blasts = e.findObjectsOfType<game::explosionForce>(true);
    ASSERT_FALSE(blasts.empty());
    for (const AudioClip* c : blasts.front()->explodeSounds) expectSamples(c, "explosion");
}

TEST_F(SceneSoundsTest, TheMenuMusicAndAMissionShotReachTheMixer) {
    audio::Mixer mixer;
    audio::setBackend(&mixer);
    // Twice the count passed to mix, which leaves room for two channels in each of the 4800
    // frames.
    std::vector<float> out(2 * 4800);
    e.loadSceneNow(game::kMainMenuSceneName);
    frame();
    mixer.mix(out.data(), 4800);
    EXPECT_GT(peak(out), 0.05f) << "the menu music";

    start(2, 0);
    run(0.5f);
    // Twenty calls pull 96000 frames through the mixer, so short sounds run out before the voices
    // are counted. Otherwise one that ended during the kill could cancel out the impact's new
    // voice.
    for (size_t i = 0; i < 20; ++i) mixer.mix(out.data(), 4800);  // let start-up sounds pass
    const size_t before = mixer.voiceCount();
    killOne();
    EXPECT_GT(mixer.voiceCount(), before) << "the impact on the enemy";
    audio::setBackend(nullptr);
}

TEST_F(SceneSoundsTest, AnImpactSoundsLikeTheSurfaceItHit) {
    auto& target = e.createObject("target");
    // The hitbox alone has to make this target sound like flesh, as it carries no material.
    target.AddComponent<ballistics::Hitbox>();
    auto& wall = e.createObject("wall");
    auto& brick = e.createObject("brick", &wall.transform());
    // With neither a hitbox nor a material, on itself or on a parent, an object gets the same hard
    // clip as concrete.
    auto& bare = e.createObject("bare");
    using M = game::effects::MaterialTypeEnum;
    auto material = [&](const char* name, M m) -> GameObject& {
        auto& go = e.createObject(name);
        go.AddComponent<game::effects::MaterialType>().TypeOfMaterial = m;
        return go;
    };
    wall.AddComponent<game::effects::MaterialType>().TypeOfMaterial = M::Metall;
    struct Case {
        GameObject* hit;
        const AudioClip* clip;
    };
    const Case cases[] = {
        {&target, &game::sounds::kImpactFlesh},
        {&brick, &game::sounds::kImpactMetal},  // from its parent
        {&bare, &game::sounds::kImpactHard},
        {&material("leaves", M::Folliage), &game::sounds::kImpactSoft},
        {&material("pane", M::Glass), &game::sounds::kImpactGlass},
        {&material("pond", M::Water), &game::sounds::kImpactWater},
        {&material("road", M::Concrete), &game::sounds::kImpactHard},
    };
    for (const auto& c : cases) {
        ballistics::BulletHit h;
        h.hit.gameObject = c.hit;
        EXPECT_EQ(game::effects::ImpactSounds::clipFor(h).name, c.clip->name) << c.hit->name;
    }
}

// Remembers the level each voice starts at.
struct RecordingBackend : audio::Backend {
    std::vector<std::pair<std::string, float>> started;
    audio::VoiceId start(const AudioClip& c, float volume, float, bool, float) override {
        started.emplace_back(c.name, volume);
        // The running count doubles as the voice id: the first voice gets 1, and no id comes up
        // twice.
        return static_cast<audio::VoiceId>(started.size());
    }
    void stop(audio::VoiceId) override {}
    void setVolume(audio::VoiceId, float) override {}
    void setPaused(audio::VoiceId, bool) override {}
    void mix(float*, size_t) override {}
};

TEST_F(SceneSoundsTest, FarImpactsAreQuieter) {
    RecordingBackend rec;
    audio::setBackend(&rec);
    auto& go = e.createObject("ImpactSounds");
    go.AddComponent<AudioSource>().volume = 0.5f;
    auto& imp = go.AddComponent<game::effects::ImpactSounds>();
    frame();
    struct Case {
        float distance, level;
    };
    // Full level holds out to fullVolumeDistance and is halved at twice that; 10 km away it rests
    // on the floor set by quietest. The source's own volume of 0.5 scales each of these, so the
    // third case must be recorded as 0.5 * 0.5 = 0.25.
    const Case cases[] = {
        {0, 1.f}, {imp.fullVolumeDistance, 1.f}, {2 * imp.fullVolumeDistance, 0.5f}, {1e4f, imp.quietest}};
    for (const Case& c : cases) {
        ballistics::BulletHit h;
        // Only the distance is filled in. A hit that names no object falls back to the hard clip,
        // which is why one clip name serves for all the cases.
        h.hit.distance = c.distance;
        ballistics::BallisticsWorld::of(e).deliver(h);
        ASSERT_FALSE(rec.started.empty());
        EXPECT_EQ(rec.started.back().first, game::sounds::kImpactHard.name);
        EXPECT_NEAR(rec.started.back().second, 0.5f * c.level, 1e-6)
            << c.distance << " m, at the source's volume";
    }
    // One start per delivered hit: a doubled sound, or one from anything else in the scene, would
    // raise the count.
    EXPECT_EQ(rec.started.size(), std::size(cases));
    audio::setBackend(nullptr);
}

}  // namespace
