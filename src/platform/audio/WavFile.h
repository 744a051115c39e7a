#pragma once
// 16-bit PCM WAV files: a writer that streams blocks of float frames to disk (the sizes in the
// header are written when it closes, so an unfinished file still opens as far as it got) and a
// reader that gives the samples back as floats.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng::audio {

class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False (with error()) when the file cannot be created.
    bool open(const std::filesystem::path& path, int rate, int channels);
    // Appends interleaved frames; values beyond full scale are clamped to it.
    void write(const float* interleaved, size_t frames);
    // Writes the header's sizes and closes; false when anything failed to reach the disk.
    bool close();

    bool isOpen() const { return file_ != nullptr; }
    uint64_t framesWritten() const { return frames_; }
    const std::string& error() const { return error_; }

  private:
    void writeHeader();
    std::FILE* file_ = nullptr;
    int rate_ = 0, channels_ = 0;
    uint64_t frames_ = 0;
    bool failed_ = false;
    std::vector<int16_t> buffer_;
    std::string error_;
};

struct WavData {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, -1 to 1
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Reads a 16-bit PCM WAV file; nothing when it is missing or not of that kind.
std::optional<WavData> readWav(const std::filesystem::path& path);

}  // namespace eng::audio
