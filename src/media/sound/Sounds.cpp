/*
 * Computes the game's sound effects and its two music loops as sample buffers, built from sine
 * waves, seeded noise and filters. make() compares the requested name with the known clips, turns
 * the clip's length into a frame count and runs the matching recipe. Effects are mixed layer by
 * layer into a mono buffer and levelled by finish(), while music() fills a circular stereo buffer
 * with its own levelling. registerSounds() does this once for the clips in catalogue(), and
 * synthesize() computes a fresh buffer on each call. A new clip needs both a branch in make() and
 * an entry in catalogue().
 */
#include "media/sound/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <numbers>
#include <string>

namespace game::sounds {
namespace {

using eng::audio::AudioClip;
using eng::audio::Samples;
using Mono = std::vector<float>;

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kDt = 1.0 / kRate;

// Rounds instead of truncating, so a product that lands a hair below a whole number of frames does
// not lose one.
size_t framesOf(const AudioClip& c) {
    return static_cast<size_t>(std::lround(c.length * kRate));
}
double timeOf(size_t i) {
    return static_cast<double>(i) * kDt;
}

// Holds one cycle in 4096 steps plus a closing entry. The extra entry lets readers interpolate
// with t[i + 1] at the last step, i = 4095, without a wrap test. The table is built on the first
// call and shared by sine() and Osc.
const std::array<float, 4097>& sineTable() {
    static const auto table = [] {
        std::array<float, 4097> t{};
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<float>(std::sin(kTau * static_cast<double>(i) / 4096));
        return t;
    }();
    return table;
}

// A sine read from the table (phase in cycles): cheap, and the same on every machine.
float sine(double phase) {
    const auto& table = sineTable();
    // Whole cycles are dropped first, so a phase may keep growing. Phase 2.25 gives p = 1024, a
    // quarter of the cycle, where the table holds 1.
    const double p = (phase - std::floor(phase)) * 4096;
    const auto i = static_cast<size_t>(p);
    const float f = static_cast<float>(p - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

// White noise from a fixed seed (xorshift), -1 to 1.
struct Noise {
    uint32_t s;
    // Xorshift maps zero to zero for good, so a zero seed is replaced by 1.
    explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
    uint32_t bits() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Keeps the top 24 bits, which a float holds exactly: 0 gives -1 and 16777215 gives a value
    // just under 1. This and uniform() advance the same state, so adding or reordering draws
    // changes whatever follows in the sound.
    float operator()() { return static_cast<float>(bits() >> 8) * (2.f / 16777216.f) - 1.f; }
    float uniform() { return static_cast<float>(bits() >> 8) / 16777216.f; }  // 0 to 1
};

// Second-order filters (the usual cookbook forms).
struct Biquad {
    // The defaults pass the input through unchanged. z1 and z2 carry the filter's memory from
    // sample to sample, so one instance serves one signal, fed in order.
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    static Biquad make(char kind, double hz, double q) {
        // hz has to stay below kRate / 2, where sin(w), and with it alpha, reaches zero; q must be
        // positive.
        const double w = kTau * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        double n0, n1, n2;
        if (kind == 'l')
            n0 = (1 - c) / 2, n1 = 1 - c, n2 = (1 - c) / 2;
        else if (kind == 'h')
            n0 = (1 + c) / 2, n1 = -(1 + c), n2 = (1 + c) / 2;
        else
            n0 = alpha, n1 = 0, n2 = -alpha;  // band pass, 0 dB at the centre
        // Dividing the other coefficients by a0 here saves storing it and dividing at each sample.
        const double a0 = 1 + alpha;
        Biquad f;
        f.b0 = static_cast<float>(n0 / a0);
        f.b1 = static_cast<float>(n1 / a0);
        f.b2 = static_cast<float>(n2 / a0);
        f.a1 = static_cast<float>(-2 * c / a0);
        f.a2 = static_cast<float>((1 - alpha) / a0);
        return f;
    }
    float operator()(float x) {
        const float y = b0 * x + z1;
        // z1 takes the old z2, so it must be updated before z2 is overwritten below.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};
// A q of 0.707 gives the flattest pass band, with no bump at the cutoff.
Biquad lowpass(double hz, double q = 0.707) {
    return Biquad::make('l', hz, q);
}
Biquad highpass(double hz, double q = 0.707) {
    return Biquad::make('h', hz, q);
}
Biquad bandpass(double hz, double q) {
    return Biquad::make('b', hz, q);
}

// Attack ramp, then exponential decay with time constant `decay`.
float env(double t, double attack, double decay) {
    if (t < 0) return 0.f;
    // An attack of 0 never reaches this division, since negative times have already returned;
    // explosion() relies on that for its crackle.
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

// Scales to the given peak and fades the last few milliseconds, so a one-shot ends on silence.
void finish(Mono& m, float peak) {
    float top = 0;
    for (float x : m) top = std::max(top, std::fabs(x));
    // A silent buffer gets gain 0 rather than a division by zero.
    const float g = top > 0 ? peak / top : 0.f;
    // kRate / 200 frames are 5 ms; a shorter clip fades over its whole length.
    const size_t fade = std::min<size_t>(m.size(), kRate / 200);
    for (size_t i = 0; i < m.size(); ++i) {
        m[i] *= g;
        const size_t left = m.size() - i;
        // left counts down to 1 on the last sample, so the fade ends on exactly 0. With fade = 4
        // the factors are 0.75, 0.5, 0.25 and 0.
        if (left <= fade) m[i] *= static_cast<float>(left - 1) / static_cast<float>(fade);
    }
}

// Adds `src` into `dst` from frame `at`, scaled.
void addAt(Mono& dst, const Mono& src, size_t at, float gain) {
    // dst never grows: whatever would run past its end is dropped, and a start beyond the end adds
    // nothing.
    for (size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += src[i] * gain;
}

// A gunshot: a bright crack, a filtered body, a falling boom and a rolling tail, with two echoes.
Mono gunshot(size_t n, uint32_t seed, double crackHz, double boomFrom, double boomTo, double tail,
             float echo) {
    Mono m(n);
    Noise noise(seed), noise2(seed * 7 + 3);
    Biquad body = lowpass(crackHz), roll = lowpass(700), crack = highpass(2000);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const double hz = boomTo + (boomFrom - boomTo) * std::exp(-t / 0.05);
        // The pitch changes over time, so the phase is summed step by step; sine(hz * t) would
        // bend the pitch wrongly. For a boom from 120 to 45 Hz, hz is about 73 after 0.05 s.
        phase += hz * kDt;
        // The crack and the body filter the same noise sample, so they sound as one event, while
        // the tail draws from its own generator.
        const float w = noise();
        m[i] = 0.5f * crack(w) * env(t, 0.0005, 0.010) + 0.9f * body(w) * env(t, 0.001, 0.07) +
               0.8f * sine(phase) * env(t, 0.002, 0.2) + 0.5f * roll(noise2()) * env(t, 0.02, tail);
    }
    const Mono dry = m;
    Biquad dull = lowpass(1200);
    Mono wet(n);
    // The filtered copy is complete before anything is mixed back, so the second echo does not
    // contain the first.
    for (size_t i = 0; i < n; ++i) wet[i] = dull(dry[i]);
    // With echo = 0.3 the repeats come in at 0.3 and 0.135 of the dry level. In a clip too short
    // to reach 0.41 s the second one drops out.
    addAt(m, wet, static_cast<size_t>(0.19 * kRate), echo);
    addAt(m, wet, static_cast<size_t>(0.41 * kRate), echo * 0.45f);
    return m;
}

// A metallic click: a band of noise and a few inharmonic rings.
void addClick(Mono& m, double at, uint32_t seed, double hz, float gain, double ringHz) {
    Noise noise(seed);
    Biquad band = bandpass(hz, 3);
    const auto start = static_cast<size_t>(at * kRate);
    // Stops after 0.2 s. The slowest ring decays with a constant of 0.03 s, so by then it is near
    // a thousandth of its level.
    for (size_t i = start; i < m.size() && i < start + kRate / 5; ++i) {
        const double t = timeOf(i - start);
        float ring = 0;
        // Dividing the decay by k makes higher rings die sooner: 0.03 s for the first, 0.0125 s
        // for the one at 2.4 times the pitch.
        for (double k : {1.0, 1.67, 2.4}) ring += sine(ringHz * k * t) * env(t, 0.0003, 0.03 / k);
        m[i] += gain * (band(noise()) * 3.f * env(t, 0.0002, 0.006) + 0.25f * ring);
    }
}

Mono rifleReload(size_t n) {
    Mono m(n);
    // Bolt up, back, forward, down; a slide of metal between back and forward.
    addClick(m, 0.08, 11, 2600, 0.8f, 1870);
    // The click times are fixed in seconds and do not scale with n, so a shorter clip would lose
    // the later ones.
    addClick(m, 0.36, 12, 3300, 1.f, 2230);
    addClick(m, 0.86, 13, 2900, 1.f, 2010);
    addClick(m, 1.12, 14, 2200, 0.9f, 1650);
    Noise noise(15);
    Biquad band = bandpass(4200, 1.5);
    for (size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // Half a sine wave shapes the slide: it starts and ends at zero, which avoids a jump at
        // either edge, and peaks at 0.62 s.
        if (t > 0.42 && t < 0.82)
            m[i] += 0.12f * band(noise()) * static_cast<float>(std::sin((t - 0.42) / 0.4 * std::numbers::pi));
    }
    finish(m, 0.7f);
    return m;
}

// Struck partials (frequency, relative level, decay), with a noise tick at the strike.
Mono struck(size_t n, std::initializer_list<std::array<double, 3>> partials, uint32_t seed, double tickHz,
            float tick) {
    // The result is not levelled here. Callers run finish() themselves, after adding any further
    // layers, as impactGlass() does.
    Mono m(n);
    Noise noise(seed);
    Biquad band = bandpass(tickHz, 1.2);
    for (size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        float x = tick * band(noise()) * env(t, 0.0002, 0.004);
        // The partials hold a fixed pitch, so sine(p[0] * t) is enough and no running phase is
        // needed.
        for (const auto& p : partials) x += static_cast<float>(p[1]) * sine(p[0] * t) * env(t, 0.0005, p[2]);
        m[i] = x;
    }
    return m;
}

Mono impactHard(size_t n) {
    Mono m(n);
    Noise noise(21);
    Biquad band = bandpass(1800, 1.2), low = lowpass(500);
    for (size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // One draw feeds both filters, so the sharp band and the low thump come from the same
        // noise.
        const float w = noise();
        m[i] = band(w) * 2.f * env(t, 0.0003, 0.02) + 0.6f * low(w) * env(t, 0.001, 0.05);
    }
    // Falling chips.
    Noise pick(22);
    for (int k = 0; k < 5; ++k) {
        // Chips start between 0.04 and 0.24 s. Each gets its own seed, 23 to 27, so their noise
        // bursts differ.
        const double at = 0.04 + 0.2 * pick.uniform();
        addClick(m, at, 23 + static_cast<uint32_t>(k), 3000 + 2000 * pick.uniform(), 0.15f,
                 2500 + 1500 * pick.uniform());
    }
    finish(m, 0.7f);
    return m;
}

Mono impactSoft(size_t n) {
    Mono m(n);
    Noise noise(31);
    Biquad low = lowpass(650);
    for (size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        m[i] = 1.5f * low(noise()) * env(t, 0.001, 0.04) + 0.5f * sine(95 * t) * env(t, 0.001, 0.05);
    }
    finish(m, 0.6f);
    return m;
}

Mono impactFlesh(size_t n) {
    Mono m(n);
    Noise noise(41);
    Biquad low = lowpass(380);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        // The thump falls from 110 Hz towards 60 Hz, hence the running phase, unlike the steady 95
        // Hz in impactSoft().
        phase += (60 + 50 * std::exp(-t / 0.03)) * kDt;
        m[i] = 1.8f * low(noise()) * env(t, 0.002, 0.05) + 0.7f * sine(phase) * env(t, 0.002, 0.06);
    }
    finish(m, 0.65f);
    return m;
}

Mono impactGlass(size_t n) {
    Mono m = struck(n, {{2900, 0.3, 0.05}, {4300, 0.25, 0.04}}, 51, 6000, 2.f);
    // Shards ringing out at random moments.
    Noise pick(52);
    for (int k = 0; k < 9; ++k) {
        // Shards start between 0.02 and 0.32 s at 3500 to 8000 Hz. The draws are made in the order
        // at, hz, g; changing it gives a different sound.
        const double at = 0.02 + 0.3 * pick.uniform(), hz = 3500 + 4500 * pick.uniform();
        const auto start = static_cast<size_t>(at * kRate);
        const float g = 0.1f + 0.15f * pick.uniform();
        for (size_t i = start; i < n; ++i) {
            const double t = timeOf(i - start);
            m[i] += g * sine(hz * t) * env(t, 0.0005, 0.03);
        }
    }
    finish(m, 0.5f);
    return m;
}

Mono impactWater(size_t n) {
    Mono m(n);
    Noise noise(61);
    Biquad low = lowpass(1400);
    for (size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        m[i] = low(noise()) * env(t, 0.008, 0.1);
    }
    // Bubbles: short rising tones.
    Noise pick(62);
    for (int k = 0; k < 6; ++k) {
        const double at = 0.03 + 0.25 * pick.uniform(), hz = 500 + 700 * pick.uniform();
        const auto start = static_cast<size_t>(at * kRate);
        double phase = 0;
        // Each bubble lasts 50 ms. Its decay constant is 12 ms, so it has faded to about 2% when
        // it is cut off.
        for (size_t i = start; i < n && i < start + kRate / 20; ++i) {
            const double t = timeOf(i - start);
            // The pitch climbs to 1.4 times hz by the end of the 50 ms.
            phase += hz * (1 + 8 * t) * kDt;
            m[i] += 0.2f * sine(phase) * env(t, 0.002, 0.012);
        }
    }
    finish(m, 0.5f);
    return m;
}

// Filtered noise whose brightness falls as it fades, over a low rumble, with crackle at first.
Mono explosion(size_t n, uint32_t seed, double bright, double dark, double attack, double decay,
               float crackle) {
    Mono m(n);
    Noise noise(seed), pick(seed + 1);
    float lp1 = 0, lp2 = 0;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const double hz = dark + (bright - dark) * std::exp(-t / 0.3);
        // The cutoff moves from bright towards dark, so the one-pole coefficient is worked out
        // again for each sample. Running two such poles in a row, lp1 then lp2, removes the highs
        // more steeply than one.
        const auto a = static_cast<float>(1 - std::exp(-kTau * hz / kRate));
        lp1 += a * (noise() - lp1);
        lp2 += a * (lp1 - lp2);
        phase += (38 + 30 * std::exp(-t / 0.15)) * kDt;
        float x = 3.f * lp2 * env(t, attack, decay) + 0.6f * sine(phase) * env(t, attack, decay * 1.4);
        // During the first 0.9 s each sample has a 0.4% chance of a pop, of random sign and size.
        // Using pick for this leaves the main noise stream undisturbed, and a crackle of 0
        // silences the pops.
        if (t < 0.9 && pick.uniform() < 0.004f) x += crackle * pick() * env(t, 0, 0.4);
        m[i] = x;
    }
    finish(m, 0.95f);
    return m;
}

Mono coins(size_t n) {
    Mono m(n);
    const double pairs[2][2] = {{2637, 3951}, {3136, 4699}};
    for (int k = 0; k < 4; ++k) {
        // Four clinks start 0.15 s apart and alternate between the two pitch pairs. Each rings on
        // to the end of the clip, so the tails overlap and are summed.
        const auto start = static_cast<size_t>(0.15 * k * kRate);
        const auto& p = pairs[k % 2];
        for (size_t i = start; i < n; ++i) {
            const double t = timeOf(i - start);
            m[i] += (sine(p[0] * t) + 0.6f * sine(p[1] * t)) * env(t, 0.001, 0.045);
        }
    }
    finish(m, 0.45f);
    return m;
}

Mono star(size_t n) {
    Mono m(n);
    // Two notes, the second a fifth higher and 0.16 s later. The overtones at 2.76 and 5.4 times
    // the pitch are not whole multiples, which gives a bell-like ring, and they fade faster than
    // the fundamental.
    for (auto [at, hz] : {std::pair{0.0, 1318.5}, std::pair{0.16, 1975.5}}) {
        const auto start = static_cast<size_t>(at * kRate);
        for (size_t i = start; i < n; ++i) {
            const double t = timeOf(i - start);
            m[i] += sine(hz * t) * env(t, 0.002, 0.35) + 0.35f * sine(2.76 * hz * t) * env(t, 0.002, 0.12) +
                    0.15f * sine(5.4 * hz * t) * env(t, 0.001, 0.05);
        }
    }
    finish(m, 0.5f);
    return m;
}

// ---- Music: notes written into a circular stereo buffer, so tails of the last bar ring into the
// first one and the loop has no seam. The notes run on phase accumulators and multiplicative
// envelopes: the loops are long, and this keeps their synthesis quick.

// A sine on a 32-bit phase: one table read per sample.
struct Osc {
    uint32_t phase = 0, inc = 0;
    // The full 32-bit range stands for one cycle, so overflow in phase wraps it without a floor()
    // call. hz must be at least 0 and below kRate for inc to fit.
    explicit Osc(double hz) : inc(static_cast<uint32_t>(hz / kRate * 4294967296.0)) {}
    float operator()() {
        const float* t = sineTable().data();
        // The top 12 bits pick one of 4096 table steps and the low 20 bits are the fraction
        // between steps. Phase 0x40000000 gives i = 1024, the peak of the sine.
        const uint32_t i = phase >> 20;
        const float f = static_cast<float>(phase & 0xFFFFF) * (1.f / 1048576.f);
        phase += inc;
        return t[i] + (t[i + 1] - t[i]) * f;
    }
};

// A linear attack, a hold at full level, then an exponential release.
struct Env {
    size_t attack, hold, i = 0;
    // k is the factor applied per release sample; after releaseSec seconds the level has dropped
    // to about 0.37. releaseSec must be positive.
    float level = 1, k;
    Env(double attackSec, double holdSec, double releaseSec)
        : attack(std::max<size_t>(1, static_cast<size_t>(attackSec * kRate))),
          hold(static_cast<size_t>(std::max(0.0, holdSec) * kRate)),
          k(static_cast<float>(std::exp(-1.0 / (releaseSec * kRate)))) {}
    // Advances one frame per call, so an Env belongs to a single note and is called once per
    // sample. The attack is at least one frame long, so the first value is 0.
    float operator()() {
        float v;
        if (i < attack)
            v = static_cast<float>(i) / static_cast<float>(attack);
        else if (i < attack + hold)
            v = 1.f;
        else
            v = level, level *= k;
        ++i;
        return v;
    }
};

// Frames for a note to fade to about -50 dB.
size_t ringFrames(double attack, double hold, double release) {
    // Six release constants leave e^-6, about 0.0025 of the level, so cutting the note there is
    // barely audible.
    return static_cast<size_t>((attack + hold + 6 * release) * kRate);
}

struct Loop {
    std::vector<float> lr;  // interleaved stereo
    size_t frames;
    // n must not be zero, because note() takes the start modulo frames.
    explicit Loop(size_t n) : lr(2 * n), frames(n) {}
    // Adds `len` frames of `voice()` from `start`, panned (-1 left, 1 right).
    template <class F>
    void note(size_t start, size_t len, float pan, F voice) {
        // Linear panning: the two gains add up to 1, so a centred voice gets 0.5 on each side.
        const float l = 0.5f * (1 - pan), r = 0.5f * (1 + pan);
        size_t at = start % frames;
        for (size_t i = 0; i < len; ++i) {
            const float x = voice();
            lr[2 * at] += x * l;
            lr[2 * at + 1] += x * r;
            // Past the last frame, writing goes on at the start. With 100 frames, a note of 30
            // from frame 90 fills 90 to 99 and then 0 to 19.
            if (++at == frames) at = 0;
        }
    }
    void add(size_t start, const Mono& m, float gain, float pan) {
        size_t i = 0;
        // The lambda refers to i and m by reference, which is fine because note() uses it only
        // during this call.
        note(start, m.size(), pan, [&] { return gain * m[i++]; });
    }
};

// Note 69 is 440 Hz and 12 steps double the pitch, so note 60 comes out near 261.6 Hz.
double midiHz(int m) {
    return 440.0 * std::pow(2.0, (m - 69) / 12.0);
}

struct Song {
    int bpm;
    std::array<std::array<int, 3>, 4> chords;  // a triad per bar (midi notes)
    std::array<int, 4> roots;                  // bass per bar
    // Switches the bass, kick, melody and hat patterns together in music().
    bool tense;
};

std::vector<float> music(const Song& s, size_t n) {
    Loop loop(n);
    // Whole frames per beat. The four bars span 16 beats, so n has to match that for the loop to
    // come round in time: 10 s at 96 bpm, 8 s at 120.
    const size_t beat = static_cast<size_t>(kRate) * 60 / static_cast<size_t>(s.bpm);
    const double beatSec = 60.0 / s.bpm;
    // Hats share one short filtered burst.
    Noise hatNoise(s.tense ? 77 : 71);
    Mono hat(static_cast<size_t>(0.06 * kRate));
    Biquad hp = highpass(7000);
    for (size_t i = 0; i < hat.size(); ++i) hat[i] = hp(hatNoise()) * env(timeOf(i), 0.0005, 0.012);
    for (size_t bar = 0; bar < 4; ++bar) {
        const size_t at = bar * 4 * beat;
        const auto& chord = s.chords[bar];
        // Pad: the chord held for the bar, slightly detuned, spread across the stereo field.
        for (size_t k = 0; k < 3; ++k) {
            // With the 0.12 s attack, this hold ends 0.1 s before the bar does, so the release
            // blends into the next chord. At 96 bpm a bar is 2.5 s and the hold 2.28 s.
            const double hz = midiHz(chord[k]), hold = 4 * beatSec - 0.22;
            // The voice owns its envelope and oscillators, so each note starts fresh. The 1.004
            // detune makes the two lower sines beat slowly, about once a second near 260 Hz.
            loop.note(at, ringFrames(0.12, hold, 0.35), -0.4f + 0.4f * static_cast<float>(k),
                      [e = Env(0.12, hold, 0.35), o1 = Osc(hz), o2 = Osc(hz * 1.004), o3 = Osc(2 * hz),
                       o4 = Osc(3 * hz)]() mutable {
                          return 0.16f * e() * (0.5f * (o1() + o2()) + 0.3f * o3() + 0.12f * o4());
                      });
        }
        // Bass: two long notes a bar, or a pulse of eighths when tense.
        const double root = midiHz(s.roots[bar]);
        // The hits divide the bar evenly: two beats apart when calm, half a beat when tense.
        const size_t hits = s.tense ? 8 : 2;
        const double decay = s.tense ? 0.12 : 0.35;
        for (size_t h = 0; h < hits; ++h)
            loop.note(at + h * 4 * beat / hits, ringFrames(0.006, 0, decay), 0.f,
                      [e = Env(0.006, 0, decay), o1 = Osc(root), o2 = Osc(2 * root),
                       g = s.tense ? 0.3f : 0.4f]() mutable { return g * e() * (o1() + 0.25f * o2()); });
        // Kick on the strong beats (every beat when tense): a sine falling from about 140 Hz.
        for (size_t b = 0; b < 4; ++b) {
            if (!s.tense && b % 2 == 1) continue;
            loop.note(at + b * beat, ringFrames(0.001, 0, 0.16), 0.f,
                      [e = Env(0.001, 0, 0.16), o = Osc(48), sweep = 1.f,
                       k = static_cast<float>(std::exp(-1.0 / (0.035 * kRate)))]() mutable {
                          // Only the step changes, not the phase, so the falling pitch has no
                          // clicks. It goes from 138 Hz towards 48 Hz and passes about 81 Hz after
                          // 35 ms.
                          o.inc = static_cast<uint32_t>((48 + 90 * sweep) / kRate * 4294967296.0);
                          sweep *= k;
                          return 0.45f * e() * o();
                      });
        }
        // An eighth-note figure over the chord tones, an octave up (quarters when tense).
        static constexpr int calmFigure[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        static constexpr int tenseFigure[8] = {2, 2, 1, 2, 0, 2, 1, 0};
        for (size_t e8 = 0; e8 < 8; ++e8) {
            // Keeping the even slots leaves one note per beat; the tense figure then plays chord
            // tones 2, 1, 0, 1.
            if (s.tense && e8 % 2 == 1) continue;
            const int idx = s.tense ? tenseFigure[e8] : calmFigure[e8];
            // Figure entries index the triad, so they must stay within 0 to 2.
            const double hz = midiHz(chord[static_cast<size_t>(idx)] + 12);
            // The octave partial has its own envelope, 0.06 s against 0.22 s, so a note starts
            // bright and mellows as it rings.
            loop.note(
                at + e8 * beat / 2, ringFrames(0.003, 0, 0.22), e8 % 2 ? 0.5f : -0.5f,
                [e = Env(0.003, 0, 0.22), bright = Env(0.001, 0, 0.06), o1 = Osc(hz),
                 o2 = Osc(2 * hz)]() mutable { return 0.14f * e() * (o1() + 0.45f * o2() * bright()); });
        }
        // Hats on the off-beats, or sixteenths with an accent when tense.
        const size_t hats = s.tense ? 16 : 4;
        for (size_t h = 0; h < hats; ++h) {
            // h % 4 == 2 is the sixteenth halfway through a beat, so the accent falls where the
            // calm pattern has its hats.
            if (s.tense)
                loop.add(at + h * beat / 4, hat, h % 4 == 2 ? 0.3f : 0.12f, 0.3f);
            else
                loop.add(at + h * beat + beat / 2, hat, 0.25f, 0.3f);
        }
    }
    // Level the loop under the effects, so a shot over it keeps some headroom; no end fade (it
    // comes round).
    float top = 0;
    // The peak is taken over both channels and one gain applied to both, which keeps the stereo
    // balance.
    for (float x : loop.lr) top = std::max(top, std::fabs(x));
    const float g = top > 0 ? 0.45f / top : 0.f;
    for (float& x : loop.lr) x *= g;
    // lr is a member of a local object, so without std::move the return would copy the whole
    // buffer.
    return std::move(loop.lr);
}

Samples mono(Mono m) {
    return Samples{kRate, 1, std::move(m)};
}

Samples make(std::string_view name) {
    const auto is = [&](const AudioClip& c) { return name == c.name; };
    const auto n = [](const AudioClip& c) { return framesOf(c); };
    if (is(kMenuMusic)) {
        // C, A minor, F, G.
        const Song s{96, {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}}, {36, 33, 29, 31}, false};
        return Samples{kRate, 2, music(s, n(kMenuMusic))};
    }
    if (is(kMissionMusic)) {
        // D minor, D minor, B flat, A.
        const Song s{120, {{{50, 53, 57}, {50, 53, 57}, {46, 50, 53}, {45, 49, 52}}}, {38, 38, 34, 33}, true};
        return Samples{kRate, 2, music(s, n(kMissionMusic))};
    }
    if (is(kRifleShot)) {
        // gunshot() returns raw levels, so the peak is set here: 0.95 for the player's rifle, 0.55
        // for enemy shots.
        Mono m = gunshot(n(kRifleShot), 1, 3800, 120, 45, 0.3, 0.3f);
        finish(m, 0.95f);
        return mono(std::move(m));
    }
    if (is(kEnemyShot)) {
        // A lower noise cutoff than the rifle's (1700 against 3800 Hz) and half its tail make this
        // shot duller and shorter.
        Mono m = gunshot(n(kEnemyShot), 2, 1700, 90, 40, 0.15, 0.22f);
        finish(m, 0.55f);
        return mono(std::move(m));
    }
    if (is(kRifleReload)) return mono(rifleReload(n(kRifleReload)));
    if (is(kImpactHard)) return mono(impactHard(n(kImpactHard)));
    if (is(kImpactMetal)) {
        Mono m =
            struck(n(kImpactMetal), {{870, 1, 0.22}, {1640, 0.7, 0.15}, {2780, 0.5, 0.1}, {4130, 0.35, 0.06}},
                   81, 3000, 3.f);
        finish(m, 0.6f);
        return mono(std::move(m));
    }
    if (is(kImpactSoft)) return mono(impactSoft(n(kImpactSoft)));
    if (is(kImpactGlass)) return mono(impactGlass(n(kImpactGlass)));
    if (is(kImpactWater)) return mono(impactWater(n(kImpactWater)));
    if (is(kImpactFlesh)) return mono(impactFlesh(n(kImpactFlesh)));
    // The distant blast has no crackle, a slower 30 ms attack and a cutoff starting at only 900
    // Hz, where the near ones start at 3200 or more.
    if (is(kExplosionFar)) return mono(explosion(n(kExplosionFar), 91, 900, 150, 0.03, 0.5, 0.f));
    if (is(kExplosion1)) return mono(explosion(n(kExplosion1), 92, 4000, 220, 0.004, 0.45, 0.6f));
    if (is(kExplosion2)) return mono(explosion(n(kExplosion2), 93, 3200, 180, 0.006, 0.6, 0.5f));
    if (is(kClick)) {
        Mono m = struck(n(kClick), {{1800, 1, 0.012}, {3100, 0.3, 0.006}}, 101, 4000, 1.5f);
        finish(m, 0.5f);
        return mono(std::move(m));
    }
    if (is(kTyping)) {
        Mono m = struck(n(kTyping), {{2400, 0.4, 0.006}}, 111, 3200, 2.f);
        finish(m, 0.35f);
        return mono(std::move(m));
    }
    if (is(kCoins)) return mono(coins(n(kCoins)));
    if (is(kStar)) return mono(star(n(kStar)));
    // An unknown name yields an empty mono buffer, not an error.
    return Samples{kRate, 1, {}};
}

}  // namespace

// Only clips listed here are registered by registerSounds(). The list is built once, so the
// returned reference stays valid.
const std::vector<const AudioClip*>& catalogue() {
    static const std::vector<const AudioClip*> all = {
        &kMenuMusic,   &kMissionMusic, &kRifleShot,   &kRifleReload, &kEnemyShot,   &kImpactHard,
        &kImpactMetal, &kImpactSoft,   &kImpactGlass, &kImpactWater, &kImpactFlesh, &kExplosionFar,
        &kExplosion1,  &kExplosion2,   &kClick,       &kTyping,      &kCoins,       &kStar,
    };
    return all;
}

// Nothing is cached: each call repeats the full synthesis, which for the music loops is a lot of
// work.
Samples synthesize(std::string_view name) {
    return make(name);
}

void registerSounds() {
    static std::once_flag once;
    // The first caller computes all clips before returning, and concurrent callers wait for it. If
    // the work throws, the flag stays unset and a later call starts again.
    std::call_once(once, [] {
        for (const AudioClip* c : catalogue()) eng::audio::registerSamples(c->name, make(c->name));
    });
}

}  // namespace game::sounds
