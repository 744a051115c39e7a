// The ad networks' published test ids: units and placements that always serve test ads and that
// development builds request instead of the configured ids. They live beside the configuration,
// whose defaults they are; the SDK layer and the ad components read them from here.
#pragma once

#include <string_view>

namespace eng::os::test_ids {

// Primary network. One banner id serves the standard banner, the rectangle and the adaptive banner.
inline constexpr std::string_view kBanner = "pnet-test-0000000000/1000000001";
inline constexpr std::string_view kInterstitial = "pnet-test-0000000000/1000000002";
inline constexpr std::string_view kRewarded = "pnet-test-0000000000/1000000003";
inline constexpr std::string_view kAppOpen = "pnet-test-0000000000/1000000004";

// Secondary network.
inline constexpr std::string_view kGameId = "5000001";
inline constexpr std::string_view kInterstitialPlacement = "Interstitial_Test";
inline constexpr std::string_view kRewardedPlacement = "Rewarded_Test";

inline bool isPrimaryTestUnit(std::string_view unit) {
    return unit == kBanner || unit == kInterstitial || unit == kRewarded || unit == kAppOpen;
}

}  // namespace eng::os::test_ids
