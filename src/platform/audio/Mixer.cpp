#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng::audio {

Mixer::Mixer(int sampleRate, size_t maxVoices) : rate_(std::max(1, sampleRate)), maxVoices_(maxVoices) {
    voices_.reserve(maxVoices_);
    retired_.reserve(maxVoices_);
}

float Mixer::softClip(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float room = 1.f - kKnee;
    return std::copysign(kKnee + room * std::tanh((a - kKnee) / room), x);
}

Mixer::Voice* Mixer::find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Mixer::releaseRetired() {
    // Called with the lock held; the data is freed here, on the game thread.
    retired_.clear();
}

VoiceId Mixer::start(const AudioClip& clip, float volume, float pitch, bool loop, float offset) {
    SamplesPtr s = findSamples(clip.name);
    if (!s) return 0;
    Voice v;
    v.samples = std::move(s);
    v.pitch = std::max(0.f, pitch);
    v.step = static_cast<double>(v.pitch) * v.samples->rate / rate_;
    // Whole frames: a start a hair off a frame would cost the straight path for the voice's life.
    v.pos = std::max(0.0, std::round(static_cast<double>(offset) * v.samples->rate));
    const double n = static_cast<double>(v.samples->frames());
    if (loop && v.pos >= n) v.pos = std::fmod(v.pos, n);
    v.gain = v.target = std::max(0.f, volume);
    v.loop = loop;
    std::lock_guard lock(mu_);
    releaseRetired();
    if (voices_.size() >= maxVoices_) return 0;
    v.id = next_++;
    if (next_ == 0) next_ = 1;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::stop(VoiceId id) {
    SamplesPtr drop;  // freed after the lock is released
    std::lock_guard lock(mu_);
    releaseRetired();
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id != id) continue;
        drop = std::move(voices_[i].samples);
        if (i + 1 != voices_.size()) voices_[i] = std::move(voices_.back());
        voices_.pop_back();
        return;
    }
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mu_);
    if (Voice* v = find(id)) {
        v->target = std::max(0.f, volume);
        v->ramp = (v->target - v->gain) / static_cast<float>(kRampFrames);
    }
}

void Mixer::setPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mu_);
    if (Voice* v = find(id)) v->paused = paused;
}

void Mixer::setPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mu_);
    if (Voice* v = find(id)) {
        v->pitch = std::max(0.f, pitch);
        v->step = static_cast<double>(v->pitch) * v->samples->rate / rate_;
    }
}

void Mixer::setMasterGain(float g) {
    std::lock_guard lock(mu_);
    master_ = std::max(0.f, g);
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mu_);
    return voices_.size();
}

bool Mixer::playing(VoiceId id) const {
    std::lock_guard lock(mu_);
    const Voice* v = find(id);
    return v && !v->paused;
}

