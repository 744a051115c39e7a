#pragma once
// Where the primary network's banners sit on the screen, for layouts that keep clear of them: a
// format's size in density-independent pixels (the standard banner 320 x 50, the medium rectangle
// 300 x 250, the adaptive banner the screen's full width by its anchored adaptive height) at one of
// the network's positions, in screen pixels exactly as the house ads draw it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/sdk/ad_types.h"
#include "platform/ui/RectPlacement.h"

namespace eng {
class Engine;
}

namespace eng::adview {

enum class AdFormat { Banner, MediumRectangle, Adaptive };

struct AdSpot {
    AdFormat format = AdFormat::Banner;
    sdk::AdPosition position = sdk::AdPosition::TopRight;
};

// The format's size on a screen with those metrics.
sdk::AdSize adSize(AdFormat format, const sdk::ScreenMetrics& metrics);
// The metrics the engine's networks lay their ads out with (the defaults without an SDK layer).
sdk::ScreenMetrics screenMetrics(Engine& e);
// The spot's rect on a screen of that size.
ui::Rect spotRect(const AdSpot& spot, Vec2 screen, const sdk::ScreenMetrics& metrics);

}  // namespace eng::adview
