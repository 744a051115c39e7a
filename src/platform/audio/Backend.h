#pragma once
// The sound output behind the audio sources. Sources tell the backend to start, stop, pause and
// re-level their voices; the sound device pulls mixed samples with mix(). Sources keep their own
// playing state from the frame clock, so every backend (the window's mixer, or the silent one of
// headless runs) sees the same game behaviour.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng::audio {

using VoiceId = uint32_t;  // 0: none

class Backend {
  public:
    virtual ~Backend() = default;
    // Starts a voice of `clip` at `offset` seconds into it; 0 when it cannot play. `volume` is the
    // final level, 0 to 1 (the source's volume, the listener's volume and mute already applied).
    virtual VoiceId start(const AudioClip& clip, float volume, float pitch, bool loop, float offset = 0) = 0;
    virtual void stop(VoiceId v) = 0;
    virtual void setVolume(VoiceId v, float volume) = 0;
    virtual void setPaused(VoiceId v, bool paused) = 0;
    virtual void setPitch(VoiceId, float) {}
    // Fills `frames` interleaved stereo frames at sampleRate(). The device may call it from its
    // own thread.
    virtual void mix(float* out, size_t frames) = 0;
    virtual int sampleRate() const { return 48000; }
};

// Plays nothing, but keeps every voice's position, so a voice ends when its clip would. Safe to
// mix from another thread.
class SilentBackend : public Backend {
  public:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0;  // seconds
        float volume = 0;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };

    VoiceId start(const AudioClip& clip, float volume, float pitch, bool loop, float offset = 0) override;
    void stop(VoiceId v) override;
    void setVolume(VoiceId v, float volume) override;
    void setPaused(VoiceId v, bool paused) override;
    void setPitch(VoiceId v, float pitch) override;
    void mix(float* out, size_t frames) override;

    // Inspection, for tests and the inspector.
    size_t voiceCount() const;
    bool playing(VoiceId v) const;
    bool find(VoiceId v, Voice& out) const;

  private:
    // The voices in a flat list that keeps its room, so starting one allocates only when more play
    // at once than ever before.
    struct Slot {
        VoiceId id;
        Voice voice;
    };
    Slot* slot(VoiceId v);
    const Slot* slot(VoiceId v) const;

    mutable std::mutex mu_;
    std::vector<Slot> voices_;
    VoiceId next_ = 1;
};

// The backend sources use; null puts back the built-in silent one. The caller keeps its backend
// alive while it is set.
Backend& backend();
SilentBackend& silentBackend();
void setBackend(Backend* b);

}  // namespace eng::audio
