/*
 * Checks that a Device answers from its simulated values where they are set and from the real
 * machine where they are not. The static probes supply the real answers, and overrides arrive
 * whole through simulate, singly through setters or as JSON through apply.
 */
#include "platform/os/device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace eng::os {
namespace {

TEST(osDevice, OverridesWinAndClearingThemReturnsToTheRealMachine) {
    Device d;
    const bool realInternet = Device::probeInternet();
    const int realMemory = Device::probeMemoryMB();
    EXPECT_EQ(d.internetReachable(), realInternet);
    EXPECT_EQ(d.systemMemoryMB(), realMemory);
    EXPECT_FALSE(d.isDevelopmentBuild());

    // The opposite of the real answer is simulated, so the override shows whether or not the test
    // machine is online.
    d.simulate({.internet = !realInternet, .memoryMB = 1000, .development = true});
    EXPECT_EQ(d.internetReachable(), !realInternet);
    EXPECT_EQ(d.systemMemoryMB(), 1000);
    EXPECT_TRUE(d.isDevelopmentBuild());

    d.setInternet(std::nullopt);
    d.setMemoryMB(std::nullopt);
    EXPECT_EQ(d.internetReachable(), realInternet);
    EXPECT_EQ(d.systemMemoryMB(), realMemory);
}

TEST(osDevice, MemoryIsTheMachinesTotalInMegabytes) {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    in >> key >> kb;
    ASSERT_EQ(key, "MemTotal:");
    // The kernel gives kB and the division drops the remainder: 2047 kB would count as 1 MB.
    EXPECT_EQ(Device::probeMemoryMB(), kb / 1024);
}

TEST(osDevice, AScenarioStepChangesOnlyTheKeysItHas) {
    Device d(DeviceSimulation{.internet = true, .memoryMB = 4096, .development = false});
    std::vector<std::string> problems;
    d.apply(nlohmann::json::parse(R"({"memory_mb": 1500})"), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(d.internetReachable());
    EXPECT_EQ(d.systemMemoryMB(), 1500);

    // The unknown key is reported without stopping the two good ones, and memory_mb keeps the 1500
    // of the earlier step.
    d.apply(nlohmann::json::parse(R"({"internet": false, "development": true, "speed": 3})"), problems);
    EXPECT_EQ(problems, std::vector<std::string>{"device.speed: unknown key (ignored)"});
    EXPECT_FALSE(d.internetReachable());
    EXPECT_TRUE(d.isDevelopmentBuild());
    EXPECT_EQ(d.simulation(), (DeviceSimulation{.internet = false, .memoryMB = 1500, .development = true}));
}

}  // namespace
}  // namespace eng::os
