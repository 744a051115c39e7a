/*
 * Drives a mixer by game time and streams its stereo output to a WAV file. start() opens the
 * writer before it installs the mixer as backend, and advance() passes blocks from one to the
 * other. attach() must follow start(), which detaches through stop().
 */
#include "platform/audio/Recorder.h"

#include <cmath>

#include "platform/audio/Backend.h"
#include "platform/core/Engine.h"

namespace eng::audio {

Recorder::~Recorder() {
    stop();
}

bool Recorder::start(const std::filesystem::path& wav, const Options& o) {
    stop();
    error_.clear();
    if (!writer_.open(wav, o.rate, 2)) {
        error_ = writer_.error();
        return false;
    }
    mixer_ = std::make_unique<Mixer>(o.rate, o.maxVoices);
    rate_ = o.rate;
    block_.assign(kBlockFrames * 2, 0.f);
    carry_ = 0;
    peak_ = 0;
    clipped_ = 0;
    setBackend(mixer_.get());
    return true;
}

// The leftover fraction of a frame is carried on, so rounding does not add up. At 44100 Hz,
// 0.03125 s is 1378.125 frames: 1378 are mixed, as 1024 and 354, and the eighth such call mixes
// 1379.
void Recorder::advance(double seconds) {
    if (!recording() || seconds <= 0) return;
    carry_ += seconds * mixer_->sampleRate();
    auto frames = static_cast<size_t>(carry_);
    carry_ -= static_cast<double>(frames);
    while (frames > 0) {
        const size_t n = std::min(frames, kBlockFrames);
        mixer_->mix(block_.data(), n);
        for (size_t i = 0; i < n * 2; ++i) {
            const float a = std::fabs(block_[i]);
            if (a > peak_) peak_ = a;
            if (a >= 1.f) ++clipped_;
        }
        writer_.write(block_.data(), n);
        frames -= n;
    }
}

void Recorder::attach(Engine& e) {
    detach();
    engine_ = &e;
    hook_ = e.endOfFrameHooks().add([this] { advance(engine_->time().unscaledDeltaTime); });
}

void Recorder::detach() {
    if (engine_) engine_->endOfFrameHooks().remove(hook_);
    engine_ = nullptr;
    hook_ = 0;
}

double Recorder::seconds() const {
    return static_cast<double>(writer_.framesWritten()) / rate_;
}

bool Recorder::stop() {
    detach();
    if (!mixer_) return true;
    // Must happen before the mixer is freed; a backend that someone else installed since stays in
    // place.
    if (&backend() == mixer_.get()) setBackend(nullptr);
    const bool ok = writer_.close();
    if (!ok) error_ = writer_.error();
    mixer_.reset();
    return ok;
}

}  // namespace eng::audio
