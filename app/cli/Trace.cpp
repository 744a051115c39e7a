/*
 * Turns each event into one line of JSON, built outside the lock, then written and flushed under
 * it, so that lines from several threads do not mix.
 */
#include "cli/Trace.h"

#include <cmath>

namespace sniper {

void Trace::emit(const std::string& kind, nlohmann::ordered_json value, const nlohmann::ordered_json& extra) {
    nlohmann::ordered_json line;
    // Millisecond resolution keeps the trace stable across platforms' float printing.
    line["t"] = std::round(t_.load() * 1000.0) / 1000.0;
    line[kind] = std::move(value);
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8 becomes a replacement character; the default handler would throw.
    std::string s = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard lock(m_);
    std::fputs(s.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace sniper
