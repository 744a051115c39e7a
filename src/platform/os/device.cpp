/*
 * Answers reachability, memory and development-build queries from atomic override slots, falling
 * back to probing the machine where a slot holds kUnset. Setters, simulate and apply all end in
 * those slots, so a change shows at the next query. Relaxed ordering is enough because no slot's
 * value publishes other data.
 */
#include "platform/os/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng::os {

Device::Device() = default;

Device::Device(const DeviceSimulation& simulation) {
    simulate(simulation);
}

bool Device::internetReachable() const {
    int v = internet_.load(std::memory_order_relaxed);
    return v == kUnset ? probeInternet() : v == 1;
}

int Device::systemMemoryMB() const {
    int v = memoryMB_.load(std::memory_order_relaxed);
    return v == kUnset ? probeMemoryMB() : v;
}

bool Device::isDevelopmentBuild() const {
    return development_.load(std::memory_order_relaxed);
}

void Device::setInternet(std::optional<bool> reachable) {
    internet_.store(reachable ? (*reachable ? 1 : 0) : kUnset, std::memory_order_relaxed);
}

void Device::setMemoryMB(std::optional<int> megabytes) {
    memoryMB_.store(megabytes ? *megabytes : kUnset, std::memory_order_relaxed);
}

void Device::setDevelopment(bool development) {
    development_.store(development, std::memory_order_relaxed);
}

void Device::simulate(const DeviceSimulation& s) {
    setInternet(s.internet);
    setMemoryMB(s.memoryMB);
    setDevelopment(s.development);
}

DeviceSimulation Device::simulation() const {
    DeviceSimulation s;
    int i = internet_.load(std::memory_order_relaxed);
    // An unset slot stays an empty optional instead of being probed, so passing the result back to
    // simulate keeps that value tied to the real machine.
    if (i != kUnset) s.internet = i == 1;
    int m = memoryMB_.load(std::memory_order_relaxed);
    if (m != kUnset) s.memoryMB = m;
    s.development = isDevelopmentBuild();
    return s;
}

void Device::apply(const nlohmann::json& step, std::vector<std::string>& problems) {
    // Starts from the current overrides because simulate writes all three values; keys absent from
    // the step would otherwise be reset.
    DeviceSimulation s = simulation();
    applyDeviceSimulation(step, s, problems);
    simulate(s);
}

bool Device::probeInternet() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // Interfaces without an address are listed with a null ifa_addr.
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        // Link-level entries are skipped, so an interface that is up but has no IP address does
        // not count.
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

int Device::probeMemoryMB() {
    // Total RAM does not change while the game runs: read it once.
    static const int total = [] {
        std::ifstream in("/proc/meminfo");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string key;
            long long kb = 0;
            // "MemTotal: 16384000 kB" gives key "MemTotal:" and kb 16384000, hence 16000 MB.
            if (fields >> key >> kb && key == "MemTotal:") return static_cast<int>(kb / 1024);
        }
        // Reached when the file cannot be opened or has no such line; this 0 is then kept for the
        // whole run.
        return 0;
    }();
    return total;
}

}  // namespace eng::os
