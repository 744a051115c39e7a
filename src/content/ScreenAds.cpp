/*
 * Turns a screen's set of ad flags into spots on the display and gives the layout a callback that
 * reports their rectangles as areas to avoid.
 */
#include "content/ScreenAds.h"

#include "ads/AdaptiveBannerAD.h"
#include "frontend/AdsBridge.h"
#include "platform/core/Engine.h"

namespace game::content {

AdSpotList adSpots(unsigned ads) {
    using eng::adview::AdFormat;
    const auto corner = static_cast<eng::sdk::AdPosition>(kAdTopRight);
    AdSpotList spots;
    // Flags combine as bits: 5 (banner and adaptive) fills two spots in that order and leaves
    // `count` at 2.
    if (ads & kBannerAd) spots.spots[spots.count++] = {AdFormat::Banner, corner};
    if (ads & kRectAd) spots.spots[spots.count++] = {AdFormat::MediumRectangle, corner};
    if (ads & kAdaptiveAd) {
        // The component's own default until it exists.
        auto at = eng::sdk::AdPosition::Bottom;
        // A position that does not convert also leaves `at` at the bottom.
        if (const AdaptiveBannerAD* banner = AdaptiveBannerAD::instance.get())
            at = eng::sdk::toAdPosition(banner->_AdPosition).value_or(at);
        spots.spots[spots.count++] = {AdFormat::Adaptive, at};
    }
    return spots;
}

eng::ui::KeepClear& keepClearOfAds(eng::GameObject& go, unsigned ads, eng::ui::KeepClear::Mode mode,
                                   eng::Vec2 minSize) {
    auto& k = go.AddComponent<eng::ui::KeepClear>();
    k.mode = mode;
    k.minSize = minSize;
    eng::Engine& e = go.engine();
    // Spots and metrics are worked out afresh on every call, so the layout follows a banner that
    // appears or moves later.
    k.areas = [&e, ads](eng::Vec2 screen, std::vector<eng::ui::Rect>& out) {
        const eng::sdk::ScreenMetrics metrics = eng::adview::screenMetrics(e);
        for (const auto& spot : adSpots(ads)) out.push_back(eng::adview::spotRect(spot, screen, metrics));
    };
    return k;
}

}  // namespace game::content
