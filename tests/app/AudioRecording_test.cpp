// The sound the game makes, checked on a recording: a menu and a mission played in a hidden window
// with --record-audio, then the recording searched for the synthesised clips at the moments the
// trace gives (the click of a menu button, the rifle's shot, the impact of a kill), the music under
// the menu, and no sample at full scale. Each clip is also looked for where it was not played, so
// the check tells a sound from the music around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "media/sound/Sounds.h"
#include "platform/audio/WavFile.h"
#include "support/TempDir.h"
#include "support/XServer.h"

namespace {

using eng::audio::WavData;

std::vector<float> mono(const std::vector<float>& interleaved, int channels) {
    std::vector<float> out(interleaved.size() / static_cast<size_t>(channels));
    for (size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += interleaved[i * static_cast<size_t>(channels) + c];
        out[i] = sum / static_cast<float>(channels);
    }
    return out;
}

// Above about 1.5 kHz: what tells a crack or a click from the music's kick and bass, which
// would otherwise dominate any comparison.
std::vector<float> highPassed(std::vector<float> x) {
    constexpr float a = 0.83f;  // one pole at 48 kHz
    float prevIn = 0, prevOut = 0;
    for (float& v : x) {
        const float out = a * (prevOut + v - prevIn);
        prevIn = v;
        prevOut = out;
        v = out;
    }
    return x;
}

// The best normalised correlation of `len` samples of `clip` (from `clipFrom`) with the recording
// at any start within [from, to) seconds: 1 where the recording holds the clip alone, near 0 where
// it holds something else.
double bestMatch(const std::vector<float>& rec, int rate, const std::vector<float>& clip, size_t clipFrom,
                 size_t len, double from, double to) {
    double clipEnergy = 0;
    for (size_t k = 0; k < len; ++k) clipEnergy += double(clip[clipFrom + k]) * clip[clipFrom + k];
    const auto first = static_cast<size_t>(std::max(0.0, from * rate));
    const auto last = std::min(static_cast<size_t>(to * rate), rec.size() - len);
    double best = 0;
    for (size_t at = first; at < last; ++at) {
        double dot = 0, energy = 0;
        for (size_t k = 0; k < len; ++k) {
            dot += double(rec[at + k]) * clip[clipFrom + k];
            energy += double(rec[at + k]) * rec[at + k];
        }
        if (energy > 0) best = std::max(best, dot / std::sqrt(energy * clipEnergy));
    }
    return best;
}

double rms(const std::vector<float>& rec, int rate, double from, double to) {
    const auto a = static_cast<size_t>(from * rate), b = std::min(static_cast<size_t>(to * rate), rec.size());
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(rec[i]) * rec[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// The start of a clip's sound: its first sample above a tenth of its peak.
size_t onset(const std::vector<float>& clip) {
    float peak = 0;
    for (float v : clip) peak = std::max(peak, std::fabs(v));
    size_t i = 0;
    while (i < clip.size() && std::fabs(clip[i]) < peak * 0.1f) ++i;
    return i;
}

class AudioRecording : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!testsupport::XServer::get().available()) return;
        dir_ = testsupport::makeTempDir("sniper-audio");
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(SNIPER_BINARY_DIR) +
                                "/app/sniper --data-dir " + dir_.string() + " --screenshot " +
                                (dir_ / "end.png").string() + " --after 0.2 --scenario " +
                                std::string(SNIPER_SOURCE_DIR) + "/tests/scenarios/record_audio.json" +
                                " --record-audio " + (dir_ / "run.wav").string() + " > " +
                                (dir_ / "trace.jsonl").string() + " 2> " + (dir_ / "err.txt").string();
        status_ = std::system(cmd.c_str());
        if (auto w = eng::audio::readWav(dir_ / "run.wav")) wav_ = std::move(*w);
        rec_ = mono(wav_.samples, std::max(wav_.channels, 1));
        recHigh_ = highPassed(rec_);
        std::ifstream trace(dir_ / "trace.jsonl");
        for (std::string line; std::getline(trace, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("get")) marks_.push_back(j["t"].get<double>());
        }
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    void SetUp() override {
        if (!testsupport::XServer::get().available()) GTEST_SKIP() << testsupport::XServer::get().why();
        ASSERT_EQ(status_, 0) << "see " << (dir_ / "err.txt");
        ASSERT_EQ(wav_.rate, game::sounds::kRate);
        ASSERT_EQ(marks_.size(), 3u) << "the scenario marks the click, the shot and the kill";
    }

    static std::vector<float> clip(std::string_view name) {
        auto s = game::sounds::synthesize(name);
        return mono(s.data, s.channels);
    }
    // How well the opening of a clip (its first `seconds` from its onset) matches the recording
    // around `at`.
    static double heard(std::string_view name, double at, double seconds = 0.03) {
        const auto c = highPassed(clip(name));
        const size_t from = onset(c);
        const auto len = std::min(static_cast<size_t>(seconds * wav_.rate), c.size() - from);
        return bestMatch(recHigh_, wav_.rate, c, from, len, at - 0.03, at + 0.12);
    }

    static inline std::filesystem::path dir_;
    static inline int status_ = -1;
    static inline WavData wav_;
    static inline std::vector<float> rec_, recHigh_;
    static inline std::vector<double> marks_;  // the trace times of the scenario's three marks
};

// A clip is there when its opening matches the recording this well (about 0.77 to 0.99 in this
// run); elsewhere the same opening matches far less (0.02 to 0.34).
constexpr double kPresent = 0.6;
constexpr double kAbsent = 0.45;

TEST_F(AudioRecording, TheClickTheShotAndTheImpactSoundWhenTheyHappen) {
    struct Case {
        const char* clip;
        double at;         // when it is played
        double elsewhere;  // a moment when it is not
    } cases[] = {
        {"ui_click", marks_[0], marks_[0] - 0.6},
        {"rifle_shot", marks_[1], marks_[1] - 0.7},
        {"impact_flesh", marks_[2], marks_[2] - 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        EXPECT_GT(heard(c.clip, c.at), kPresent) << "at " << c.at << " s";
        EXPECT_LT(heard(c.clip, c.elsewhere), kAbsent) << "at " << c.elsewhere << " s";
    }
}

TEST_F(AudioRecording, TheMenuMusicPlaysUnderTheMenu) {
    EXPECT_GT(rms(rec_, wav_.rate, 0.3, marks_[0] - 0.1), 0.01) << "the menu is not silent";
    // The loop starts as the menu loads, at the run's start: its bars are where the clock says.
    const auto music = clip("menu_music");
    const double at = 0.6;
    const auto from = static_cast<size_t>(at * wav_.rate);
    EXPECT_GT(bestMatch(rec_, wav_.rate, music, from, 2400, at - 0.05, at + 0.05), kPresent);
}

TEST_F(AudioRecording, TheRecordingLastsTheRunAndNothingClips) {
    const double seconds = double(wav_.frames()) / wav_.rate;
    EXPECT_GT(seconds, marks_[2] + 1.5);
    EXPECT_LT(seconds, marks_[2] + 2.0);
    float peak = 0;
    size_t full = 0;
    for (float v : wav_.samples) {
        peak = std::max(peak, std::fabs(v));
        full += std::fabs(v) >= 32766.f / 32767.f;
    }
    EXPECT_EQ(full, 0u) << "samples at full scale";
    EXPECT_GT(peak, 0.05f) << "the loudest moment is audible";
}

}  // namespace
