// The mixer's cost: 32 voices into one 10 ms block at 48 kHz, against a plain copy of a block of
// the same size (the least any output path does). Counters: the ratio to that copy, and the share
// of the block's 10 ms the mix takes on the device thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Samples.h"

namespace {

using namespace eng::audio;

constexpr int kRate = 48000;
constexpr size_t kBlock = kRate / 100;  // 10 ms

// Nanoseconds a plain copy of one stereo block takes, measured once.
double copyNanos() {
    static const double ns = [] {
        std::vector<float> src(2 * kBlock), dst(2 * kBlock);
        for (size_t i = 0; i < src.size(); ++i) src[i] = std::sin(0.01f * static_cast<float>(i));
        const int reps = 200000;
        const auto t0 = std::chrono::steady_clock::now();
        for (int r = 0; r < reps; ++r) {
            for (size_t i = 0; i < src.size(); ++i) dst[i] = src[i];
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }
        const auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::nano>(t1 - t0).count() / reps;
    }();
    return ns;
}

void BM_CopyBlock(benchmark::State& st) {
    std::vector<float> src(2 * kBlock, 0.25f), dst(2 * kBlock);
    for (auto _ : st) {
        for (size_t i = 0; i < src.size(); ++i) dst[i] = src[i];
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBlock);

// Arg 0: every voice at its native rate; 1: every voice resampled (pitch and rate differ).
void BM_Mix32Voices(benchmark::State& st) {
    const bool pitched = st.range(0) != 0;
    std::vector<float> mono(kRate), stereo(2 * kRate);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.2f * std::sin(0.05f * static_cast<float>(i));
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = 0.2f * std::sin(0.03f * static_cast<float>(i));
    registerSamples("bench_mono", Samples{kRate, 1, mono});
    registerSamples("bench_stereo", Samples{kRate, 2, stereo});
    registerSamples("bench_low", Samples{kRate / 2, 1, mono});
    Mixer mixer(kRate);
    const AudioClip m{"bench_mono", 1.f}, s{"bench_stereo", 1.f}, low{"bench_low", 2.f};
    for (int v = 0; v < 32; ++v) {
        const AudioClip& c = pitched ? (v % 2 ? low : m) : (v % 2 ? s : m);
        const float pitch = pitched ? 0.8f + 0.013f * static_cast<float>(v) : 1.f;
        mixer.start(c, 0.3f, pitch, true, 0.01f * static_cast<float>(v));
    }
    std::vector<float> out(2 * kBlock);
    long blocks = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : st) {
        mixer.mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        ++blocks;
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(blocks);
    st.counters["x_copy"] = ns / copyNanos();
    st.counters["share_of_10ms"] = ns / 1e7;
    st.counters["voices"] = static_cast<double>(mixer.voiceCount());
}
BENCHMARK(BM_Mix32Voices)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
