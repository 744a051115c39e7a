/*
 * Keeps one process-wide table from name to immutable samples, built on first use and guarded by
 * one mutex. Lookups hand out shared pointers, so replacing or clearing an entry leaves data
 * already handed out alive.
 */
#include "platform/audio/Samples.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace eng::audio {
namespace {
struct Bank {
    std::mutex mu;
    // The transparent comparison lets findSamples() search by string_view without building a
    // string.
    std::map<std::string, SamplesPtr, std::less<>> byName;
};
Bank& bank() {
    static Bank b;
    return b;
}
}  // namespace

bool registerSamples(std::string name, Samples s) {
    if (s.data.empty() || (s.channels != 1 && s.channels != 2) || s.rate <= 0) return false;
    // Refuses a partial last frame, such as three values in stereo.
    if (s.data.size() % static_cast<size_t>(s.channels) != 0) return false;
    auto ptr = std::make_shared<const Samples>(std::move(s));
    Bank& b = bank();
    std::lock_guard lock(b.mu);
    b.byName[std::move(name)] = std::move(ptr);
    return true;
}

SamplesPtr findSamples(std::string_view name) {
    Bank& b = bank();
    std::lock_guard lock(b.mu);
    auto it = b.byName.find(name);
    return it == b.byName.end() ? nullptr : it->second;
}

std::vector<std::string> sampleNames() {
    Bank& b = bank();
    std::lock_guard lock(b.mu);
    std::vector<std::string> out;
    out.reserve(b.byName.size());
    for (const auto& [name, ptr] : b.byName) out.push_back(name);
    return out;
}

void clearSamples() {
    Bank& b = bank();
    std::lock_guard lock(b.mu);
    b.byName.clear();
}

}  // namespace eng::audio
