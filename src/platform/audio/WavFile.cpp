/*
 * Converts between float samples and 16-bit PCM WAV files. The writer puts down a header for zero
 * frames on opening, appends converted blocks while counting frames, and rewrites the header with
 * the final sizes on closing. Write errors gather in one flag that close() reports. The reader
 * loads the whole file, walks its chunks and returns at the first data chunk.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace eng::audio {

namespace {

constexpr uint32_t kHeaderBytes = 44;

void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
// Least significant byte first whatever the host's byte order, as WAV headers require.
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

WavWriter::~WavWriter() {
    close();
}

bool WavWriter::open(const std::filesystem::path& path, int rate, int channels) {
    close();
    error_.clear();
    if (rate <= 0 || channels < 1 || channels > 2) {
        error_ = "unsupported format";
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error_ = std::string("cannot create ") + path.string() + ": " + std::strerror(errno);
        return false;
    }
    rate_ = rate;
    channels_ = channels;
    frames_ = 0;
    failed_ = false;
    writeHeader();
    return !failed_;
}

// Runs at opening and again at closing, always over the same 44 bytes at the start of the file.
// One second of 48000 Hz stereo gives 192000 data bytes and a RIFF size of 192036, which leaves
// out the first 8 bytes.
void WavWriter::writeHeader() {
    uint8_t h[kHeaderBytes];
    const uint64_t data = frames_ * static_cast<uint64_t>(channels_) * 2;
    // Capped so that adding the header size below cannot wrap around 32 bits.
    const auto dataBytes = static_cast<uint32_t>(std::min<uint64_t>(data, 0xFFFFFFFFull - kHeaderBytes));
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, dataBytes + kHeaderBytes - 8);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);  // PCM
    put16(h + 22, static_cast<uint16_t>(channels_));
    put32(h + 24, static_cast<uint32_t>(rate_));
    put32(h + 28, static_cast<uint32_t>(rate_ * channels_ * 2));
    put16(h + 32, static_cast<uint16_t>(channels_ * 2));
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, kHeaderBytes, file_) != kHeaderBytes)
        failed_ = true;
    // Returns to the end so the next write() appends instead of overwriting what follows the
    // header.
    std::fseek(file_, 0, SEEK_END);
}

void WavWriter::write(const float* in, size_t frames) {
    if (!file_ || frames == 0) return;
    const size_t n = frames * static_cast<size_t>(channels_);
    // Only grows, so blocks of equal size allocate once.
    if (buffer_.size() < n) buffer_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float v = std::clamp(in[i], -1.f, 1.f);
        // Scaling by 32767 maps 1 to 32767 and -1 to -32767, so neither end overflows 16 bits.
        buffer_[i] = static_cast<int16_t>(std::lrint(v * 32767.f));
    }
    if (std::fwrite(buffer_.data(), sizeof(int16_t), n, file_) != n) failed_ = true;
    frames_ += frames;
}

bool WavWriter::close() {
    // A repeated close gives the same result as the first.
    if (!file_) return !failed_;
    writeHeader();
    // fclose() flushes buffered data, so a full disk may show up only here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_ && error_.empty()) error_ = "the recording could not be written completely";
    return !failed_;
}

std::optional<WavData> readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavData out;
    int bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = get32(chunk + 4);
        const size_t body = at + 8;
        // A declared size that runs past the end of the file is cut to the bytes present.
        const size_t avail = std::min(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            if (get16(chunk + 8) != 1) return std::nullopt;  // PCM only
            out.channels = get16(chunk + 10);
            out.rate = static_cast<int>(get32(chunk + 12));
            bits = get16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk must come first: until it is read, bits is 0 and the file is
            // refused.
            if (bits != 16 || out.channels < 1) return std::nullopt;
            const size_t n = avail / 2;
            out.samples.resize(n);
            for (size_t i = 0; i < n; ++i)
                out.samples[i] =
                    static_cast<float>(static_cast<int16_t>(get16(bytes.data() + body + 2 * i))) / 32767.f;
            return out;
        }
        // Chunks are padded to an even length: a body of 3 bytes at 20 puts the next chunk at 24.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace eng::audio
