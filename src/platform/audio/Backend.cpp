/*
 * Holds the global backend pointer and the silent backend, whose voices are only clocks. Its calls
 * lock the mutex and then find a voice by id; mix moves the clocks on and removes voices that have
 * ended.
 */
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

// The caller must already hold `mu_`, and the pointer is good only until `voices_` next changes.
SilentBackend::Slot* SilentBackend::slot(VoiceId v) {
    for (Slot& s : voices_)
        if (s.id == v) return &s;
    return nullptr;
}
const SilentBackend::Slot* SilentBackend::slot(VoiceId v) const {
    for (const Slot& s : voices_)
        if (s.id == v) return &s;
    return nullptr;
}

VoiceId SilentBackend::start(const AudioClip& clip, float volume, float pitch, bool loop, float offset) {
    std::lock_guard lock(mu_);
    VoiceId id = next_++;
    // Skips 0 when the counter wraps, because 0 means no voice.
    if (next_ == 0) next_ = 1;
    // Keeps the clip's address, so the clip must outlive the voice.
    voices_.push_back({id, {&clip, std::max(0.f, offset), volume, pitch, loop, false}});
    return id;
}

void SilentBackend::stop(VoiceId v) {
    std::lock_guard lock(mu_);
    std::erase_if(voices_, [v](const Slot& s) { return s.id == v; });
}

void SilentBackend::setVolume(VoiceId v, float volume) {
    std::lock_guard lock(mu_);
    if (Slot* s = slot(v)) s->voice.volume = volume;
}

void SilentBackend::setPaused(VoiceId v, bool paused) {
    std::lock_guard lock(mu_);
    if (Slot* s = slot(v)) s->voice.paused = paused;
}

void SilentBackend::setPitch(VoiceId v, float pitch) {
    std::lock_guard lock(mu_);
    if (Slot* s = slot(v)) s->voice.pitch = pitch;
}

void SilentBackend::mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.f);
    // 480 frames at 48000 a second move each voice on by 0.01 seconds, times its pitch.
    const double dt = static_cast<double>(frames) / sampleRate();
    std::lock_guard lock(mu_);
    std::erase_if(voices_, [dt](Slot& s) {
        Voice& v = s.voice;
        if (!v.paused) v.position += dt * std::max(0.f, v.pitch);
        const double len = v.clip ? v.clip->length : 0;
        // False keeps the voice, true removes it.
        if (v.position < len) return false;
        if (!v.loop || len <= 0) return true;
        // The cast drops the fraction, leaving whole loops: position 5 in a 2 second clip becomes
        // 1.
        v.position -= len * static_cast<double>(static_cast<long long>(v.position / len));
        return false;
    });
}

size_t SilentBackend::voiceCount() const {
    std::lock_guard lock(mu_);
    return voices_.size();
}

bool SilentBackend::playing(VoiceId v) const {
    std::lock_guard lock(mu_);
    const Slot* s = slot(v);
    return s && !s->voice.paused;
}

bool SilentBackend::find(VoiceId v, Voice& out) const {
    std::lock_guard lock(mu_);
    const Slot* s = slot(v);
    if (!s) return false;
    out = s->voice;
    return true;
}

}  // namespace eng::audio
