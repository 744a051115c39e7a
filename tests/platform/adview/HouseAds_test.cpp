/*
 * Checks the house ads at three levels: the pure geometry of a banner's rectangle, the drawing of
 * a single banner into an overlay, and whole ads run through an engine with an SDK layer attached.
 * In the last group an ad is created on the layer's primary network, loaded, given a second of
 * frames and then shown, after which the tests read its rectangles or click on it. Coordinates are
 * screen pixels with y growing upwards, and ad sizes are in dp, turned into pixels by a factor
 * taken from the screen.
 */
#include "platform/adview/HouseAds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/runtime/PlatformServices.h"
#include "platform/sdk/sdk_layer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Selectable.h"

namespace eng::adview {
namespace {

using render::Overlay;

// Half a pixel of slack absorbs the rounding of sizes that are scaled from dp.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.5f);
    EXPECT_NEAR(got.y, want.y, 0.5f);
    EXPECT_NEAR(got.width, want.width, 0.5f);
    EXPECT_NEAR(got.height, want.height, 0.5f);
}

// The factor shrinks with the window: 3 px per dp at 1920 x 1080, 2 at 1280 x 720. A 320 x 50 dp
// banner is therefore 960 x 150 on the first and 640 x 100 on the second, where TopRight puts it
// at x = 1280 - 640 = 640 and y = 720 - 100 = 620.
TEST(HouseAds, BannersSitWhereTheyWerePlacedAndScaleWithTheScreen) {
    const sdk::ScreenMetrics metrics;  // 1920 x 1080 at 3 px per dp: 360 dp tall
    const sdk::AdSize adaptive = sdk::AdSize::fullWidthAnchoredAdaptive(metrics);  // 640 x 54 dp
    struct Case {
        sdk::AdSize size;
        sdk::AdPosition pos;
        Vec2 screen;
        Rect want;
    };
    // In the last row the adaptive banner would be 640 x 2 = 1280 px wide; it is cut to the
    // screen's 1000, while its height stays 54 x 2 = 108, so its lower edge lies at 720 - 108 =
    // 612.
    const Case cases[] = {
        {sdk::AdSize::banner(), sdk::AdPosition::Top, {1920, 1080}, {480, 930, 960, 150}},
        {sdk::AdSize::banner(), sdk::AdPosition::Bottom, {1920, 1080}, {480, 0, 960, 150}},
        {sdk::AdSize::banner(), sdk::AdPosition::TopRight, {1920, 1080}, {960, 930, 960, 150}},
        {sdk::AdSize::banner(), sdk::AdPosition::BottomLeft, {1920, 1080}, {0, 0, 960, 150}},
        {sdk::AdSize::banner(), sdk::AdPosition::Center, {1920, 1080}, {480, 465, 960, 150}},
        // A smaller window: the same share of the screen.
        {sdk::AdSize::banner(), sdk::AdPosition::TopRight, {1280, 720}, {640, 620, 640, 100}},
        {sdk::AdSize::mediumRectangle(), sdk::AdPosition::TopRight, {1280, 720}, {680, 220, 600, 500}},
        {sdk::AdSize::mediumRectangle(), sdk::AdPosition::BottomRight, {1920, 1080}, {1020, 0, 900, 750}},
        {adaptive, sdk::AdPosition::Bottom, {1280, 720}, {0, 0, 1280, 108}},
        // Never wider than a narrower screen.
        {adaptive, sdk::AdPosition::Top, {1000, 720}, {0, 612, 1000, 108}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "position " << int(c.pos) << " on " << c.screen.x << "x" << c.screen.y);
        expectRect(bannerRect(c.size, c.pos, c.screen, pixelsPerDp(c.screen, metrics)), c.want);
    }
}

// The extent of what the overlay fills (rectangles and triangles; text lies inside them).
Rect extent(const Overlay& o) {
    // The bounds start inverted, so the first point added sets all four. An overlay without
    // commands would leave them inverted, with a negative width and height, so the caller first
    // asserts that something was drawn.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    for (const auto& cmd : o.commands()) {
        if (auto* r = std::get_if<Overlay::FillRect>(&cmd)) {
            add(r->rect.x, r->rect.y);
            add(r->rect.xMax(), r->rect.yMax());
        } else if (auto* t = std::get_if<Overlay::DrawTriangles>(&cmd)) {
            // Other kinds of command fall through both branches and leave the bounds as they are.
            for (const auto& v : *t->vertices) add(v.position.x, v.position.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Each case builds its own HouseAds, hands it a banner by hand without any SDK, and compares the
// extent of the drawing with the rectangle from bannerRect. An update with an empty state must
// then leave nothing to draw.
TEST(HouseAds, ABannerIsDrawnInsideItsPlaceOnlyWhileTheNetworkShowsIt) {
    struct Case {
        sdk::AdPosition pos;
        Vec2 screen;
    };
    for (const Case& c :
         {Case{sdk::AdPosition::Top, {1920, 1080}}, Case{sdk::AdPosition::Bottom, {1920, 1080}},
          Case{sdk::AdPosition::Top, {960, 540}}, Case{sdk::AdPosition::BottomRight, {960, 540}}}) {
        SCOPED_TRACE(testing::Message() << "position " << int(c.pos) << " on " << c.screen.x);
        // 3 on the full-size screen and 1.5 on 960 x 540, where the banner is 480 x 75 px.
        const float px = pixelsPerDp(c.screen, {});
        HouseAds ads;
        AdsOnScreen on;
        on.banners.push_back({1, "banner", "unit", sdk::AdSize::banner(), c.pos, true});
        ads.update(on, 0, c.screen, px);
        Overlay o;
        ads.draw(o);
        ASSERT_FALSE(o.commands().empty());
        const Rect want = bannerRect(sdk::AdSize::banner(), c.pos, c.screen, px);
        const Rect got = extent(o);
        // Its drop shadow may stick out by a pixel per dp.
        EXPECT_GE(got.x, want.x - px - 0.5f);
        EXPECT_GE(got.y, want.y - px - 0.5f);
        EXPECT_LE(got.xMax(), want.xMax() + px + 0.5f);
        EXPECT_LE(got.yMax(), want.yMax() + px + 0.5f);
        // The four bounds above would also accept a tiny drawing; this one demands that it fills
        // at least nearly the whole place.
        EXPECT_GT(got.width * got.height, want.width * want.height * 0.95f);
        EXPECT_FALSE(ads.covers(c.screen * 0.5f)) << "a banner leaves the game its taps";

        ads.update({}, 1, c.screen, px);
        // A fresh overlay is needed, since the first one still holds the commands of the earlier
        // draw.
        Overlay none;
        ads.draw(none);
        EXPECT_TRUE(none.commands().empty());
    }
}

// An engine with an SDK layer on the manual clock and its house ads.
class HouseAdsOnScreen : public ::testing::Test {
  protected:
    // The engine is made current before anything is built on it. The hook from attachSdk is kept
    // because TearDown needs it to detach.
    void SetUp() override {
        e.makeCurrent();
        layer = std::make_unique<sdk::SdkLayer>(os::Config::defaults(), device,
                                                sdk::SdkOptions{.clock = sdk::ClockMode::Manual});
        hook = attachSdk(e, *layer);
        ads = &install(e, HouseAdsOptions{.rewardedSeconds = 2.f});
    }
    // The engine is a member and outlives this call, so the layer is detached from it first and
    // only then destroyed.
    void TearDown() override {
        detachSdk(e, hook);
        layer.reset();
    }
    // Time passes here only in steps of a sixtieth of a second, with no real waiting: frames(0.5f)
    // is about 30 steps.
    void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) e.step(1.f / 60);
    }
    // Press and release each get a step of their own, so that the engine sees the button down in
    // one frame and up in the next. A click thus adds two frames to the time an ad has been
    // showing.
    void click(Vec2 p) {
        auto& in = input::InputState::of(e);
        in.mouseMove(p);
        in.mouseButton(0, true);
        e.step(1.f / 60);
        in.mouseButton(0, false);
        e.step(1.f / 60);
    }
    // Without a close button this yields the origin, so a click meant for the button would land in
    // the screen's corner.
    Vec2 closeCentre() const {
        auto r = ads->closeRect();
        return r ? Vec2{r->x + r->width * 0.5f, r->y + r->height * 0.5f} : Vec2{};
    }

    Engine e;
    os::Device device{os::DeviceSimulation{true, 4096, false}};
    std::unique_ptr<sdk::SdkLayer> layer;
    // What attachSdk returned, to be given back to detachSdk.
    int hook = 0;
    // Set by install in SetUp; the fixture only points to it and does not delete it.
    HouseAds* ads = nullptr;
};

// The house ads copy the networks' banners only when they changed: every change still shows on
// the next frame.
TEST_F(HouseAdsOnScreen, BannersFollowTheNetworkFromOneFrameToTheNext) {
    auto banner = layer->primary().createBannerView("b", sdk::AdSize::banner(), sdk::AdPosition::Top);
    banner->loadAd({});
    banner->show();
    // The load needs frames to finish, so the banner is looked for only after a second of them.
    frames(1.f);
    ASSERT_EQ(ads->bannerRects().size(), 1u);
    // Copied by value, because the list it comes from changes when the banner moves.
    const Rect top = ads->bannerRects()[0].second;
    banner->setPosition(sdk::AdPosition::Bottom);
    e.step(1.f / 60);
    ASSERT_EQ(ads->bannerRects().size(), 1u);
    // With y growing upwards, the bottom position has the smaller y.
    EXPECT_LT(ads->bannerRects()[0].second.y, top.y) << "moved down";
    banner->hide();
    e.step(1.f / 60);
    EXPECT_TRUE(ads->bannerRects().empty());
    banner->show();
    e.step(1.f / 60);
    EXPECT_EQ(ads->bannerRects().size(), 1u);
}

// The countdown is set to 2 seconds in SetUp. Closing after 1.8 s earns nothing, even with the
// click's two frames on top (about 1.83 s); after 2.3 s the reward comes exactly once. The close
// event is expected in all three cases.
TEST_F(HouseAdsOnScreen, TheRewardedVideoPaysOnlyWhenItsCountdownRanOut) {
    struct Case {
        float watched;
        int earned;
    };
    for (const Case& c : {Case{0.5f, 0}, Case{1.8f, 0}, Case{2.3f, 1}}) {
        SCOPED_TRACE(testing::Message() << "closed after " << c.watched << " s");
        // Declared before the ad, so that they outlive the handle whose callbacks refer to them.
        std::atomic<int> earned{0}, closed{0};
        auto rewarded = layer->primary().createRewardedAd("r");
        rewarded->onUserEarnedReward().add([&](const sdk::Reward&) { ++earned; });
        rewarded->onAdClosed().add([&] { ++closed; });
        rewarded->loadAd({});
        frames(1.f);
        rewarded->show();
        frames(c.watched);
        // The value must still be present after the countdown ran out: at 2.3 s it is no longer
        // above zero, but the ad stays up until it is closed.
        ASSERT_TRUE(ads->rewardedRemaining());
        EXPECT_EQ(*ads->rewardedRemaining() > 0, c.earned == 0);
        click(closeCentre());
        frames(0.1f);
        EXPECT_EQ(closed.load(), 1);
        EXPECT_EQ(earned.load(), c.earned);
        // The layer must be free again here, as the next case shows its own ad on it.
        EXPECT_FALSE(layer->showingFullScreenAd());
    }
}

TEST_F(HouseAdsOnScreen, AClickOnTheCloseButtonClosesTheAdAndNoTapGoesThroughWhileItShows) {
    // A button under everything, to see where taps go.
    auto& canvas = e.createObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::GraphicRaycaster>();
    auto& back = e.createObject("Back", &canvas.transform());
    back.AddComponent<ui::RectPlacement>().stretch();
    back.AddComponent<ui::Image>();
    back.AddComponent<ui::Button>();
    // One step so that the canvas is laid out before the hit test below.
    e.step(1.f / 60);
    const Vec2 middle = ui::screenSize() * 0.5f;
    // Proves that the button can be hit without an ad; otherwise the misses further down would say
    // nothing about the ad.
    ASSERT_TRUE(ui::hitTest(middle));

    std::atomic<int> closed{0};
    auto inter = layer->primary().createInterstitialAd("i");
    inter->onAdClosed().add([&] { ++closed; });
    inter->loadAd({});
    frames(1.f);
    inter->show();
    frames(0.2f);
    ASSERT_TRUE(ads->cardRect());
    EXPECT_FALSE(ui::hitTest(middle)) << "the ad covers the game";

    click(middle);  // on the card, not its close button
    frames(0.1f);
    EXPECT_EQ(closed.load(), 0);
    EXPECT_TRUE(layer->showingFullScreenAd());

    // The press on the close button closes; its release still belongs to the ad.
    auto& in = input::InputState::of(e);
    // Spelled out instead of calling click and then running frames, so that the hit test comes
    // directly after the release, when a tap could still slip through to the button.
    in.mouseMove(closeCentre());
    in.mouseButton(0, true);
    e.step(1.f / 60);
    in.mouseButton(0, false);
    e.step(1.f / 60);
    EXPECT_FALSE(ui::hitTest(closeCentre())) << "the closing press must not tap the game";
    frames(0.1f);
    EXPECT_EQ(closed.load(), 1);
    EXPECT_FALSE(ads->cardRect());
    EXPECT_TRUE(ui::hitTest(middle)) << "taps reach the game again";
}

}  // namespace
}  // namespace eng::adview
