#pragma once
// The sound device of a window run: opens SDL's default output, owns the mixer its callback pulls
// from, and makes that mixer the backend of every audio source while it is open. When no device
// opens (no sound server, or only SDL's dummy driver as on CI) nothing changes: the sources keep
// the silent backend. Nothing in a headless run touches this.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Mixer.h"

namespace eng::audio {

class SdlOutput {
  public:
    struct Options {
        int rate = 48000;
        int bufferFrames = 512;  // about 11 ms at 48 kHz
        size_t maxVoices = 64;
    };

    SdlOutput() = default;
    ~SdlOutput();
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    // Opens the device (at the rate it offers) and installs the mixer; false when there is none.
    // Open it before the first scene loads: voices already started stay on the silent backend.
    bool open(const Options& o);
    bool open() { return open(Options{}); }
    // Stops the callback, puts the silent backend back and closes the device.
    void close();

    bool isOpen() const { return device_ != 0; }
    Mixer* mixer() { return mixer_.get(); }
    const std::string& driver() const { return driver_; }
    const std::string& error() const { return error_; }

  private:
    static void callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    bool subsystem_ = false;
    std::unique_ptr<Mixer> mixer_;
    std::string driver_;
    std::string error_;
};

}  // namespace eng::audio
