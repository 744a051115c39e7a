/*
 * Works out the screen rect of a banner: adSize gives the size in dp, pixelsPerDp the scale, and
 * bannerRect the placement. The last two are shared with the house ads, so layouts and drawing
 * agree.
 */
#include "platform/adview/AdSpots.h"

#include "platform/adview/HouseAds.h"
#include "platform/runtime/PlatformServices.h"

namespace eng::adview {

sdk::AdSize adSize(AdFormat format, const sdk::ScreenMetrics& metrics) {
    switch (format) {
        case AdFormat::MediumRectangle:
            return sdk::AdSize::mediumRectangle();
        case AdFormat::Adaptive:
            return sdk::AdSize::fullWidthAnchoredAdaptive(metrics);
        case AdFormat::Banner:
            // Leaves the switch for the shared return below, which also serves a value outside the
            // enum.
            break;
    }
    return sdk::AdSize::banner();
}

sdk::ScreenMetrics screenMetrics(Engine& e) {
    if (sdk::SdkLayer* layer = sdkLayer(e)) return layer->primary().screen();
    return {};
}

ui::Rect spotRect(const AdSpot& spot, Vec2 screen, const sdk::ScreenMetrics& metrics) {
    const Rect r =
        bannerRect(adSize(spot.format, metrics), spot.position, screen, pixelsPerDp(screen, metrics));
    return {r.x, r.y, r.width, r.height};
}

}  // namespace eng::adview
