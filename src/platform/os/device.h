// The device the game runs on: internet reachability, system memory and the development-build flag.
// Each value comes from the real machine unless configuration or a scenario overrides it. Readable
// from any thread (the ad networks read reachability on their own threads).
#pragma once

#include <atomic>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/config.h"

namespace eng::os {

class Device {
  public:
    Device();  // everything from the real machine, release build
    explicit Device(const DeviceSimulation& simulation);

    bool internetReachable() const;
    int systemMemoryMB() const;
    bool isDevelopmentBuild() const;

    // Overrides; an empty optional returns that value to the real machine.
    void setInternet(std::optional<bool> reachable);
    void setMemoryMB(std::optional<int> megabytes);
    void setDevelopment(bool development);
    void simulate(const DeviceSimulation& simulation);
    DeviceSimulation simulation() const;

    // Applies the keys present in a scenario's device step; problems are appended.
    void apply(const nlohmann::json& step, std::vector<std::string>& problems);

    // The real machine: reachable when a non-loopback network interface is up and has an address
    // (no outside host is contacted); memory is the total RAM in MB.
    static bool probeInternet();
    static int probeMemoryMB();

  private:
    static constexpr int kUnset = -1;
    std::atomic<int> internet_{kUnset};  // kUnset, 0 or 1
    std::atomic<int> memoryMB_{kUnset};
    std::atomic<bool> development_{false};
};

}  // namespace eng::os
