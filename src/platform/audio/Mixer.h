#pragma once
// The float mixer behind the window's sound device. Voices play registered samples (mono or
// stereo, any rate) with a volume, a pitch (by resampling), looping and pause; the sum goes through
// a soft clipper so loud moments bend instead of wrapping. The game thread starts and changes
// voices while the device thread pulls mix(); one short lock guards the voice list, and mix()
// allocates nothing.
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/audio/Backend.h"
#include "platform/audio/Samples.h"

namespace eng::audio {

class Mixer : public Backend {
  public:
    explicit Mixer(int sampleRate = 48000, size_t maxVoices = 64);

    // 0 when the clip has no samples or every voice is busy.
    VoiceId start(const AudioClip& clip, float volume, float pitch, bool loop, float offset = 0) override;
    void stop(VoiceId v) override;
    void setVolume(VoiceId v, float volume) override;
    void setPaused(VoiceId v, bool paused) override;
    void setPitch(VoiceId v, float pitch) override;
    void mix(float* out, size_t frames) override;
    int sampleRate() const override { return rate_; }

    // A level over the whole sum, before the clipper.
    void setMasterGain(float g);
    size_t voiceCount() const;
    bool playing(VoiceId v) const;
    size_t maxVoices() const { return maxVoices_; }

    // Linear up to the knee, then bends smoothly toward (never past) full scale.
    static float softClip(float x);
    static constexpr float kKnee = 0.8f;
    // Frames over which a volume change glides, so a step in level does not click.
    static constexpr size_t kRampFrames = 64;

  private:
    struct Voice {
        VoiceId id = 0;
        SamplesPtr samples;
        double pos = 0;   // frames into the samples
        double step = 1;  // sample frames per output frame (pitch and rate conversion)
        float pitch = 1;
        float gain = 0;    // level now
        float target = 0;  // level a change glides to
        float ramp = 0;    // change of level per frame while gliding
        bool loop = false;
        bool paused = false;
    };
    // Adds one voice into `out`; false when it has finished.
    bool render(Voice& v, float* out, size_t frames);
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void releaseRetired();  // game thread: drops data of finished voices outside the device thread

    const int rate_;
    const size_t maxVoices_;
    mutable std::mutex mu_;
    std::vector<Voice> voices_;
    std::vector<SamplesPtr> retired_;
    float master_ = 1.f;
    VoiceId next_ = 1;
};

}  // namespace eng::audio
