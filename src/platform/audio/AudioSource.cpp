#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace eng::audio {
namespace {
float g_listenerVolume = 1.f;
bool g_listenerPaused = false;
}  // namespace

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    playing_ = clip != nullptr;
    paused_ = false;
    position_ = 0;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClip*, float) {
    // One-shots mix over the source without changing its own playing state.
}

bool AudioSource::isPlaying() const { return playing_ && !paused_; }

void AudioSource::Update() {
    if (!playing_ || paused_ || !clip) return;
    // Audio runs on real time, as a sound device would.
    position_ += Time::unscaledDeltaTime() * std::max(0.f, pitch);
    if (position_ >= clip->length) {
        if (loop && clip->length > 0) position_ -= clip->length * static_cast<float>(int(position_ / clip->length));
        else Stop();
    }
}

float AudioListener::volume() { return g_listenerVolume; }
void AudioListener::setVolume(float v) { g_listenerVolume = std::clamp(v, 0.f, 1.f); }
void AudioListener::setPause(bool p) { g_listenerPaused = p; }
bool AudioListener::paused() { return g_listenerPaused; }

}  // namespace eng::audio
