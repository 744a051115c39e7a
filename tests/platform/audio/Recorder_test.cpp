// Recording the mix to a WAV file on the frame clock: the file reads back as written, the frames
// add up to the time that passed however the frames are cut, a sound lands at the sample of the
// moment it started, and the previous backend comes back afterwards.
#include "platform/audio/Recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/audio/Backend.h"
#include "platform/audio/Samples.h"
#include "platform/core/Engine.h"
#include "support/TempDir.h"

using namespace eng::audio;

namespace {

// Gives a test its own directory and takes back the state that would outlive it: the sample
// registry, the current backend and the files on disk.
class RecorderTest : public ::testing::Test {
  protected:
    void TearDown() override {
        clearSamples();
        // A test that fails halfway could leave its recorder's mixer as the backend, and a later
        // test compares the backend with the silent one.
        setBackend(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir = testsupport::makeTempDir("sniper-rec");
};

TEST_F(RecorderTest, AWavFileReadsBackAsWritten) {
    std::vector<float> frames;
    for (int i = 0; i < 1000; ++i) {
        frames.push_back(std::sin(static_cast<float>(i) * 0.05f) * 0.9f);
        frames.push_back(i % 2 ? 1.5f : -1.5f);  // beyond full scale: clamped
    }
    WavWriter w;
    ASSERT_TRUE(w.open(dir / "a.wav", 22050, 2));
    w.write(frames.data(), 400);
    // The pointer moves in floats and the count is in frames: 400 stereo frames are 800 floats.
    // The two writes must join up to 1000 frames.
    w.write(frames.data() + 800, 600);
    ASSERT_TRUE(w.close());
    auto back = readWav(dir / "a.wav");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rate, 22050);
    EXPECT_EQ(back->channels, 2);
    ASSERT_EQ(back->frames(), 1000u);
    // The right channel comes back as 1 or -1 instead of 1.5 or -1.5. The tolerance of 1/32000 is
    // about one step of a 16-bit sample.
    for (size_t i = 0; i < frames.size(); ++i)
        ASSERT_NEAR(back->samples[i], std::clamp(frames[i], -1.f, 1.f), 1.f / 32000.f) << i;
}

TEST_F(RecorderTest, FilesThatCannotBeMadeOrReadAreRefused) {
    WavWriter w;
    // The directory "missing" is not created, so the file cannot be opened.
    EXPECT_FALSE(w.open(dir / "missing" / "a.wav", 48000, 2));
    EXPECT_FALSE(w.error().empty());
    Recorder r;
    EXPECT_FALSE(r.start(dir / "missing" / "b.wav"));
    EXPECT_EQ(&backend(), &silentBackend()) << "a failed start leaves the backend alone";
    EXPECT_FALSE(readWav(dir / "nothing.wav"));
    // This file exists and can be opened, so the refusal has to come from its contents, unlike the
    // missing one above.
    std::FILE* f = std::fopen((dir / "text.wav").c_str(), "wb");
    std::fputs("not a wave file at all", f);
    std::fclose(f);
    EXPECT_FALSE(readWav(dir / "text.wav"));
}

TEST_F(RecorderTest, FramesAddUpToTheTimeThatPassed) {
    struct Case {
        const char* what;
        double frameSeconds;
        int frames;
        size_t expect;
    } cases[] = {
        {"60 frames a second for a second", 1.0 / 60.0, 60, 48000},
        {"144 frames a second: fractions of a sample carry over", 1.0 / 144.0, 144, 48000},
        {"one long frame larger than a block", 0.5, 1, 24000},
    };
    // At 144 frames a second a frame is 333.33 samples. Dropping the fraction would give 333 × 144
    // = 47952, far outside the tolerance of one sample.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        ASSERT_TRUE(r.start(dir / "t.wav"));
        for (int i = 0; i < c.frames; ++i) r.advance(c.frameSeconds);
        // The file is read back after the stop, once the recorder has finished it.
        ASSERT_TRUE(r.stop());
        auto back = readWav(dir / "t.wav");
        ASSERT_TRUE(back);
        EXPECT_NEAR(static_cast<double>(back->frames()), static_cast<double>(c.expect), 1.0);
    }
}

TEST_F(RecorderTest, ASoundIsHeardAtTheFrameItStartedOnTheEngineClock) {
    // 480 samples at 48000 a second last 0.01 s, the length given to the clip.
    ASSERT_TRUE(registerSamples("tick", Samples{48000, 1, std::vector<float>(480, 0.5f)}));
    const AudioClip tick{"tick", 0.01f};
    Backend* before = &backend();
    eng::Engine e;
    e.makeCurrent();
    // Declared after the engine it attaches to, so it is destroyed before it.
    Recorder r;
    ASSERT_TRUE(r.start(dir / "e.wav"));
    EXPECT_EQ(&backend(), r.mixer());
    // From here the engine's steps drive the recording; the test does not call advance itself.
    r.attach(e);
    // 15 steps of 800 samples put the start of the tick at sample 12000.
    for (int i = 0; i < 15; ++i) e.step(1.f / 60.f);  // a quarter of a second
    backend().start(tick, 1.f, 1.f, false);
    for (int i = 0; i < 15; ++i) e.step(1.f / 60.f);
    EXPECT_NEAR(r.peak(), 0.5f, 0.01f);
    EXPECT_EQ(r.clippedSamples(), 0u);
    ASSERT_TRUE(r.stop());
    EXPECT_EQ(&backend(), before) << "the backend before the recording comes back";
    e.step(1.f / 60.f);  // no longer recorded

    auto back = readWav(dir / "e.wav");
    ASSERT_TRUE(back);
    // 30 recorded steps of 800 samples. The step made after the stop would have brought it to
    // 24800.
    EXPECT_EQ(back->frames(), 24000u);
    // Looks at the left channel for the first sample clearly above silence; the tick's level is
    // 0.5. If nothing was heard, the search ends at 24000 and the check below fails.
    size_t first = 0;
    while (first < back->frames() && std::fabs(back->samples[first * 2]) < 0.1f) ++first;
    EXPECT_NEAR(static_cast<double>(first), 12000.0, 64.0) << "the tick starts a quarter second in";
}

}  // namespace
