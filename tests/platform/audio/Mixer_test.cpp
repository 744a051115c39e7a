/*
 * Plays short generated clips through a stereo mixer and compares the interleaved output with
 * values worked out by hand. The fixture registers sample data in a registry shared by the whole
 * program, hands back the clip that names it, and then pulls blocks from the mixer, which stands
 * in for an audio device. Consecutive pulls continue the same voices, so a test controls position
 * by how many frames it has asked for. The last test replaces those pulls with a second thread
 * that mixes while voices are started, changed and stopped.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Samples.h"

using namespace eng::audio;

namespace {

// Clips default to the mixer's own rate, so at pitch 1 one output frame uses up exactly one clip
// frame and the frame counts below need no conversion.
constexpr int kRate = 48000;

class MixerTest : public ::testing::Test {
  protected:
    // The registry outlives the fixture while next_ starts again at 0 for the next test, so
    // without this the name test_0 would still carry data from the test before.
    void TearDown() override { clearSamples(); }

    // Registers samples under a fresh name and returns the clip that names them.
    AudioClip clip(std::vector<float> data, int channels = 1, int rate = kRate) {
        AudioClip c{"test_" + std::to_string(next_++), 0};
        Samples s{rate, channels, std::move(data)};
        // Has to be read before the next line moves the samples away.
        c.length = static_cast<float>(s.seconds());
        EXPECT_TRUE(registerSamples(c.name, std::move(s)));
        clips_.push_back(c);
        return c;
    }
    AudioClip constant(float value, size_t frames, int channels = 1) {
        // Channels are interleaved, so 100 stereo frames take 200 values.
        return clip(std::vector<float>(frames * static_cast<size_t>(channels), value), channels);
    }
    // A mono ramp 0, 1/n, 2/n, ...: each output sample tells which frame was read.
    AudioClip ramp(size_t frames) {
        std::vector<float> d(frames);
        for (size_t i = 0; i < frames; ++i) d[i] = static_cast<float>(i) / static_cast<float>(frames);
        return clip(std::move(d));
    }
    // Output is stereo whatever the clip has: frame f sits at out[2 * f] on the left and out[2 * f
    // + 1] on the right. Voices keep their position between calls.
    std::vector<float> run(size_t frames) {
        std::vector<float> out(frames * 2);
        mixer.mix(out.data(), frames);
        return out;
    }

    Mixer mixer{kRate};
    std::vector<AudioClip> clips_;
    int next_ = 0;
};

TEST_F(MixerTest, VoicesPlayAtTheirVolumeOnBothChannels) {
    struct Case {
        const char* what;
        std::vector<float> frame;  // one frame of the clip
        int channels;
        float volume;
        float left, right;
    };
    // A mono clip goes to both sides at full level, without being halved. Volume multiplies the
    // sample: 0.4 at a quarter gives 0.1, and -0.2 gives -0.05.
    const Case cases[] = {
        {"mono full", {0.5f}, 1, 1.f, 0.5f, 0.5f},
        {"mono half", {0.5f}, 1, 0.5f, 0.25f, 0.25f},
        {"mono silent", {0.5f}, 1, 0.f, 0.f, 0.f},
        {"stereo keeps its sides", {0.4f, -0.2f}, 2, 1.f, 0.4f, -0.2f},
        {"stereo quarter", {0.4f, -0.2f}, 2, 0.25f, 0.1f, -0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> data;
        // 100 frames against the 50 that are mixed, so the voice cannot run out while it is being
        // checked.
        for (int i = 0; i < 100; ++i) data.insert(data.end(), c.frame.begin(), c.frame.end());
        const AudioClip a = clip(data, c.channels);
        const VoiceId v = mixer.start(a, c.volume, 1.f, false);
        ASSERT_NE(v, 0u);
        const auto out = run(50);
        for (size_t f = 0; f < 50; ++f) {
            ASSERT_FLOAT_EQ(out[2 * f], c.left) << f;
            ASSERT_FLOAT_EQ(out[2 * f + 1], c.right) << f;
        }
        // The voice still has 50 frames left; they would add to the next case's output.
        mixer.stop(v);
    }
}

TEST_F(MixerTest, AVolumeChangeGlidesWithoutAStep) {
    const VoiceId v = mixer.start(constant(0.5f, 4800), 1.f, 1.f, true);
    // Lets the voice play at full volume first, so that the change is made to a sounding voice.
    run(10);
    mixer.setVolume(v, 0.2f);
    const auto out = run(256);
    // Going from 1 to 0.2 on a sample of 0.5 moves the output by 0.4 in all, from 0.5 to 0.1.
    // Spread evenly over kRampFrames this is the largest step allowed, plus a little for rounding.
    const float maxStep = 0.5f * 0.8f / Mixer::kRampFrames + 1e-6f;
    float prev = 0.5f;
    for (size_t f = 0; f < 256; ++f) {
        EXPECT_LE(std::fabs(out[2 * f] - prev), maxStep) << f;
        prev = out[2 * f];
    }
    EXPECT_FLOAT_EQ(out[2 * (Mixer::kRampFrames + 1)], 0.1f) << "arrived after the glide";
    EXPECT_FLOAT_EQ(out.back(), 0.1f);
}

TEST_F(MixerTest, APausedVoiceIsSilentAndResumesWhereItStopped) {
    const size_t n = 1000;
    const VoiceId v = mixer.start(ramp(n), 1.f, 1.f, false);
    run(100);
    mixer.setPaused(v, true);
    // A paused voice does not count as playing, yet it still holds its slot, as the voice count
    // below shows.
    EXPECT_FALSE(mixer.playing(v));
    for (float x : run(300)) ASSERT_EQ(x, 0.f);
    EXPECT_EQ(mixer.voiceCount(), 1u) << "a paused voice is kept";
    mixer.setPaused(v, false);
    const auto out = run(10);
    EXPECT_FLOAT_EQ(out[0], 100.f / n) << "frame 100 follows frame 99";
}

TEST_F(MixerTest, ALoopWrapsWithoutASeam) {
    // Exactly 4 periods of a sine in 400 frames: looped, it must read as one endless sine, at the
    // native rate and through the resampler.
    const size_t n = 400;
    std::vector<float> d(n);
    // One period is 100 frames, so frame 400 has the same phase as frame 0 and the clip's end
    // joins its start.
    const double w = 2 * std::numbers::pi * 4 / n;
    for (size_t i = 0; i < n; ++i) d[i] = static_cast<float>(0.5 * std::sin(w * static_cast<double>(i)));
    const AudioClip a = clip(d);
    for (float pitch : {1.f, 1.5f, 0.75f}) {
        SCOPED_TRACE(pitch);
        const VoiceId v = mixer.start(a, 1.f, pitch, true);
        // Odd block sizes so the seam falls inside blocks.
        size_t frame = 0;
        for (size_t block : {333u, 517u, 129u, 701u}) {
            // At pitch 1 the blocks cover output frames 0 to 1679, and the second one, 333 to 849,
            // holds the seams at 400 and 800.
            const auto out = run(block);
            for (size_t f = 0; f < block; ++f, ++frame) {
                // The frame number runs on across blocks, so a position lost at a seam or between
                // two calls shows up as a phase error. At pitch 1.5, output frame 200 has to match
                // clip frame 300.
                const double expected = 0.5 * std::sin(w * pitch * static_cast<double>(frame));
                // Linear interpolation of a 25-frame period stays within a few thousandths.
                ASSERT_NEAR(out[2 * f], expected, pitch == 1.f ? 1e-5 : 1e-3) << frame;
            }
        }
        EXPECT_EQ(mixer.voiceCount(), 1u) << "a loop never ends";
        mixer.stop(v);
    }
}

TEST_F(MixerTest, AFinishedVoiceFreesItsSlotAndLeavesSilence) {
    const VoiceId v = mixer.start(constant(0.5f, 300), 1.f, 1.f, false);
    // One frame short of the end: the voice must still be counted here and give its slot back in
    // the next block.
    run(299);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    const auto out = run(10);
    EXPECT_FLOAT_EQ(out[0], 0.5f) << "its last frame";
    // Starts at 2 because indices 0 and 1 are the left and right of the last sounding frame.
    for (size_t k = 2; k < out.size(); ++k) ASSERT_EQ(out[k], 0.f) << k;
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_FALSE(mixer.playing(v));
    mixer.stop(v);  // stopping a voice that ended is harmless
    mixer.setVolume(v, 1.f);
}

TEST_F(MixerTest, PitchAndSampleRateChangeHowLongAVoiceLasts) {
    struct Case {
        float pitch;
        int clipRate;
        size_t framesToEnd;  // output frames of a 480-frame clip
    };
    // The length is 480 × kRate / clipRate / pitch. A clip at half the rate lasts 960 frames, and
    // pitch 2 brings it back to 480.
    const Case cases[] = {
        {1.f, kRate, 480},     {2.f, kRate, 240},     {0.5f, kRate, 960},
        {1.f, kRate / 2, 960}, {2.f, kRate / 2, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + " at " + std::to_string(c.clipRate));
        AudioClip a = clip(std::vector<float>(480, 0.25f), 1, c.clipRate);
        mixer.start(a, 1.f, c.pitch, false);
        // Stopping one frame early and then mixing a single one pins the end to the exact frame.
        run(c.framesToEnd - 1);
        EXPECT_EQ(mixer.voiceCount(), 1u);
        run(1);
        EXPECT_EQ(mixer.voiceCount(), 0u);
    }
}

TEST_F(MixerTest, APitchChangeWhilePlayingTakesEffect) {
    const VoiceId v = mixer.start(ramp(1000), 1.f, 1.f, false);
    run(100);
    // Of the 1000 frames 900 remain, and 300 output frames at pitch 3 use them up. At the old
    // pitch 600 would be left and the voice would still be counted.
    mixer.setPitch(v, 3.f);
    run(300);  // frames 100 to 1000
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(MixerTest, TheSumBendsBelowFullScaleInsteadOfWrapping) {
    for (float sign : {1.f, -1.f}) {
        const AudioClip a = constant(0.5f * sign, 100);
        for (int i = 0; i < 8; ++i) mixer.start(a, 1.f, 1.f, false);  // 4.0 before the clipper
        const auto out = run(50);
        for (float x : out) {
            ASSERT_LE(std::fabs(x), 1.f);
            ASSERT_GT(std::fabs(x), 0.99f);
            ASSERT_EQ(std::signbit(x), sign < 0);
        }
        // Plays out the 50 frames the eight voices have left; otherwise the positive round would
        // cancel against the negative one.
        run(100);
    }
}

TEST_F(MixerTest, TheClipperIsLinearBelowTheKneeAndSmoothAboveIt) {
    struct Case {
        float in, lo, hi;
    };
    // Equal bounds ask for the input back unchanged, as up to 0.8 in size. At 0.9 the curve may
    // already bend down, and even 50 must not pass 1.
    const Case cases[] = {
        {0.f, 0.f, 0.f},     {0.3f, 0.3f, 0.3f},       {-0.8f, -0.8f, -0.8f},
        {0.9f, 0.88f, 0.9f}, {-1.2f, -0.995f, -0.99f}, {50.f, 0.999f, 1.f},
    };
    for (const auto& c : cases) {
        const float y = Mixer::softClip(c.in);
        EXPECT_GE(y, c.lo) << c.in;
        EXPECT_LE(y, c.hi) << c.in;
    }
    // Rising everywhere and without a corner at the knee.
    float prev = Mixer::softClip(0.f);
    for (float x = 0.001f; x < 4.f; x += 0.001f) {
        const float y = Mixer::softClip(x);
        ASSERT_GE(y, prev) << x;
        // The input rises by 0.001 a step, so the output may grow at a slope of about 1.1 at most;
        // a jump at the knee would break this.
        ASSERT_LE(y - prev, 0.0011f) << x;
        prev = y;
    }
}

TEST_F(MixerTest, TheMasterGainScalesTheSum) {
    mixer.setMasterGain(0.5f);
    mixer.start(constant(0.5f, 100), 1.f, 1.f, false);
    EXPECT_FLOAT_EQ(run(1)[0], 0.25f);
}

TEST_F(MixerTest, VoicesThatCannotPlayAreRefused) {
    EXPECT_EQ(mixer.start(AudioClip{"no such sound", 1.f}, 1.f, 1.f, false), 0u);
    EXPECT_FALSE(registerSamples("empty", Samples{kRate, 1, {}}));
    // Ten samples would make two whole frames of five channels, so it is the channel count that is
    // refused and not a leftover sample.
    EXPECT_FALSE(registerSamples("five channels", Samples{kRate, 5, std::vector<float>(10)}));
    EXPECT_FALSE(registerSamples("half a frame", Samples{kRate, 2, std::vector<float>(3)}));
    // Room for two voices. They loop, so neither can end and free its slot before the third start.
    Mixer small(kRate, 2);
    const AudioClip a = constant(0.1f, 100);
    EXPECT_NE(small.start(a, 1.f, 1.f, true), 0u);
    EXPECT_NE(small.start(a, 1.f, 1.f, true), 0u);
    EXPECT_EQ(small.start(a, 1.f, 1.f, true), 0u) << "every voice busy";
}

TEST_F(MixerTest, AVoiceKeepsItsSamplesWhenTheNameIsRegisteredAgain) {
    const AudioClip a = constant(0.5f, 1000);
    mixer.start(a, 1.f, 1.f, false);
    // The new data is shorter and has the opposite sign: a voice that looked its samples up by
    // name again would turn negative or fall silent.
    registerSamples(a.name, Samples{kRate, 1, std::vector<float>(10, -0.5f)});
    const auto out = run(500);
    // Index 998 is the left side of frame 499, the last one of the block.
    EXPECT_FLOAT_EQ(out[998], 0.5f) << "still the first data";
    EXPECT_FLOAT_EQ(run(1)[0], 0.5f);
}

TEST_F(MixerTest, TheDeviceThreadMixesWhileTheGameChangesVoices) {
    const AudioClip a = constant(0.1f, 2000);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!done.load()) mixer.mix(out.data(), 256);
    });
    std::vector<VoiceId> live;
    for (int i = 0; i < 2000; ++i) {
        // An id of 0 means no voice was free, and such a start is skipped. One start in three
        // loops and so holds its slot until it is stopped.
        if (VoiceId v = mixer.start(a, 0.5f, 1.f + 0.001f * static_cast<float>(i % 7), i % 3 == 0))
            live.push_back(v);
        // Keeps at most 20 ids after each round. Voices that do not loop may have ended by now, so
        // these calls also reach ids whose voice is gone.
        if (live.size() > 20) {
            mixer.setVolume(live.front(), 0.2f);
            mixer.setPaused(live[1], i % 2 == 0);
            mixer.setPitch(live[2], 1.5f);
            mixer.stop(live.front());
            live.erase(live.begin());
        }
        (void)mixer.voiceCount();
    }
    // Must be set before the join, since the device thread leaves its loop on nothing else.
    done = true;
    device.join();
    // The ids dropped earlier were stopped as they were dropped, so stopping the rest must bring
    // the count to zero, paused and looping voices included.
    for (VoiceId v : live) mixer.stop(v);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

}  // namespace
