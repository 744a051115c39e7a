/*
 * Stateless helpers for the ad code: service and device lookups, a bounded pick from a unit-id
 * list, and log lines that test the log switch on every call.
 */
#include "ads/AdContext.h"

#include <algorithm>

#include "ads/AllAdsSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game::ads {

eng::PlatformServices& servicesOf(const eng::Component& c) {
    return eng::platformServices(c.gameObject().engine());
}

bool internetReachable(eng::sdk::SdkLayer* sdk) {
    return sdk && sdk->device().internetReachable();
}

int memoryMB(eng::sdk::SdkLayer* sdk) {
    return sdk ? sdk->device().systemMemoryMB() : 0;
}

bool developmentBuild(eng::sdk::SdkLayer* sdk) {
    return sdk && sdk->device().isDevelopmentBuild();
}

// Clamps rather than wraps: with two ids, index 5 gives the second. The pointer refers into the
// caller's list and is valid only while that list is unchanged.
const std::string* unitAt(const std::vector<std::string>& ids, int index) {
    if (ids.empty()) return nullptr;
    // Must precede the cast, which would turn -1 into a huge value and select the last id.
    if (index < 0) index = 0;
    return &ids[std::min<size_t>(static_cast<size_t>(index), ids.size() - 1)];
}

void debugLog(std::string_view line) {
    if (AllAdsSettings::showLogs()) eng::Log::info(line);
}
void debugWarning(std::string_view line) {
    if (AllAdsSettings::showLogs()) eng::Log::warning(line);
}
void debugError(std::string_view line) {
    if (AllAdsSettings::showLogs()) eng::Log::error(line);
}

}  // namespace game::ads
