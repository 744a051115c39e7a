#pragma once
// The ads a screen can show, and its layout kept clear of them. A screen names the ads that its
// flow may put up while it shows (the banner and the medium rectangle at the corner the screens
// ask for, the adaptive banner wherever it was placed); the layout then keeps its controls, titles
// and key text out of them at any screen size and density.
#include <array>
#include <cstddef>

#include "platform/adview/AdSpots.h"
#include "platform/core/GameObject.h"
#include "platform/ui/KeepClear.h"

namespace game::content {

enum ScreenAd : unsigned { kBannerAd = 1, kRectAd = 2, kAdaptiveAd = 4 };

// Where those ads go: the banner and the rectangle at the position the screens show them at (top
// right), the adaptive banner at the adaptive banner component's position. At most one spot per
// kind of ad, held in place: the layouts ask for them every frame.
struct AdSpotList {
    std::array<eng::adview::AdSpot, 3> spots{};
    size_t count = 0;
    const eng::adview::AdSpot* begin() const { return spots.data(); }
    const eng::adview::AdSpot* end() const { return spots.data() + count; }
    size_t size() const { return count; }
};
AdSpotList adSpots(unsigned ads);

// Lays `go` out clear of those ads (see KeepClear for the modes); `minSize` is what Fill needs.
eng::ui::KeepClear& keepClearOfAds(eng::GameObject& go, unsigned ads, eng::ui::KeepClear::Mode mode,
                                   eng::Vec2 minSize = {});

}  // namespace game::content
