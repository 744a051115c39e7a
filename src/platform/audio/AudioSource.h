#pragma once
// An audio source: a clip with volume, pitch and loop. Playing state and clip length are tracked
// here, so headless runs (no sound device) behave like the window.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng::audio {

struct AudioClip {
    std::string name;
    float length = 1.f;  // seconds
};

class AudioSource : public Component {
public:
    static constexpr std::string_view kTypeName = "AudioSource";
    const AudioClip* clip = nullptr;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClip* c, float volumeScale = 1.f);
    bool isPlaying() const;
    float time() const { return position_; }

    void Awake() override;
    void Update() override;

    static void reflect(TypeBuilder<AudioSource>& b) {
        b.op("Play", &AudioSource::Play).op("Stop", &AudioSource::Stop).field("volume", &AudioSource::volume);
    }

private:
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0;
};

// The global listener volume, 0 to 1.
class AudioListener {
public:
    static float volume();
    static void setVolume(float v);
    static void setPause(bool paused);
    static bool paused();
};

}  // namespace eng::audio
