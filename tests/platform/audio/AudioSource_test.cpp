/*
 * Checks audio sources against the silent backend, which keeps voices and their positions without
 * making a sound. A source starts a voice on Play, carries its settings over to it as frames pass,
 * and gives it back when it ends or stops, so the tests compare the source's own state with the
 * backend's voices. The backend is shared between tests, and the exact voice counts rely on each
 * engine releasing its voices when it goes. The last test drives a backend of its own directly
 * through mix.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"

using namespace eng;
using namespace eng::audio;

namespace {

constexpr float kFrame = 1.f / 60.f;

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.makeCurrent(); }
    // The listener's volume and pause are static and would otherwise carry over into the next
    // test.
    void TearDown() override {
        AudioListener::setVolume(1);
        AudioListener::setPause(false);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    AudioSource& source(const AudioClip* c, bool loop = false) {
        auto& s = engine.createObject("music").AddComponent<AudioSource>();
        s.clip = c;
        s.loop = loop;
        return s;
    }
    // A missing voice fails the test but does not end it; the caller then gets a default voice.
    // ASSERT_TRUE cannot be used here, since it returns without a value.
    SilentBackend::Voice voiceOf(const AudioSource& s) {
        SilentBackend::Voice v;
        EXPECT_TRUE(silentBackend().find(s.voice(), v)) << "no voice in the backend";
        return v;
    }
    Engine engine;
    AudioClip oneSecond{"coin", 1.f};
};

TEST_F(AudioTest, PlaysForTheClipsLengthInRealTimeThenStops) {
    auto& s = source(&oneSecond);
    EXPECT_EQ(s.clipLength(), 1.f);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(silentBackend().playing(s.voice()));
    Time::setTimeScale(0);  // a paused game does not hold the sound
    // 59 frames are 0.983 s, just short of the clip's end. The two after them reach 1.017 s, so
    // that rounding in the summed frame times cannot decide the result.
    frames(59);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 59 * kFrame, 1e-4f);
    frames(2);
    Time::setTimeScale(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.voice(), 0u);
    EXPECT_EQ(silentBackend().voiceCount(), 0u) << "the voice was released";
}

TEST_F(AudioTest, LoopingWrapsAndStopEndsIt) {
    auto& s = source(&oneSecond, true);
    s.Play();
    frames(150);  // 2.5 s
    EXPECT_TRUE(s.isPlaying());
    // 2.5 s into a clip of 1 s is two full rounds and a half.
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_EQ(silentBackend().voiceCount(), 0u);
    s.Play();
    s.Play();  // playing again restarts on one voice
    EXPECT_EQ(silentBackend().voiceCount(), 1u);
}

TEST_F(AudioTest, PitchPauseAndNoClip) {
    auto& fast = source(&oneSecond);
    fast.pitch = 2;
    fast.Play();
    // 31 frames at double pitch cover 1.033 s of the clip.
    frames(31);
    EXPECT_FALSE(fast.isPlaying()) << "twice as fast: over in half the time";

    auto& s = source(&oneSecond);
    s.Play();
    frames(30);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    frames(60);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f) << "held while paused";
    // A paused source keeps its voice, which the backend only holds still.
    EXPECT_FALSE(silentBackend().playing(s.voice()));
    s.UnPause();
    // The first 30 frames and these 31 pass the clip's 1 s; the 60 spent in the pause do not
    // count.
    frames(31);
    EXPECT_FALSE(s.isPlaying());

    auto& empty = source(nullptr);
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
}

TEST_F(AudioTest, BackendGetsVolumeWithMuteAndListenerVolume) {
    auto& s = source(&oneSecond, true);
    s.volume = 0.5f;
    s.Play();
    EXPECT_FLOAT_EQ(voiceOf(s).volume, 0.5f);
    s.volume = 0.25f;  // scene code sets the field; the backend follows within the frame
    frames(1);
    EXPECT_FLOAT_EQ(voiceOf(s).volume, 0.25f);
    AudioListener::setVolume(0.5f);
    frames(1);
    // The source's volume times the listener's: 0.25 x 0.5 = 0.125.
    EXPECT_FLOAT_EQ(voiceOf(s).volume, 0.125f);
    s.mute = true;
    frames(1);
    EXPECT_EQ(voiceOf(s).volume, 0.f);
    EXPECT_TRUE(s.isPlaying()) << "a muted source still plays";
    s.volume = 3;
    s.mute = false;
    AudioListener::setVolume(2);  // clamped
    frames(1);
    EXPECT_EQ(AudioListener::volume(), 1.f);
    // The source's 3 is limited as well, so the voice gets 1.
    EXPECT_EQ(voiceOf(s).volume, 1.f);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    auto& music = source(&oneSecond);
    auto& click = source(&oneSecond);
    click.ignoreListenerPause = true;
    music.Play();
    click.Play();
    // Set before any frame has run, so the time of the music must stay at exactly 0. Unlike Pause
    // on the source, it leaves isPlaying true. The 90 frames are 1.5 s, enough for the click to
    // end.
    AudioListener::setPause(true);
    frames(90);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.f);
    EXPECT_FALSE(silentBackend().playing(music.voice()));
    EXPECT_FALSE(click.isPlaying()) << "the menu click went on and ended";
    AudioListener::setPause(false);
    frames(1);
    EXPECT_TRUE(silentBackend().playing(music.voice()));
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakePlaysWhenEnabled) {
    auto& go = engine.createObject("ambience");
    // Inactive before the component is added, so that playOnAwake is set by the time the object is
    // first enabled. Both switches of SetActive act at once, without a frame in between.
    go.SetActive(false);
    auto& s = go.AddComponent<AudioSource>();
    s.clip = &oneSecond;
    s.playOnAwake = true;
    s.Play();
    EXPECT_FALSE(s.isPlaying()) << "an inactive object does not play";
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    frames(30);
    go.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(silentBackend().voiceCount(), 0u);
    engine.destroy(go);
    frames(1);
}

TEST_F(AudioTest, OneShotsPlayOverTheSourceAndEndOnTheirOwn) {
    AudioClip shot{"shot", 0.25f};
    auto& s = source(&oneSecond, true);
    s.Play();
    s.PlayOneShot(&shot, 0.5f);
    s.PlayOneShot(&shot);
    EXPECT_EQ(s.oneShotsPlaying(), 2u);
    // The looping voice and one for each of the two shots.
    EXPECT_EQ(silentBackend().voiceCount(), 3u);
    // 16 frames are 0.267 s, just over the shot's 0.25 s.
    frames(16);
    EXPECT_EQ(s.oneShotsPlaying(), 0u);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(silentBackend().voiceCount(), 1u);
    s.PlayOneShot(&shot);
    s.Stop();
    EXPECT_EQ(silentBackend().voiceCount(), 0u) << "stop takes the one-shots too";
}

TEST_F(AudioTest, DestroyedSourcesReleaseTheirVoices) {
    {
        Engine other;
        other.makeCurrent();
        auto& s = other.createObject("x").AddComponent<AudioSource>();
        s.clip = &oneSecond;
        s.loop = true;
        s.Play();
        EXPECT_EQ(silentBackend().voiceCount(), 1u);
    }
    EXPECT_EQ(silentBackend().voiceCount(), 0u) << "even when the engine goes without a frame";
    // The other engine was the current one and is gone now, so the fixture's takes its place again
    // before TearDown.
    engine.makeCurrent();
}

TEST(SilentBackend, MixAdvancesVoicesAndEndsThem) {
    SilentBackend b;
    AudioClip half{"half", 0.5f};
    VoiceId once = b.start(half, 1, 1, false);
    VoiceId looped = b.start(half, 1, 1, true);
    VoiceId slow = b.start(half, 1, 0.5f, false);
    // Room for one second of two interleaved channels at 48000 Hz, filled with ones so that the
    // zeros written by mix can be told from samples it left alone.
    std::vector<float> out(2 * 48000, 1.f);
    b.mix(out.data(), 12000);  // 0.25 s
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 2 * 12000, [](float v) { return v == 0.f; }))
        << "silence";
    EXPECT_EQ(out[2 * 12000], 1.f) << "and no more than asked";
    EXPECT_EQ(b.voiceCount(), 3u);
    // Now 0.5 s have been mixed: the first voice is at its end, the looped one is back at its
    // start, and the one at half pitch has covered only 0.25 s of its clip.
    b.mix(out.data(), 12000);  // 0.5 s
    EXPECT_FALSE(b.playing(once));
    EXPECT_TRUE(b.playing(looped));
    EXPECT_TRUE(b.playing(slow));
    b.setPaused(looped, true);
    // A further second carries the slow voice 0.5 s on, past its end, while the paused one stays
    // at the 0 it had wrapped to.
    b.mix(out.data(), 48000);
    SilentBackend::Voice v;
    ASSERT_TRUE(b.find(looped, v));
    EXPECT_EQ(v.position, 0.0) << "paused voices hold";
    EXPECT_FALSE(b.playing(slow));
}

}  // namespace
