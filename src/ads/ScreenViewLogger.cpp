/*
 * Sends a screen-view event on each enable while the internet is reachable, and passes named
 * events to the ad manager if one is alive.
 */
#include "ads/ScreenViewLogger.h"

#include "ads/AdContext.h"
#include "ads/AllAdsSettings.h"

namespace game {

using eng::sdk::AnalyticsService;

void ScreenViewLogger::OnEnable() {
    eng::sdk::SdkLayer* sdk = ads::servicesOf(*this).sdk;
    // An offline view is dropped, not kept for later.
    if (!ads::internetReachable(sdk)) return;
    try {
        sdk->analytics().logEvent(AnalyticsService::kEventScreenView,
                                  {{std::string(AnalyticsService::kParameterScreenName), _ScreenName}});
    } catch (const std::exception& e) {
        ads::debugLog(std::string("Exception Generated") + e.what());
    }
}

void ScreenViewLogger::LogEvent_Analytics(std::string name) {
    if (AllAdsSettings* ads = AllAdsSettings::Instance.get()) ads->LogEvent(std::move(name));
}

}  // namespace game
