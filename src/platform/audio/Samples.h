#pragma once
// The sample data behind clip names. A clip names its sound; whoever makes sounds (the game's
// synthesiser at start-up, a loader) registers float samples under that name here, and the mixer
// finds them when a voice starts. Headless runs need no samples: the silent backend only counts time.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::audio {

struct Samples {
    int rate = 48000;         // frames per second
    int channels = 1;         // 1 mono, 2 interleaved stereo
    std::vector<float> data;  // frames() * channels values, nominally -1 to 1

    size_t frames() const { return channels > 0 ? data.size() / static_cast<size_t>(channels) : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

// Shared so a voice that is still sounding keeps its data when the name is registered again.
using SamplesPtr = std::shared_ptr<const Samples>;

// Registers (or replaces) the samples of a clip name. Empty data or a channel count other than 1
// or 2 is refused (false). Safe from any thread.
bool registerSamples(std::string name, Samples s);
// Null when the name has no samples.
SamplesPtr findSamples(std::string_view name);
std::vector<std::string> sampleNames();  // sorted
void clearSamples();

}  // namespace eng::audio
