#pragma once
// An audio source: a clip with volume, pitch and loop. Playing state and position are kept here
// from the frame clock (real time: audio does not slow with the time scale), so headless runs
// behave like the window; the backend only makes the sound. Disabling the source or its object
// stops it; playOnAwake plays it whenever it becomes enabled.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Backend.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng::audio {

class AudioSource : public Component {
  public:
    static constexpr std::string_view kTypeName = "AudioSource";
    const AudioClip* clip = nullptr;
    float volume = 1.f;  // 0 to 1
    float pitch = 1.f;   // playback speed
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;  // keeps playing while the listener is paused (menu sounds)

    ~AudioSource() override;

    // From the start of the clip; a source that is not active and enabled does not play.
    void Play();
    void Stop();  // also stops its one-shots
    void Pause();
    void UnPause();
    // Plays `c` once over the source, at the source's volume times `volumeScale`; the source's own
    // clip and playing state are untouched.
    void PlayOneShot(const AudioClip* c, float volumeScale = 1.f);
    bool isPlaying() const;
    bool isPaused() const { return playing_ && paused_; }
    float time() const { return static_cast<float>(position_); }
    float clipLength() const { return clip ? clip->length : 0.f; }
    // The level the backend gets: 0 when muted, else volume (times the listener's volume).
    float effectiveVolume() const;
    VoiceId voice() const { return voice_; }
    size_t oneShotsPlaying() const { return oneShots_.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    static void reflect(TypeBuilder<AudioSource>& b) {
        b.op("Play", &AudioSource::Play)
            .op("Stop", &AudioSource::Stop)
            .op("Pause", &AudioSource::Pause)
            .op("UnPause", &AudioSource::UnPause)
            .field("volume", &AudioSource::volume)
            .field("pitch", &AudioSource::pitch)
            .field("loop", &AudioSource::loop)
            .field("mute", &AudioSource::mute)
            .field("isPlaying", ValueKind::Bool, [](const AudioSource& s) { return Value(s.isPlaying()); });
    }

  private:
    struct OneShot {
        VoiceId voice;
        double left;  // seconds of the clip still to play
        float scale;
    };
    bool canPlay() const;
    bool held() const;  // the listener's pause holds this source
    void release();     // stops every voice in the backend
    void sync();        // pushes volume and pause state to the backend

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    VoiceId voice_ = 0;
    Backend* voiceBackend_ = nullptr;  // the backend the voices were started on
    float sentVolume_ = -1;
    bool sentPaused_ = false;
    std::vector<OneShot> oneShots_;
};

// The global listener: a volume over every source, and a pause that holds them all. The
// component marks the scene's ear; disabling it changes nothing in the mix.
class AudioListener : public Component {
  public:
    static constexpr std::string_view kTypeName = "AudioListener";
    static float volume();
    static void setVolume(float v);  // clamped to 0 to 1
    static void setPause(bool paused);
    static bool paused();
};

}  // namespace eng::audio