bool Mixer::render(Voice& v, float* out, size_t frames) {
    const Samples& s = *v.samples;
    const size_t n = s.frames();
    const float* d = s.data.data();
    const bool stereo = s.channels == 2;

    // Common case: native rate, pitch 1, steady level: straight runs of samples, wrapping at the end.
    if (v.step == 1.0 && v.gain == v.target && v.pos == std::floor(v.pos)) {
        const float g = v.gain;
        size_t idx = static_cast<size_t>(v.pos);
        size_t f = 0;
        while (f < frames) {
            if (idx >= n) {
                if (!v.loop) break;
                idx %= n;
            }
            const size_t run = std::min(frames - f, n - idx);
            float* o = out + 2 * f;
            if (stereo) {
                const float* src = d + 2 * idx;
                for (size_t k = 0; k < 2 * run; ++k) o[k] += src[k] * g;
            } else {
                const float* src = d + idx;
                for (size_t k = 0; k < run; ++k) {
                    const float x = src[k] * g;
                    o[2 * k] += x;
                    o[2 * k + 1] += x;
                }
            }
            f += run;
            idx += run;
        }
        v.pos = static_cast<double>(idx);
        return v.loop || idx < n;
    }

    // Resampling: linear interpolation between neighbouring frames; a loop reads across its seam.
    // Runs of frames whose both neighbours lie inside the data, at a steady level, go through a
    // tight loop; the frames at the seam and during a glide take the careful one.
    const double len = static_cast<double>(n);
    size_t f = 0;
    while (f < frames) {
        if (v.pos >= len) {
            if (!v.loop) return false;
            v.pos = std::fmod(v.pos, len);
        }
        size_t run = 0;
        if (v.gain == v.target && v.pos < len - 1) {
            run = frames - f;
            // Every frame of the run stays a full step short of the last frame, whatever the rounding.
            if (v.step > 0)
                run = std::min(run,
                               static_cast<size_t>(std::max(0.0, std::ceil((len - 1 - v.pos) / v.step) - 1)));
        }
        if (run > 0) {
            // Position in 32.32 fixed point, both rounded down: it never runs ahead of the bound.
            constexpr double kOne = 4294967296.0;
            constexpr float kFrac = 1.f / 4294967296.f;
            uint64_t pos = static_cast<uint64_t>(v.pos * kOne);
            const uint64_t inc = static_cast<uint64_t>(v.step * kOne);
            const float g = v.gain;
            float* o = out + 2 * f;
            if (stereo) {
                for (size_t k = 0; k < run; ++k, pos += inc) {
                    const float* p = d + 2 * (pos >> 32);
                    const float t = static_cast<float>(static_cast<uint32_t>(pos)) * kFrac;
                    o[2 * k] += (p[0] + (p[2] - p[0]) * t) * g;
                    o[2 * k + 1] += (p[1] + (p[3] - p[1]) * t) * g;
                }
            } else {
                for (size_t k = 0; k < run; ++k, pos += inc) {
                    const float* p = d + (pos >> 32);
                    const float t = static_cast<float>(static_cast<uint32_t>(pos)) * kFrac;
                    const float x = (p[0] + (p[1] - p[0]) * t) * g;
                    o[2 * k] += x;
                    o[2 * k + 1] += x;
                }
            }
            v.pos = static_cast<double>(pos) / kOne;
            f += run;
            continue;
        }
        if (v.gain != v.target) {
            v.gain += v.ramp;
            if ((v.ramp >= 0 && v.gain > v.target) || (v.ramp <= 0 && v.gain < v.target)) v.gain = v.target;
        }
        const auto i0 = static_cast<size_t>(v.pos);
        size_t i1 = i0 + 1;
        if (i1 >= n) i1 = v.loop ? 0 : i0;
        const float t = static_cast<float>(v.pos - static_cast<double>(i0));
        float l, r;
        if (stereo) {
            l = d[2 * i0] + (d[2 * i1] - d[2 * i0]) * t;
            r = d[2 * i0 + 1] + (d[2 * i1 + 1] - d[2 * i0 + 1]) * t;
        } else {
            l = r = d[i0] + (d[i1] - d[i0]) * t;
        }
        out[2 * f] += l * v.gain;
        out[2 * f + 1] += r * v.gain;
        v.pos += v.step;
        ++f;
    }
    return v.loop || v.pos < len;
}

void Mixer::mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.f);
    float gain;
    {
        std::lock_guard lock(mu_);
        for (size_t i = 0; i < voices_.size();) {
            Voice& v = voices_[i];
            if (v.paused || render(v, out, frames)) {
                ++i;
                continue;
            }
            // Finished: the slot is freed now; its data waits for the game thread to drop it.
            if (retired_.size() < retired_.capacity()) retired_.push_back(std::move(v.samples));
            if (i + 1 != voices_.size()) voices_[i] = std::move(voices_.back());
            voices_.pop_back();
        }
        gain = master_;
    }
    for (size_t k = 0; k < frames * 2; ++k) out[k] = softClip(out[k] * gain);
}

}  // namespace eng::audio
