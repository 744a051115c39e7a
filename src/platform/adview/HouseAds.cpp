/*
 * Draws the ads the SDK layer reports as showing, using overlay shapes and text, and turns presses
 * on them into close results. install() makes one Host per engine; its frame() runs before the
 * update, refreshes HouseAds when the ads or the screen changed, advances its clock otherwise, and
 * then handles presses. A UI pass draws from that state, and a tap cover keeps the UI beneath from
 * taking a press that belongs to an ad. Positions are in screen pixels with y growing upwards, and
 * px is the number of pixels per dp.
 */
#include "platform/adview/HouseAds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/runtime/PlatformServices.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectPlacement.h"

namespace eng::adview {

namespace {

using render::Color;
using render::Overlay;
using render::TextAnchor;
using render::TextStyle;

constexpr float kPi = 3.14159265f;

// The house ads' colours.
const Color kInk{0.1f, 0.12f, 0.16f, 1};
const Color kPaper{0.97f, 0.97f, 0.95f, 1};
const Color kBrand{0.12f, 0.45f, 0.85f, 1};
const Color kBrandDark{0.05f, 0.16f, 0.35f, 1};
const Color kGo{0.2f, 0.7f, 0.3f, 1};
const Color kBadge{0.98f, 0.76f, 0.15f, 1};

// Built from separate triangles that share the centre: the default 28 steps give 84 vertices and
// about 12.9 degrees per slice.
void disc(Overlay& o, Vec2 c, float r, Color col, int steps = 28) {
    std::vector<Overlay::Vertex> v;
    v.reserve(size_t(steps) * 3);
    for (int i = 0; i < steps; ++i) {
        float a0 = 2 * kPi * float(i) / float(steps), a1 = 2 * kPi * float(i + 1) / float(steps);
        v.push_back({c, {0.5f, 0.5f}, col});
        v.push_back({{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r}, {}, col});
        v.push_back({{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r}, {}, col});
    }
    o.triangles(std::move(v));
}

// A vertical gradient in bands about 4 pixels tall (the overlay's rectangles are flat).
void gradient(Overlay& o, Rect r, Color bottom, Color top) {
    // A rect 100 pixels tall gets 25 bands. The lower limit keeps two colours in a tiny rect;
    // above 640 pixels the cap of 160 makes the bands taller than 4 pixels.
    const int bands = std::clamp(int(r.height / 4.f), 2, 160);
    for (int i = 0; i < bands; ++i) {
        // Taken at the band's middle, so the end colours are approached but not reached: two bands
        // use 0.25 and 0.75.
        float t = (float(i) + 0.5f) / float(bands);
        // The extra half pixel of height overlaps the next band, so rounding leaves no gap between
        // them.
        o.fillRect({r.x, r.y + r.height * float(i) / float(bands), r.width, r.height / float(bands) + 0.5f},
                   Color::lerp(bottom, top, t));
    }
}

// Dark towers along the bottom of a rect, with lit windows.
void skyline(Overlay& o, Rect r, int count, float px) {
    const float bw = r.width / float(count);
    for (int i = 0; i < count; ++i) {
        // For i from 0 the remainder runs 0, 5, 3, 1, 6, 4, 2 and repeats, so towers are 20% to
        // 56% of the rect's height. The fixed sequence keeps the skyline the same from frame to
        // frame.
        const float bh = r.height * (0.2f + 0.06f * float((i * 5) % 7));
        const Rect b{r.x + bw * float(i), r.y, bw - px, bh};
        o.fillRect(b, Color{0.07f, 0.06f, 0.12f, 1});
        const float win = std::max(3.f, 4 * px);
        // Counts windows in place of a random draw, so the lights do not flicker. A window is lit
        // when k mod 5 is 0 or 3, two in five; as 31 mod 5 is 1, each tower starts one step
        // further along that pattern.
        int k = i * 31;
        for (float y = b.y + win * 2; y < b.yMax() - win * 2; y += win * 3.5f)
            for (float x = b.x + win; x < b.xMax() - win * 2; x += win * 3.f)
                if ((k++ * 7) % 5 < 2) o.fillRect({x, y, win, win * 1.5f}, Color{1, 0.82f, 0.45f, 0.85f});
    }
}

// Draws text as a single line, without wrapping or markup; the box serves to align it.
void label(Overlay& o, std::string_view s, Rect box, float size, Color c,
           TextAnchor a = TextAnchor::MiddleCenter) {
    TextStyle st;
    st.size = size;
    st.color = c;
    st.alignment = a;
    st.wrap = false;
    st.richText = false;
    o.text(s, box, st);
}

// A small reticle: the house ads' logo.
void logo(Overlay& o, Vec2 c, float r, Color ring, Color dot) {
    // The rings come from painting smaller discs over larger ones, so the order matters: ring
    // colour and paper alternate inwards, then the cross hairs go over them and the dot over
    // those.
    disc(o, c, r, ring);
    disc(o, c, r * 0.78f, kPaper);
    disc(o, c, r * 0.56f, ring);
    disc(o, c, r * 0.36f, kPaper);
    o.fillRect({c.x - r, c.y - r * 0.06f, r * 2, r * 0.12f}, kInk);
    o.fillRect({c.x - r * 0.06f, c.y - r, r * 0.12f, r * 2}, kInk);
    disc(o, c, r * 0.14f, dot);
}

// The given point is the tag's upper left corner; as y grows upwards, the rect's origin lies 14 dp
// below it.
void adTag(Overlay& o, Vec2 topLeft, float px) {
    Rect tag{topLeft.x, topLeft.y - 14 * px, 22 * px, 14 * px};
    o.fillRect(tag, kBadge);
    label(o, "Ad", tag, 10 * px, kInk);
}

// Where the close button sits: the top-right corner of the screen, 24 dp across.
Vec2 closeCentre(Vec2 screen, float px) {
    // With the 14 dp radius of closeRadius(), the disc's edge stays 12 dp from the top and right
    // of the screen.
    return {screen.x - 26 * px, screen.y - 26 * px};
}
float closeRadius(float px) {
    return 14 * px;
}

// The dim look marks a rewarded ad that is still counting down; the button takes presses all the
// same, and pressAt() then reports a skip.
void closeButton(Overlay& o, Vec2 c, float r, bool dim) {
    disc(o, c, r + 2, Color{0, 0, 0, 0.5f});
    disc(o, c, r, dim ? Color{0.35f, 0.35f, 0.38f, 0.9f} : Color{0.95f, 0.95f, 0.95f, 1});
    const Color x = dim ? Color{0.8f, 0.8f, 0.8f, 1} : kInk;
    label(o, "\xC3\x97", {c.x - r, c.y - r, 2 * r, 2 * r}, r * 1.5f, x);  // ×
}

// The medium rectangle gets the card layout and other kinds the strip. The strip's parts are
// fractions of its height, so they also fit an adaptive banner's height.
void drawBanner(Overlay& o, const sdk::VisibleBanner& b, Rect r, float px) {
    const bool rect = b.size.kind == sdk::AdSize::Kind::MediumRectangle;
    // Painted first and one dp larger on each side, so a dark edge remains around the banner.
    o.fillRect({r.x - px, r.y - px, r.width + 2 * px, r.height + 2 * px}, Color{0, 0, 0, 0.35f});
    if (rect) {
        // A card: a picture above, the title and an install button below.
        gradient(o, r, kPaper, Color{0.9f, 0.92f, 0.96f, 1});
        // On a 300 x 250 card at px 1 the picture is 284 x 125 and spans 105 to 230 above the
        // card's bottom, which leaves the lower part for the text and the button.
        Rect pic{r.x + 8 * px, r.y + r.height * 0.42f, r.width - 16 * px, r.height * 0.5f};
        gradient(o, pic, Color{0.95f, 0.55f, 0.25f, 1}, kBrandDark);
        skyline(o, pic, 9, px);
        logo(o, {pic.x + pic.width * 0.5f, pic.y + pic.height * 0.62f}, pic.height * 0.2f,
             Color{0.85f, 0.15f, 0.1f, 1}, Color{0.85f, 0.15f, 0.1f, 1});
        label(o, "CITY DEFENDER", {r.x, r.y + r.height * 0.26f, r.width, r.height * 0.14f}, 20 * px, kInk);
        label(o, "Hold the line. Free to play.", {r.x, r.y + r.height * 0.17f, r.width, r.height * 0.1f},
              12 * px, Color{0.35f, 0.37f, 0.4f, 1});
        Rect go{r.x + r.width * 0.25f, r.y + 8 * px, r.width * 0.5f, r.height * 0.12f};
        o.fillRect(go, kGo);
        label(o, "INSTALL", go, 14 * px, Color::white());
    } else {
        // A strip: the logo, the title and tagline, an install button at the right.
        gradient(o, r, Color{0.9f, 0.92f, 0.95f, 1}, kPaper);
        const float h = r.height;
        logo(o, {r.x + h * 0.5f, r.y + h * 0.5f}, h * 0.36f, kBrand, Color{0.85f, 0.15f, 0.1f, 1});
        // The text ends 1.6 h before the right edge and the button starts 1.5 h before it, so they
        // do not meet. On a 320 x 50 strip at px 1 the text spans x 50 to 240 and the button 245
        // to 310.
        Rect text{r.x + h, r.y + h * 0.5f, r.width - h * 2.6f, h * 0.42f};
        label(o, "CITY DEFENDER", text, std::min(h * 0.34f, 18 * px), kInk, TextAnchor::MiddleLeft);
        label(o, "Hold the line. Free to play.", {text.x, r.y + h * 0.12f, text.width, h * 0.36f},
              std::min(h * 0.24f, 12 * px), Color{0.35f, 0.37f, 0.4f, 1}, TextAnchor::MiddleLeft);
        Rect go{r.xMax() - h * 1.5f, r.y + h * 0.22f, h * 1.3f, h * 0.56f};
        o.fillRect(go, kGo);
        label(o, "INSTALL", go, std::min(h * 0.24f, 12 * px), Color::white());
    }
    adTag(o, {r.x, r.yMax()}, px);
    if (b.testAd)
        label(o, "Test Ad", {r.x, r.yMax() - 14 * px, r.width, 14 * px}, 10 * px, Color{0.6f, 0.1f, 0.1f, 1});
}

}  // namespace

// Scales by height: a device 1080 pixels tall at density 2 is 540 dp tall, so a 720 pixel screen
// gives about 1.33 pixels per dp.
float pixelsPerDp(Vec2 screen, const sdk::ScreenMetrics& m) {
    // Without a positive density the device's pixels count as dp.
    const float dpTall = m.density > 0 ? float(m.heightPx) / m.density : float(m.heightPx);
    // Falls back to 1 when either height is not positive, which also avoids a division by zero.
    return dpTall > 0 && screen.y > 0 ? screen.y / dpTall : 1.f;
}

Rect bannerRect(const sdk::AdSize& size, sdk::AdPosition pos, Vec2 screen, float px) {
    // Cut to the screen, so a large banner or scale cannot push x or y below zero. At px 2 a 320 x
    // 50 banner becomes 640 x 100.
    const float w = std::min(float(size.width) * px, screen.x),
                h = std::min(float(size.height) * px, screen.y);
    // Starts at top centre, and the cases change just the axis that differs. A 640 x 100 banner on
    // a 1280 x 720 screen sits at x 320, y 620 for Top, and at x 640, y 0 for BottomRight.
    float x = (screen.x - w) * 0.5f, y = screen.y - h;
    switch (pos) {
        case sdk::AdPosition::Top:
            break;
        case sdk::AdPosition::Bottom:
            y = 0;
            break;
        case sdk::AdPosition::TopLeft:
            x = 0;
            break;
        case sdk::AdPosition::TopRight:
            x = screen.x - w;
            break;
        case sdk::AdPosition::BottomLeft:
            x = 0;
            y = 0;
            break;
        case sdk::AdPosition::BottomRight:
            x = screen.x - w;
            y = 0;
            break;
        case sdk::AdPosition::Center:
            y = (screen.y - h) * 0.5f;
            break;
    }
    return {x, y, w, h};
}

// Rebuilds the banner rects on each call but keeps the start time of an unchanged full-screen ad,
// so a resize or a banner change does not restart its countdown.
void HouseAds::update(const AdsOnScreen& ads, double now, Vec2 screen, float pxPerDp) {
    screen_ = screen;
    px_ = pxPerDp;
    now_ = now;
    banners_.clear();
    for (const auto& b : ads.banners)
        banners_.push_back({b, bannerRect(b.size, b.position, screen, pxPerDp)});
    if (!ads.fullScreen) {
        // Forgetting the ad here means that the same one shown again later gets a new start time.
        top_.reset();
    } else if (!top_ || top_->id != ads.fullScreen->id || top_->network != ads.fullScreen->network) {
        top_ = ads.fullScreen;
        shownAt_ = now;
    }
}

// Empty when no rewarded ad is up, which is distinct from 0, a rewarded ad whose time has run out.
std::optional<float> HouseAds::rewardedRemaining() const {
    if (!top_ || top_->format != "rewarded") return std::nullopt;
    // With rewardedSeconds at 5 and a start at 100, a clock of 102 leaves 3 s and a clock of 107
    // gives 0, not -2.
    return std::max(0.f, options_.rewardedSeconds - float(now_ - shownAt_));
}

std::optional<Rect> HouseAds::cardRect() const {
    if (!top_) return std::nullopt;
    if (top_->format == "rewarded" || top_->format == "app_open") return Rect{0, 0, screen_.x, screen_.y};
    // The second width limit keeps the card from stretching on wide screens: 1280 x 720 gives
    // 998.4 x 576 by the first limit, 2400 x 1080 gives 1620 x 864 by the second.
    const float w = std::min(screen_.x * 0.78f, screen_.y * 1.5f), h = screen_.y * 0.8f;
    return Rect{(screen_.x - w) * 0.5f, (screen_.y - h) * 0.5f, w, h};
}

std::optional<Rect> HouseAds::closeRect() const {
    if (!top_) return std::nullopt;
    const Vec2 c = closeCentre(screen_, px_);
    // 14 dp plus 6 dp gives a square 40 dp wide, whose outer sides end 6 dp from the screen's
    // edges.
    const float r = closeRadius(px_) + 6 * px_;  // a finger's slack around the button
    return Rect{c.x - r, c.y - r, 2 * r, 2 * r};
}

// An empty result means the press missed the close button and the ad stays up.
std::optional<sdk::CloseKind> HouseAds::pressAt(Vec2 p) const {
    auto close = closeRect();
    if (!close || !close->contains(p)) return std::nullopt;
    auto left = rewardedRemaining();
    // For formats other than rewarded, left is empty and the close counts as finished.
    return left && *left > 0 ? sdk::CloseKind::Skipped : sdk::CloseKind::Finished;
}

// The point is ignored: a full-screen ad claims the whole screen, even beside its card, while
// banners claim nothing.
bool HouseAds::covers(Vec2) const {
    return top_.has_value();
}

// Paints back to front: banners, then the full-screen ad over them. A format that matches none of
// the names tested gets the interstitial card.
void HouseAds::draw(Overlay& o) const {
    for (const auto& [b, r] : banners_) drawBanner(o, b, r, px_);
    if (!top_) return;
    const float px = px_, W = screen_.x, H = screen_.y;
    // Has a value here, because cardRect() is empty only without top_.
    const Rect card = *cardRect();
    const std::string& f = top_->format;
    if (f == "rewarded") {
        // The video: a dusk city under a sweeping scope, a progress bar and the countdown.
        const float t = float(now_ - shownAt_), len = std::max(options_.rewardedSeconds, 0.01f);
        gradient(o, card, Color{0.9f, 0.45f, 0.2f, 1}, Color{0.08f, 0.06f, 0.2f, 1});
        skyline(o, {0, 0, W, H * 0.9f}, 16, px);
        // The scope swings between 0.3 and 0.7 of the width in about 4.8 s and between 0.45 and
        // 0.65 of the height in about 7 s. The unequal periods keep it from tracing one short
        // loop.
        const Vec2 c{W * (0.3f + 0.4f * (0.5f + 0.5f * std::sin(t * 1.3f))),
                     H * (0.55f + 0.1f * std::sin(t * 0.9f))};
        const float r = H * 0.18f;
        disc(o, c, r, Color{1, 1, 1, 0.12f});
        o.fillRect({c.x - r, c.y - px, 2 * r, 2 * px}, Color{0, 0, 0, 0.8f});
        o.fillRect({c.x - px, c.y - r, 2 * px, 2 * r}, Color{0, 0, 0, 0.8f});
        label(o, "CITY DEFENDER", {0, H * 0.78f, W, H * 0.1f}, 34 * px, Color::white());
        // The ad can stay up after its time, so the clamp holds the bar at full width; the minimum
        // on len avoids a division by zero.
        const float frac = std::clamp(t / len, 0.f, 1.f);
        o.fillRect({0, 0, W, 5 * px}, Color{1, 1, 1, 0.25f});
        o.fillRect({0, 0, W * frac, 5 * px}, kBadge);
        auto left = rewardedRemaining();
        // Rounded up, so 2.1 s left reads as 3 and the text does not show 0 while a close still
        // counts as a skip.
        const std::string note = left && *left > 0 ? fmt::format("Reward in {} s", int(std::ceil(*left)))
                                                   : std::string("Reward granted");
        // The pill ends 50 dp from the right edge and the close button's disc begins 40 dp from
        // it, so they stay apart.
        Rect pill{W - 190 * px, H - 42 * px, 140 * px, 32 * px};
        o.fillRect(pill, Color{0, 0, 0, 0.55f});
        label(o, note, pill, 13 * px, Color::white());
        adTag(o, {8 * px, H - 8 * px}, px);
        // Dimmed by the same test with which pressAt() chooses Skipped, so the look and the result
        // agree.
        closeButton(o, closeCentre(screen_, px), closeRadius(px), left && *left > 0);
        // The rewarded ad has drawn its own tag and button, and must not get the shade and the
        // shared ones below.
        return;
    }
    // Darkens the whole screen, banners included, since the interstitial and banner-page cards
    // leave a margin around them.
    o.fillRect({0, 0, W, H}, Color{0, 0, 0, 0.85f});
    if (f == "app_open") {
        gradient(o, card, kBrandDark, kBrand);
        logo(o, {W * 0.5f, H * 0.6f}, H * 0.12f, Color{0.85f, 0.15f, 0.1f, 1}, Color{0.85f, 0.15f, 0.1f, 1});
        label(o, "Welcome back", {0, H * 0.36f, W, H * 0.1f}, 30 * px, Color::white());
        Rect go{W * 0.5f - 110 * px, H * 0.14f, 220 * px, 44 * px};
        o.fillRect(go, Color{1, 1, 1, 0.9f});
        label(o, "Continue to app  \xE2\x80\xBA", go, 16 * px, kBrandDark);  // ›
    } else if (f == "banner") {
        // The page behind a clicked banner.
        o.fillRect(card, kPaper);
        o.fillRect({card.x, card.yMax() - 36 * px, card.width, 36 * px}, kBrand);
        label(o, "citydefender.example", {card.x, card.yMax() - 36 * px, card.width, 36 * px}, 14 * px,
              Color::white());
        logo(o, {card.x + card.width * 0.5f, card.y + card.height * 0.55f}, card.height * 0.14f, kBrand,
             Color{0.85f, 0.15f, 0.1f, 1});
        label(o, "CITY DEFENDER", {card.x, card.y + card.height * 0.22f, card.width, card.height * 0.1f},
              26 * px, kInk);
    } else {
        // Interstitial: the house ad's card.
        o.fillRect({card.x - 2 * px, card.y - 2 * px, card.width + 4 * px, card.height + 4 * px},
                   Color{1, 1, 1, 0.2f});
        gradient(o, card, Color{0.95f, 0.55f, 0.25f, 1}, kBrandDark);
        skyline(o, card, 12, px);
        logo(o, {card.x + card.width * 0.5f, card.y + card.height * 0.62f}, card.height * 0.13f,
             Color{0.85f, 0.15f, 0.1f, 1}, Color{0.85f, 0.15f, 0.1f, 1});
        label(o, "CITY DEFENDER", {card.x, card.y + card.height * 0.36f, card.width, card.height * 0.1f},
              32 * px, Color::white());
        label(o, "Hold the line. Free to play.",
              {card.x, card.y + card.height * 0.28f, card.width, card.height * 0.07f}, 16 * px,
              Color{1, 1, 1, 0.85f});
        Rect go{card.x + card.width * 0.5f - 90 * px, card.y + card.height * 0.08f, 180 * px, 40 * px};
        o.fillRect(go, kGo);
        label(o, "INSTALL", go, 16 * px, Color::white());
    }
    adTag(o, {card.x + 6 * px, card.yMax() - 6 * px}, px);
    // Drawn bright because these formats have no countdown. It sits in the screen's corner, not
    // the card's, to match closeRect().
    closeButton(o, closeCentre(screen_, px), closeRadius(px), false);
}

// ---- the engine's house ads

namespace {

// Gathers the layer's current ads into one value, so that drawing and hit tests work without
// asking the layer again.
AdsOnScreen adsOf(sdk::SdkLayer& layer) {
    AdsOnScreen a;
    a.banners = layer.visibleBanners();
    a.fullScreen = layer.showingFullScreenAd();
    return a;
}

struct Host;
// The host whose cover the UI asks (the newest engine's).
Host* g_coverOwner = nullptr;

// Ties one engine's HouseAds to its frame hook, UI pass and tap cover. Copying is disabled because
// those callbacks refer to this object and its destructor undoes registrations.
struct Host {
    explicit Host(Engine& e) : engine(&e) {}
    ~Host() {
        // pass is 0 until install() registers one, so a host without a pass removes none.
        if (pass) render::removeUiPass(pass);
        // The cover is shared by all engines, so an older host must not clear the one a newer host
        // has set.
        if (g_coverOwner == this) {
            ui::setTapCover({});
            g_coverOwner = nullptr;
        }
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Refreshes the ads before looking at input, so a press is judged against what is showing now.
    // Without an SDK layer it returns early and leaves the state alone.
    void frame() {
        sdk::SdkLayer* layer = sdkLayer(*engine);
        if (!layer) return;
        const Vec2 screen = ui::screenSize();
        const float px = pixelsPerDp(screen, layer->primary().screen());
        // Unscaled time lets the countdown run on while the game's own time is slowed or stopped.
        const double now = engine->time().unscaledTime;
        // The ads are copied only when the networks changed them or the screen changed.
        const Seen seen{layer, layer->adsOnScreenStamp(), screen, px};
        if (!(seen == lastSeen)) {
            ads.update(adsOf(*layer), now, screen, px);
            lastSeen = seen;
        } else {
            // The clock must advance even when nothing else changed, as the countdown and the
            // moving scope are computed from it.
            ads.setTime(now);
        }
        // A press that began on an ad belongs to it until the pointer lets go.
        auto& in = input::InputState::of(*engine);
        std::optional<Vec2> press;
        if (in.mouseButtonDown(0)) press = in.mousePosition();
        // A touch that begins this frame replaces the mouse position, and the last such touch wins
        // if several begin together.
        for (const auto& t : in.touches())
            if (t.phase == input::TouchPhase::Began && !t.simulated) press = t.position;
        bool held = in.mouseButtonHeld(0);
        for (const auto& t : in.touches())
            if (t.phase != input::TouchPhase::Ended && t.phase != input::TouchPhase::Canceled) held = true;
        if (press && ads.covers(*press)) {
            // Set before the ad is closed, so a press that closes it stays claimed although the ad
            // is gone by the next refresh.
            claimed = true;
            if (auto kind = ads.pressAt(*press)) layer->closeFullScreenAd(*kind);
        }
        // Kept through the frame the pointer lets go in, so the tap of that release is covered too.
        if (held) {
            // Resets the release count while anything is down, including a new press that lands
            // before the claim has lapsed.
            releaseSeen = false;
        } else if (claimed) {
            // The first frame with nothing held sets releaseSeen and the second drops the claim:
            // let go in frame 3, and claimed ends in frame 4.
            if (releaseSeen)
                claimed = false;
            else
                releaseSeen = true;
        }
    }

    // Holds what the copied ads and their rects depend on; a difference in any field makes frame()
    // update them.
    struct Seen {
        // Null at first, so the first frame that finds a layer cannot match and fills the ads.
        const sdk::SdkLayer* layer = nullptr;
        std::uint64_t stamp = ~std::uint64_t(0);
        Vec2 screen{};
        float px = 0;
        bool operator==(const Seen&) const = default;
    };

    Engine* engine;
    HouseAds ads;
    Seen lastSeen;
    int pass = 0;
    // claimed marks a press that began on an ad; releaseSeen marks that one frame without a hold
    // has passed since.
    bool claimed = false, releaseSeen = false;
};

}  // namespace

// Looks the host up without creating it, so the result is null until install() has run for this
// engine.
HouseAds* find(Engine& e) {
    Host* h = e.findService<Host>();
    return h ? &h->ads : nullptr;
}

HouseAds& install(Engine& e, HouseAdsOptions options) {
    // A repeated call returns the existing ads and ignores the new options.
    if (Host* h = e.findService<Host>()) return h->ads;
    (void)input::InputState::of(e);  // the input's frame comes first
    // The callbacks below capture this host by reference, so it must stay at one address for as
    // long as they can run.
    Host& h = e.service<Host>();
    h.ads = HouseAds(options);
    e.preUpdateHooks().add([&h] { h.frame(); });
    h.pass = render::addUiPass(
        [&h](render::Overlay& o, const render::OverlayFrame&) {
            // The pass is not bound to an engine, so it draws only while its own engine is the
            // current one.
            if (Engine::currentOrNull() == h.engine) h.ads.draw(o);
        },
        1000);
    // claimed is needed besides covers(): after a press has closed the ad, covers() turns false
    // while the pointer may still be down, and its release would reach the UI.
    ui::setTapCover(
        [&h](Vec2 p) { return Engine::currentOrNull() == h.engine && (h.claimed || h.ads.covers(p)); });
    // The newest install takes the cover over, and the destructor compares against this before
    // clearing it.
    g_coverOwner = &h;
    return h.ads;
}

}  // namespace eng::adview
