#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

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
    v.pos = std::max(0.0, static_cast<double>(offset) * v.samples->rate);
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
    const double len = static_cast<double>(n);
    for (size_t f = 0; f < frames; ++f) {
        if (v.pos >= len) {
            if (!v.loop) return false;
            v.pos = std::fmod(v.pos, len);
        }
        if (v.gain != v.target) {
            v.gain += v.ramp;
            if ((v.ramp >= 0 && v.gain > v.target) || (v.ramp <= 0 && v.gain < v.target)) v.gain = v.target;
        }
        const size_t i0 = static_cast<size_t>(v.pos);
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
