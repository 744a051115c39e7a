#include "platform/audio/SdlOutput.h"

#include <SDL.h>

#include <string_view>

namespace eng::audio {

SdlOutput::~SdlOutput() {
    close();
}

bool SdlOutput::open(const Options& o) {
    if (device_) return true;
    error_.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    // The dummy driver (CI, Xvfb) plays nothing: the silent backend does the same for free.
    if (const char* d = SDL_GetCurrentAudioDriver(); d && std::string_view(d) == "dummy") {
        error_ = "the dummy audio driver plays nothing";
        close();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = o.rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(o.bufferFrames);
    want.callback = &SdlOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The format and channels stay as asked (SDL converts); the rate may be the device's own.
    const SDL_AudioDeviceID dev =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    // The mixer exists before the callback can run: the device starts paused.
    mixer_ = std::make_unique<Mixer>(have.freq, o.maxVoices);
    device_ = dev;
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    setBackend(mixer_.get());
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlOutput::close() {
    if (device_) {
        // Closing waits for a running callback, so the mixer outlives its last use.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        if (&backend() == mixer_.get()) setBackend(nullptr);
        mixer_.reset();
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlOutput::callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlOutput*>(self);
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    out->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace eng::audio
