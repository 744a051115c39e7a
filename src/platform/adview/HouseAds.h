#pragma once
// What the simulated ad networks put on the screen, drawn over the game as a real SDK's views would
// be: banners, medium rectangles and adaptive banners where they were placed, and full-screen
// interstitials, rewarded videos, app-open cards and opened banner pages, each with a close
// button. The ads are our own house ads (the maker's other games), since nothing is fetched.
//
// A rewarded video runs a countdown; closing it before the countdown ends skips it, and a skipped
// video pays nothing. Closing goes through the SDK layer's close of the ad on top, the same path
// the scenario's close step takes.
//
// Sizes follow the SDK's screen metrics: an ad of d density-independent pixels is d times the
// screen's height over its height in dp, so the ads keep their share of the screen at any window
// size.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Geometry.h"
#include "platform/render/Overlay.h"
#include "platform/sdk/ad_types.h"
#include "platform/sdk/full_screen.h"
#include "platform/sdk/primary_network.h"

namespace eng {
class Engine;
}

namespace eng::adview {

using render::Rect;

// What the networks show this frame.
struct AdsOnScreen {
    std::vector<sdk::VisibleBanner> banners;
    std::optional<sdk::FullScreenAdInfo> fullScreen;  // the one on top
};

// Screen pixels per density-independent pixel on a screen of that height.
float pixelsPerDp(Vec2 screen, const sdk::ScreenMetrics& metrics);
// Where a banner of that size sits at that position (kept on screen).
Rect bannerRect(const sdk::AdSize& size, sdk::AdPosition position, Vec2 screen, float pxPerDp);

struct HouseAdsOptions {
    float rewardedSeconds = 5.f;  // the rewarded video's length
};

class HouseAds {
  public:
    explicit HouseAds(HouseAdsOptions options = {}) : options_(options) {}

    // Takes this frame's ads and time (unscaled seconds); a full-screen ad's countdown starts when
    // it first shows.
    void update(const AdsOnScreen& ads, double now, Vec2 screen, float pxPerDp);
    // Only time moved: the ads are those of the last update.
    void setTime(double now) { now_ = now; }
    void draw(render::Overlay& o) const;

    // What a press at that point does: close the full-screen ad (finished, or skipped when a
    // rewarded video's countdown still runs), or nothing.
    std::optional<sdk::CloseKind> pressAt(Vec2 p) const;
    // Whether the ads take a press there (a full-screen ad takes every press).
    bool covers(Vec2 p) const;

    // Seconds left of the rewarded video on top (0 once it ran out; nothing when none shows).
    std::optional<float> rewardedRemaining() const;
    const std::vector<std::pair<sdk::VisibleBanner, Rect>>& bannerRects() const { return banners_; }
    // The full-screen ad's card and close button (nothing when none shows).
    std::optional<Rect> cardRect() const;
    std::optional<Rect> closeRect() const;

  private:
    HouseAdsOptions options_;
    Vec2 screen_{};
    float px_ = 1;
    std::vector<std::pair<sdk::VisibleBanner, Rect>> banners_;
    std::optional<sdk::FullScreenAdInfo> top_;
    double shownAt_ = 0, now_ = 0;
};

// Hooks house ads into an engine whose SDK layer is attached (platformServices): presses on the
// close buttons close through the layer, the drawing runs as a UI pass on top of every canvas, and
// taps that land on a full-screen ad never reach the game's widgets. The hooks live as long as the
// engine. Returns the engine's house ads.
HouseAds& install(Engine& e, HouseAdsOptions options = {});
// The engine's house ads, if they are installed.
HouseAds* find(Engine& e);

}  // namespace eng::adview
