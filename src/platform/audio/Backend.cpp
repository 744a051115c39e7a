#include "platform/audio/Backend.h"

#include <algorithm>

namespace eng::audio {
namespace {
Backend* g_backend = nullptr;
}

SilentBackend& silentBackend() {
    static SilentBackend s;
    return s;
}
Backend& backend() {
    return g_backend ? *g_backend : silentBackend();
}
void setBackend(Backend* b) {
    g_backend = b;
}

VoiceId SilentBackend::start(const AudioClip& clip, float volume, float pitch, bool loop, float offset) {
    std::lock_guard lock(mu_);
    VoiceId id = next_++;
    if (next_ == 0) next_ = 1;
    voices_[id] = {&clip, std::max(0.f, offset), volume, pitch, loop, false};
    return id;
}

void SilentBackend::stop(VoiceId v) {
    std::lock_guard lock(mu_);
    voices_.erase(v);
}

void SilentBackend::setVolume(VoiceId v, float volume) {
    std::lock_guard lock(mu_);
    if (auto it = voices_.find(v); it != voices_.end()) it->second.volume = volume;
}

void SilentBackend::setPaused(VoiceId v, bool paused) {
    std::lock_guard lock(mu_);
    if (auto it = voices_.find(v); it != voices_.end()) it->second.paused = paused;
}

void SilentBackend::setPitch(VoiceId v, float pitch) {
    std::lock_guard lock(mu_);
    if (auto it = voices_.find(v); it != voices_.end()) it->second.pitch = pitch;
}

void SilentBackend::mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.f);
    const double dt = static_cast<double>(frames) / sampleRate();
    std::lock_guard lock(mu_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += dt * std::max(0.f, v.pitch);
        const double len = v.clip ? v.clip->length : 0;
        if (v.position >= len) {
            if (v.loop && len > 0) {
                v.position -= len * static_cast<double>(static_cast<long long>(v.position / len));
            } else {
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

size_t SilentBackend::voiceCount() const {
    std::lock_guard lock(mu_);
    return voices_.size();
}

bool SilentBackend::playing(VoiceId v) const {
    std::lock_guard lock(mu_);
    auto it = voices_.find(v);
    return it != voices_.end() && !it->second.paused;
}

bool SilentBackend::find(VoiceId v, Voice& out) const {
    std::lock_guard lock(mu_);
    auto it = voices_.find(v);
    if (it == voices_.end()) return false;
    out = it->second;
    return true;
}

}  // namespace eng::audio
