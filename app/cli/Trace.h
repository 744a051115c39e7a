#pragma once
// The scenario trace: JSON Lines, one object per line, each starting with "t" (unscaled seconds
// since the run started). Lines may come from any thread; they are written whole.
#include <atomic>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace sniper {

class Trace {
  public:
    explicit Trace(std::FILE* out) : out_(out) {}
    // Sets the time stamp used by lines from now on (the main thread calls it every frame).
    void setTime(double t) { t_.store(t); }
    double time() const { return t_.load(); }
    // Writes {"t": ..., <kind>: <value>, ...extra}.
    void emit(const std::string& kind, nlohmann::ordered_json value,
              const nlohmann::ordered_json& extra = {});

  private:
    std::FILE* out_;
    std::mutex m_;
    std::atomic<double> t_{0};
};

}  // namespace sniper
