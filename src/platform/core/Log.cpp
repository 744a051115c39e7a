#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
// Lines may come from any thread (the ad networks' handlers log on their own threads). Sinks are
// called one line at a time; the lock is recursive so that a sink may itself log.
struct LogState {
    std::atomic<bool> enabled{true};
    std::atomic<bool> console{true};
    std::recursive_mutex m;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::warning(std::string_view line) {
    write(LogLevel::Warning, line);
}
void Log::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    if (level == LogLevel::Info && !s.enabled.load()) return;
    std::lock_guard lock(s.m);
    if (s.console.load() && level != LogLevel::Info)
        std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "warning",
                     static_cast<int>(line.size()), line.data());
    for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].second(level, line);
}

void Log::setEnabled(bool on) {
    state().enabled.store(on);
}
bool Log::enabled() {
    return state().enabled.load();
}
void Log::setConsole(bool on) {
    state().console.store(on);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.m);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.m);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

}  // namespace eng
