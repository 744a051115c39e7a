#pragma once
// Records the game's sound to a WAV file. The recorder owns a mixer and makes it the backend of
// every audio source; instead of a sound device pulling samples on its own clock, the engine's
// frames push them: each frame mixes as many samples as its unscaled time lasted. So a recording
// exists wherever the game runs (under Xvfb, with SDL's dummy driver, with no sound device at
// all), and its timeline is the game's own: a sound that starts at unscaled time t is heard at
// sample t × rate.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"

namespace eng {
class Engine;
}

namespace eng::audio {

class Recorder {
  public:
    struct Options {
        int rate = 48000;
        size_t maxVoices = 64;
    };

    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Creates the file and installs the mixer; false (with error()) when the file cannot be made.
    // Start before the first scene loads: voices already started stay on the old backend.
    bool start(const std::filesystem::path& wav, const Options& o);
    bool start(const std::filesystem::path& wav) { return start(wav, Options{}); }
    // Mixes `seconds` more of the output into the file.
    void advance(double seconds);
    // Advances by every frame's unscaled time, at the end of the frame, until detached or stopped.
    void attach(Engine& e);
    void detach();
    // Closes the file (its sizes written) and puts the previous backend back; false when the file
    // could not be written completely.
    bool stop();

    bool recording() const { return writer_.isOpen(); }
    Mixer* mixer() { return mixer_.get(); }
    double seconds() const;
    // The loudest sample mixed so far, and how many samples reached full scale (clipped).
    float peak() const { return peak_; }
    uint64_t clippedSamples() const { return clipped_; }
    const std::string& error() const { return error_; }

  private:
    static constexpr size_t kBlockFrames = 1024;
    std::unique_ptr<Mixer> mixer_;
    WavWriter writer_;
    std::vector<float> block_;
    double carry_ = 0;  // fraction of a frame not mixed yet
    int rate_ = 48000;
    float peak_ = 0;
    uint64_t clipped_ = 0;
    Engine* engine_ = nullptr;
    int hook_ = 0;
    std::string error_;
};

}  // namespace eng::audio
