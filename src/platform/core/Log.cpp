#include "platform/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
struct LogState {
    bool enabled = true;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    if (level == LogLevel::Info && !s.enabled) return;
    if (s.console && level != LogLevel::Info)
        std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "warning",
                     static_cast<int>(line.size()), line.data());
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

void Log::setEnabled(bool on) { state().enabled = on; }
bool Log::enabled() { return state().enabled; }
void Log::setConsole(bool on) { state().console = on; }

int Log::addSink(Sink sink) {
    auto& s = state();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::removeSink(int id) {
    auto& v = state().sinks;
    std::erase_if(v, [id](auto& p) { return p.first == id; });
}

}  // namespace eng
