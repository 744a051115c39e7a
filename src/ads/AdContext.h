#pragma once
// What the ad components share: the platform services of their engine, the device gates, the
// rotation over unit-id lists and the debug lines behind the ad manager's log switch.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/PlatformServices.h"

namespace eng {
class Component;
}

namespace game::ads {

// The services of the component's engine (made on first use).
eng::PlatformServices& servicesOf(const eng::Component& c);

// Device gates; without an SDK layer the device is unreachable and has no memory.
bool internetReachable(eng::sdk::SdkLayer* sdk);
int memoryMB(eng::sdk::SdkLayer* sdk);
bool developmentBuild(eng::sdk::SdkLayer* sdk);

// The unit id for a rotation index: a list of one id stays on it; nullptr when the list is empty.
const std::string* unitAt(const std::vector<std::string>& ids, int index);
// 0 -> 1, 1 -> 0.
inline int otherUnit(int index) {
    return index == 1 ? 0 : 1;
}

// A debug line of the ads and analytics code: written only while the ad manager's isShowLogs is on.
// Safe on any thread.
void debugLog(std::string_view line);
void debugWarning(std::string_view line);
void debugError(std::string_view line);

}  // namespace game::ads
