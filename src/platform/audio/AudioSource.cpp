/*
 * Runs a source's playback on its own clock and mirrors it to voices in the current backend. Play
 * and PlayOneShot start voices, Update advances the clock and ends what has run out, and
 * LateUpdate sends volume and pause changes through sync. The listener's volume and pause are
 * globals that the sources read.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace eng::audio {
namespace {
float g_listenerVolume = 1.f;
bool g_listenerPaused = false;
}  // namespace

AudioSource::~AudioSource() {
    release();
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.f;
    const float v = std::clamp(volume, 0.f, 1.f);
    return ignoreListenerVolume ? v : v * g_listenerVolume;
}

bool AudioSource::held() const {
    return g_listenerPaused && !ignoreListenerPause;
}

// Drops the voices but leaves `playing_` and `position_` alone; Stop resets those first.
void AudioSource::release() {
    // Voices belong to the backend they were started on; if that one was replaced, they went with it.
    if (voiceBackend_ && voiceBackend_ == &backend()) {
        if (voice_) voiceBackend_->stop(voice_);
        for (auto& s : oneShots_) voiceBackend_->stop(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::canPlay() const {
    // A source not yet woken (being set up in a batch) counts as enabled.
    return !isDestroying() && enabled() && gameObject().activeInHierarchy();
}

void AudioSource::Play() {
    if (!canPlay()) return;
    if (voice_ && voiceBackend_ == &backend()) voiceBackend_->stop(voice_);
    voice_ = 0;
    playing_ = clip != nullptr;
    paused_ = false;
    position_ = 0;
    if (!playing_) return;
    voiceBackend_ = &backend();
    sentVolume_ = effectiveVolume();
    sentPaused_ = held();
    // A result of 0 leaves `playing_` true, so the clock runs the same whether or not the backend
    // can sound the clip.
    voice_ = voiceBackend_->start(*clip, sentVolume_, pitch, loop);
    // `sentPaused_` already says held, so sync would see no change and never send this pause.
    if (voice_ && sentPaused_) voiceBackend_->setPaused(voice_, true);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    release();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
    sync();
}

void AudioSource::UnPause() {
    paused_ = false;
    sync();
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c || !canPlay()) return;
    // With the backend replaced, release only forgets the old voice ids, which would mean nothing
    // to the new one.
    if (voiceBackend_ != &backend()) {
        release();
        voiceBackend_ = &backend();
    }
    VoiceId v = voiceBackend_->start(*c, effectiveVolume() * std::max(0.f, volumeScale), pitch, false);
    if (v) oneShots_.push_back({v, c->length, volumeScale});
}

bool AudioSource::isPlaying() const {
    return playing_ && !paused_;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // Returning here freezes the clip and the one-shots together while the listener is paused.
    if (held()) return;
    const double dt = Time::unscaledDeltaTime();
    const double rate = std::max(0.f, pitch);
    for (size_t i = 0; i < oneShots_.size();) {
        oneShots_[i].left -= dt * rate;
        if (oneShots_[i].left <= 0) {
            if (voiceBackend_ == &backend()) voiceBackend_->stop(oneShots_[i].voice);
            // The next entry moves into slot `i`, so the index stays put.
            oneShots_.erase(oneShots_.begin() + static_cast<ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Comes after the one-shots, which keep counting down while the clip is paused.
    if (!playing_ || paused_ || !clip) return;
    position_ += dt * rate;
    const double len = clip->length;
    if (position_ >= len) {
        // A long frame may pass several loops: position 5.5 in a 2 second clip becomes 1.5. The
        // length test avoids dividing by 0.
        if (loop && len > 0)
            position_ -= len * std::floor(position_ / len);
        else
            Stop();
    }
}

void AudioSource::LateUpdate() {
    sync();
}

void AudioSource::sync() {
    if (!voiceBackend_ || voiceBackend_ != &backend()) return;
    const float v = effectiveVolume();
    if (v != sentVolume_) {
        if (voice_) voiceBackend_->setVolume(voice_, v);
        for (auto& s : oneShots_) voiceBackend_->setVolume(s.voice, v * std::max(0.f, s.scale));
        sentVolume_ = v;
    }
    const bool p = paused_ || held();
    if (p != sentPaused_) {
        if (voice_) voiceBackend_->setPaused(voice_, p);
        // Gets held() and not `p`, so Pause on the source leaves its one-shots sounding.
        for (auto& s : oneShots_) voiceBackend_->setPaused(s.voice, held());
        sentPaused_ = p;
    }
}

float AudioListener::volume() {
    return g_listenerVolume;
}
// Sources pick up the new level at their next sync, not at once.
void AudioListener::setVolume(float v) {
    g_listenerVolume = std::clamp(v, 0.f, 1.f);
}
void AudioListener::setPause(bool p) {
    g_listenerPaused = p;
}
bool AudioListener::paused() {
    return g_listenerPaused;
}

}  // namespace eng::audio
