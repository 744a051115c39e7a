/*
 * Paints the game's pictures by name. catalogue() maps each fixed name to a size and a painter,
 * and paintSprite looks there first, then tries the two kinds of name that carry their own
 * parameters, target portraits and weapon cards. A painter lays fills from back to front, so the
 * order of its lines is the stacking order. Frames are mostly greys that a widget's tint can
 * colour, while the scenes bring their own colours. registerSprites connects all this to the
 * renderer and has to run before textures are asked for by these names.
 */
#include "media/art/Sprites.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "media/art/Icons.h"
#include "media/art/Lens.h"
#include "media/art/Paint.h"
#include "platform/render/UiDraw.h"

namespace game::art {

namespace {

constexpr float kPi = 3.14159265f;

using Painter = std::function<void(Image&)>;
// The size is that of the image paintSprite makes before it calls `paint`. Most painters scale to
// the image they get, but some one-line entries in the catalogue use fixed pixel positions that
// fit only their own size.
struct Entry {
    int w, h;
    Painter paint;
};

float W(const Image& i) {
    return float(i.width());
}
float H(const Image& i) {
    return float(i.height());
}

// ---- tintable frames

// A raised button: light top, darker bottom, a dark rim and a gloss band; pressed, the light
// comes from below and the face sits lower.
void buttonFace(Image& img, float radius, bool pressed) {
    const float w = W(img), h = H(img), m = 4;
    fill(img, moved(roundBox(m, m, w - m, h - m, radius), {0, -3}), grey(0, 0.35f), 5);
    // Pressed, the top edge comes down by 3 and the bottom edge moves from m + 3 to m, so the face
    // slides without changing height: at 96 high it goes from 7..92 to 4..89.
    const float drop = pressed ? 3.f : 0.f;
    auto face = roundBox(m, m + (pressed ? 0 : 3), w - m, h - m - drop, radius);
    fill(img, face, grey(0.32f));
    // Inset by 4 so the darker face shows as a rim. Pressed, the bottom of this box sinks by only
    // 0.9 while the face sinks by 3, so the rim below grows from 4 to 6.1 pixels.
    auto inner = roundBox(m + 4, m + 7 - drop * 0.3f, w - m - 4, h - m - 4 - drop, radius - 4);
    if (pressed)
        fill(img, inner, vertical(m, grey(0.92f), h - m, grey(0.66f)));
    else
        fill(img, inner, vertical(m, grey(0.72f), h - m, grey(1.f)));
    // The gloss fades in from nothing at 55% of the height, so it has no visible lower border, and
    // the intersection keeps it off the rim.
    if (!pressed)
        fill(img, intersect(inner, roundBox(m + 8, h * 0.55f, w - m - 8, h - m - 8, radius - 6)),
             vertical(h * 0.55f, grey(1, 0.0f), h - m, grey(1, 0.45f)));
}

void roundButton(Image& img, bool pressed) {
    // The one value c serves both axes, so the image must be square. The 6 pixels taken off the
    // radius leave room for the shadow.
    const float w = W(img), c = w * 0.5f, r = w * 0.5f - 6;
    fill(img, circle({c, c - 3}, r), grey(0, 0.35f), 5);
    const float drop = pressed ? 2.f : 0.f;
    fill(img, circle({c, c + 1 - drop}, r), grey(0.3f));
    // The gradient's centre is the lit spot: above the middle when raised, below it when pressed.
    // At 128 wide, r is 58, so the raised spot sits 26 pixels above c and the shade reaches its
    // darkest 87 pixels from it.
    fill(img, circle({c, c + 1 - drop}, r - 5),
         pressed ? radial({c, c - r * 0.4f}, r * 1.4f, grey(0.95f), grey(0.62f))
                 : radial({c, c + r * 0.45f}, r * 1.5f, grey(1.f), grey(0.68f)));
    // The second circle reaches down only to c + 0.05 r, so the overlap is a lens-shaped gloss
    // confined to the upper half.
    if (!pressed)
        fill(img, intersect(circle({c, c + 1}, r - 9), circle({c, c + r * 0.9f}, r * 0.85f)), grey(1, 0.28f));
}

void fireButton(Image& img, bool pressed) {
    roundButton(img, pressed);
    // Here r is the full half width, without the margin roundButton takes off, and the reticle
    // stays in place when the button is pressed.
    const float c = W(img) * 0.5f, r = W(img) * 0.5f;
    // A reticle over a round, both in dark grey so the red tint keeps them readable.
    auto reticle = unite(outline(circle({c, c}, r * 0.42f), 5),
                         unite(segment({c - r * 0.62f, c}, {c - r * 0.22f, c}, 5),
                               segment({c + r * 0.22f, c}, {c + r * 0.62f, c}, 5)));
    reticle = unite(reticle, unite(segment({c, c - r * 0.62f}, {c, c - r * 0.22f}, 5),
                                   segment({c, c + r * 0.22f}, {c, c + r * 0.62f}, 5)));
    // Ring and arms are joined into one shape before filling; painted one by one, this half-clear
    // ink would come out darker where they cross.
    fill(img, reticle, grey(0.35f, 0.55f));
}

// Corner radii shrink with each inset so the borders stay parallel. The fine inner line uses
// radius - 10, so callers need a radius above 10; the smallest in the catalogue is 18.
void panel(Image& img, float radius, bool header) {
    const float w = W(img), h = H(img), m = 6;
    fill(img, moved(roundBox(m, m, w - m, h - m, radius), {0, -4}), grey(0, 0.4f), 8);
    // This darker box shows through as a rim 5 pixels wide once the lighter one is laid on it.
    fill(img, roundBox(m, m, w - m, h - m, radius), grey(0.55f));
    fill(img, roundBox(m + 5, m + 5, w - m - 5, h - m - 5, radius - 4),
         vertical(0, grey(0.82f), h, grey(1.f)));
    // The header strip is 16% of the height, cut by the inner box so that it keeps the rounded top
    // corners. On the 320 high dialog it runs from about 258 up to 309.
    if (header)
        fill(img,
             intersect(roundBox(m + 5, m + 5, w - m - 5, h - m - 5, radius - 4),
                       roundBox(0, h - m - 5 - h * 0.16f, w, h, 0)),
             grey(1.f, 0.6f));
    // A fine inner line.
    fill(img, outline(roundBox(m + 12, m + 12, w - m - 12, h - m - 12, radius - 10), 1.5f), grey(1, 0.35f));
}

// shade0 is the grey at the bottom and shade1 at the top. A lighter top reads as raised, as for
// the fills; a darker top reads as sunken, as for the slider track and bar back.
void pill(Image& img, float shade0, float shade1, bool gloss) {
    const float w = W(img), h = H(img);
    // The radius asked for is more than half of the box's height, so roundBox cuts it down and the
    // ends become half circles.
    auto body = roundBox(1, 1, w - 1, h - 1, h * 0.5f);
    fill(img, body, vertical(0, grey(shade0), h, grey(shade1)));
    if (gloss)
        fill(img, intersect(body, roundBox(h * 0.3f, h * 0.55f, w - h * 0.3f, h - 3, h * 0.25f)),
             grey(1, 0.35f));
}

void stripedBar(Image& img) {
    pill(img, 0.78f, 1.f, true);
    const float w = W(img), h = H(img);
    auto body = roundBox(1, 1, w - 1, h - 1, h * 0.5f);
    // A stripe is 0.5 h wide, leans right by 0.6 h and repeats every 1.2 h. Starting at -h lets
    // the first one cross the top left corner, where its upper end covers -0.4 h to 0.1 h.
    for (float x = -h; x < w + h; x += h * 1.2f) {
        Vec2 quad[] = {{x, 0}, {x + h * 0.5f, 0}, {x + h * 1.1f, h}, {x + h * 0.6f, h}};
        fill(img, intersect(body, polygon(quad)), grey(0.6f, 0.25f));
    }
}

void softFrame(Image& img, float radius, float width, float feather) {
    // outline lies inward of its box and its soft edge spreads feather / 2 outward, so this margin
    // keeps the glow clear of the image border. With width 10 and feather 14 the box starts at 17
    // and the glow ends at 10.
    const float w = W(img), h = H(img), m = feather * 0.5f + width;
    fill(img, outline(roundBox(m, m, w - m, h - m, radius), width), grey(1.f), feather);
    fill(img, outline(roundBox(m, m, w - m, h - m, radius), width * 0.4f), grey(1.f));
}

void arrowTab(Image& img, bool right, bool pressed) {
    buttonFace(img, 22, pressed);
    // s mirrors the triangle's horizontal offsets. That also reverses its winding, which polygon
    // accepts either way.
    const float w = W(img), h = H(img), s = right ? 1.f : -1.f, c = w * 0.5f;
    Vec2 tri[] = {{c - s * w * 0.16f, h * 0.3f}, {c + s * w * 0.2f, h * 0.5f}, {c - s * w * 0.16f, h * 0.7f}};
    fill(img, polygon(tri), grey(0.45f, 0.35f));
}

// ---- icons and effects

void sparkle(Image& img, Vec2 c, float r, Color col) {
    // Two thin diamonds, one lying and one standing, each 0.18 as thick as it is long. Joined
    // first, they keep an even colour at the crossing when `col` is translucent.
    auto s = unite(polygon(std::vector<Vec2>{
                       {c.x - r, c.y}, {c.x, c.y + r * 0.18f}, {c.x + r, c.y}, {c.x, c.y - r * 0.18f}}),
                   polygon(std::vector<Vec2>{
                       {c.x, c.y - r}, {c.x + r * 0.18f, c.y}, {c.x, c.y + r}, {c.x - r * 0.18f, c.y}}));
    fill(img, s, col);
}

void coinsPile(Image& img) {
    const float w = W(img), h = H(img);
    // Centres as fractions of the image, listed from the bottom row of three to the single coin on
    // top, so upper coins are painted after the ones they rest on.
    const Vec2 spots[] = {{0.30f, 0.30f}, {0.50f, 0.28f}, {0.70f, 0.30f},
                          {0.40f, 0.52f}, {0.60f, 0.52f}, {0.50f, 0.74f}};
    for (Vec2 s : spots) drawCoin(img, {w * s.x, h * s.y}, h * 0.22f);
    sparkle(img, {w * 0.2f, h * 0.75f}, h * 0.12f, grey(1));
    sparkle(img, {w * 0.82f, h * 0.68f}, h * 0.09f, grey(1));
}

void spinner(Image& img) {
    const float c = W(img) * 0.5f;
    for (int i = 0; i < 12; ++i) {
        // Starts at the top and goes clockwise in steps of 30 degrees, since y points up. Along
        // the way the dots shrink from 0.13 c to 0.064 c and fade from alpha 1 to about 0.15.
        float a = kPi * 0.5f - float(i) * kPi / 6.f;
        Vec2 p{c + std::cos(a) * c * 0.72f, c + std::sin(a) * c * 0.72f};
        fill(img, circle(p, c * (0.13f - 0.006f * float(i))), grey(1, 1.f - float(i) / 13.f));
    }
}

void crosshair(Image& img) {
    const float c = W(img) * 0.5f;
    auto lines = unite(unite(segment({c - c * 0.9f, c}, {c - c * 0.25f, c}, 3),
                             segment({c + c * 0.25f, c}, {c + c * 0.9f, c}, 3)),
                       unite(segment({c, c - c * 0.9f}, {c, c - c * 0.25f}, 3),
                             segment({c, c + c * 0.25f}, {c, c + c * 0.9f}, 3)));
    // Built once and filled twice: the soft dark pass has to come first, so that the sharp white
    // one covers its middle and only the fringe is left showing.
    auto shape = unite(lines, unite(outline(circle({c, c}, c * 0.55f), 2.5f), circle({c, c}, 3)));
    fill(img, shape, grey(0, 0.6f), 4);  // dark halo for bright skies
    fill(img, shape, grey(1));
}

void hitMarker(Image& img) {
    // Offsets from the centre along both axes, which leave the middle open: in a 96 pixel image
    // each diagonal stroke runs from 14.4 to 40.8 pixels out on x and on y.
    const float c = W(img) * 0.5f, a = c * 0.3f, b = c * 0.85f;
    Shape x = segment({c - a, c - a}, {c - b, c - b}, 5);
    x = unite(x, segment({c + a, c - a}, {c + b, c - b}, 5));
    x = unite(x, segment({c - a, c + a}, {c - b, c + b}, 5));
    x = unite(x, segment({c + a, c + a}, {c + b, c + b}, 5));
    fill(img, x, grey(0, 0.5f), 4);
    fill(img, x, grey(1));
}

// The view through the scope: black outside the glass, a thin reticle with range marks, a dark
// ring at the edge of the glass. Painted at the screen's 16:9 so the glass stays round.
void scopeOverlay(Image& img) {
    // The glass takes 0.47 of the height, the same share lensRadius gives on a landscape area, so
    // this picture and the drawn lens agree. At 960 x 540 both give a radius of 253.8.
    const float w = W(img), h = H(img), cx = w * 0.5f, cy = h * 0.5f, r = h * 0.47f;
    // The box overshoots the image by 2 pixels so that its own soft edge falls outside and the
    // border pixels are fully black.
    fill(img, subtract(roundBox(-2, -2, w + 2, h + 2, 0), circle({cx, cy}, r)), grey(0.02f));
    // Since outline goes inward, this ring spans r - 8 to r + 2 and hides the seam between the
    // glass and the black.
    fill(img, outline(circle({cx, cy}, r + 2), 10), radial({cx, cy}, r + 10, grey(0.05f, 0.f), grey(0.f, 1)),
         6);
    // A feather as wide as the band turns it into a smooth shade: strongest at 0.875 r, gone by
    // 0.625 r toward the centre.
    fill(img, intersect(circle({cx, cy}, r), outline(circle({cx, cy}, r), r * 0.25f)), grey(0, 0.35f),
         r * 0.25f);
    // Reticle pieces, each painted on its own (a union of many would be asked at every pixel).
    const Color ink = grey(0.02f, 0.95f);
    const std::pair<Vec2, Vec2> thin[] = {{{cx - r, cy}, {cx - r * 0.06f, cy}},
                                          {{cx + r * 0.06f, cy}, {cx + r, cy}},
                                          {{cx, cy - r}, {cx, cy - r * 0.06f}},
                                          {{cx, cy + r * 0.06f}, {cx, cy + r}}};
    for (auto [a, b] : thin) fill(img, segment(a, b, 1.6f), ink);
    // Heavy posts toward the edge.
    const std::pair<Vec2, Vec2> posts[] = {{{cx - r, cy}, {cx - r * 0.6f, cy}},
                                           {{cx + r * 0.6f, cy}, {cx + r, cy}},
                                           {{cx, cy - r}, {cx, cy - r * 0.6f}}};
    // The upper arm gets no post, so it stays thin up to the rim.
    for (auto [a, b] : posts) fill(img, segment(a, b, 6), ink);
    for (int i = 1; i <= 4; ++i) {
        // Marks fall at 0.12, 0.24, 0.36 and 0.48 r, which keeps the last one short of the posts
        // that begin at 0.6 r.
        float d = r * 0.12f * float(i);
        for (Vec2 p : {Vec2{cx + d, cy}, Vec2{cx - d, cy}, Vec2{cx, cy + d}, Vec2{cx, cy - d}})
            fill(img, circle(p, 2.2f), ink);
    }
    fill(img, circle({cx, cy}, 2.5f), Color{0.9f, 0.1f, 0.08f, 1});
}

void scopeGear(Image& img) {
    const float c = W(img) * 0.5f;
    Shape g = circle({c, c}, c * 0.62f);
    // Ten teeth, 36 degrees apart. Each starts at 0.5 c, inside the 0.62 c disc, so no gap opens
    // at its root, and its round end reaches 0.93 c. Every unite wraps the shape before it, so
    // more teeth make each distance query slower.
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * kPi / 5.f;
        Vec2 d{std::cos(a), std::sin(a)};
        g = unite(g, segment({c + d.x * c * 0.5f, c + d.y * c * 0.5f},
                             {c + d.x * c * 0.82f, c + d.y * c * 0.82f}, c * 0.22f));
    }
    fill(img, moved(g, {2, -3}), grey(0, 0.4f), 4);
    fill(img, g, radial({c, c + c * 0.3f}, c, grey(0.95f), grey(0.6f)));
    // The hub goes on after the body: a dark bore, a light ring just inside its edge, then a small
    // centre.
    fill(img, circle({c, c}, c * 0.36f), grey(0.25f));
    fill(img, outline(circle({c, c}, c * 0.36f), 3), grey(0.9f));
    fill(img, circle({c, c}, c * 0.12f), grey(0.8f));
}

void bloodOverlay(Image& img) {
    const float w = W(img), h = H(img);
    const uint32_t seed = 77;
    // A vignette that thickens toward the edges, with drops along them.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float dx = (float(x) + 0.5f) / w * 2 - 1, dy = (float(y) + 0.5f) / h * 2 - 1;
            // Zero in the middle, about 0.89 at the middle of a side and 1.26 in a corner. With
            // the squaring below, alpha is about 0.33 at mid-side and a full 1 in the corners.
            float d = std::sqrt(dx * dx * 0.8f + dy * dy * 0.8f);
            float a = std::clamp((d - 0.55f) / 0.6f, 0.f, 1.f);
            // This overwrites the pixel instead of blending, so the whole vignette has to be
            // finished before the drops are painted.
            img.setPixel(x, y, eng::render::toColor32(grey(0.85f, a * a)));
        }
    for (uint32_t i = 0; i < 26; ++i) {
        // The whole part of t picks the side and the fraction the place along it: 2.25 means the
        // left edge, a quarter of the way up. The fixed seed gives the same drops on each run.
        float t = hash01(seed, i) * 4.f;
        Vec2 p = t < 1   ? Vec2{t * w, h * 0.04f}
                 : t < 2 ? Vec2{(t - 1) * w, h * 0.96f}
                 : t < 3 ? Vec2{w * 0.03f, (t - 2) * h}
                         : Vec2{w * 0.97f, (t - 3) * h};
        // The offset of 100 keeps the size from reusing a number drawn for a position, as i stays
        // below 26.
        float r = h * (0.03f + 0.06f * hash01(seed, i + 100));
        fill(img, circle(p, r), grey(0.8f, 0.85f), 3);
        fill(img, circle({p.x + r * 0.8f, p.y - r * 0.6f}, r * 0.35f), grey(0.8f, 0.8f), 2);
    }
}

void minimap(Image& img) {
    const float c = W(img) * 0.5f, r = c - 4;
    fill(img, circle({c, c}, r + 3), grey(0.1f));
    fill(img, circle({c, c}, r),
         radial({c, c}, r, Color{0.16f, 0.32f, 0.2f, 1}, Color{0.07f, 0.16f, 0.1f, 1}));
    // Circles and cross lines are joined so that their translucent green does not brighten where
    // they meet.
    Shape grid = unite(outline(circle({c, c}, r * 0.33f), 1.5f), outline(circle({c, c}, r * 0.66f), 1.5f));
    grid = unite(grid, unite(segment({c - r, c}, {c + r, c}, 1.5f), segment({c, c - r}, {c, c + r}, 1.5f)));
    fill(img, intersect(grid, circle({c, c}, r)), Color{0.5f, 0.9f, 0.55f, 0.45f});
    // The sweep.
    Vec2 wedge[] = {{c, c}, {c + r * 1.2f, c + r * 0.2f}, {c + r * 0.75f, c + r * 0.95f}};
    // The wedge's far side lies wholly beyond r, so cutting it with the disc gives the sweep a
    // curved end.
    fill(img, intersect(polygon(wedge), circle({c, c}, r)), Color{0.5f, 1.f, 0.6f, 0.18f});
    fill(img, outline(circle({c, c}, r + 1), 3), Color{0.6f, 0.75f, 0.6f, 1});
    // An arrowhead pointing up; the third point is a notch, which makes the outline concave.
    Vec2 you[] = {{c, c + 9}, {c + 6, c - 6}, {c, c - 3}, {c - 6, c - 6}};
    fill(img, polygon(you), Color{1, 0.9f, 0.3f, 1});
}

void tick(Image& img) {
    const float s = W(img);
    // Both strokes share the point (0.42, 0.28), where their round ends merge into a smooth elbow.
    Shape t = unite(segment({s * 0.2f, s * 0.52f}, {s * 0.42f, s * 0.28f}, s * 0.14f),
                    segment({s * 0.42f, s * 0.28f}, {s * 0.8f, s * 0.74f}, s * 0.14f));
    fill(img, circle({s * 0.5f, s * 0.5f}, s * 0.48f), grey(0.95f));
    fill(img, t, grey(0.2f, 0.9f));
}

void badge(Image& img) {
    const float c = W(img) * 0.5f;
    fill(img, star({c, c}, c * 0.98f, c * 0.78f, 12), grey(0.95f));
    fill(img, circle({c, c}, c * 0.55f), grey(1.f));
    // With the dot below it, this bar forms an exclamation mark.
    fill(img, segment({c, c + c * 0.32f}, {c, c - c * 0.05f}, c * 0.16f), grey(0.3f));
    fill(img, circle({c, c - c * 0.27f}, c * 0.09f), grey(0.3f));
}

void dotLine(Image& img) {
    const float h = H(img), w = W(img);
    for (int i = 0; i < 3; ++i)
        fill(img, circle({w * (0.2f + 0.3f * float(i)), h * 0.5f}, h * 0.38f), grey(1));
}

// A level's stars: earned (gold), still to earn (hollow), or none behind a padlock while locked.
enum class Stars { Locked, Open, Done };
void starRow(Image& img, Stars stars) {
    const float w = W(img), h = H(img);
    // A locked level shows only the padlock, so the stars are skipped altogether.
    if (stars == Stars::Locked) {
        drawLock(img, {w * 0.5f, h * 0.45f}, h * 0.36f);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        // The middle star sits higher and is larger than its neighbours, which gives the row an
        // arch.
        Vec2 c{w * (0.2f + 0.3f * float(i)), h * (i == 1 ? 0.56f : 0.48f)};
        float r = h * (i == 1 ? 0.46f : 0.4f);
        if (stars == Stars::Done) {
            drawStar(img, c, r, Color{1.f, 0.8f, 0.15f, 1});
        } else {
            // A dark, half-clear body keeps an unearned star visible, and the gold line lies
            // within its edge, so it looks no bigger than an earned one.
            fill(img, star(c, r, r * 0.45f), grey(0.15f, 0.55f));
            fill(img, outline(star(c, r, r * 0.45f), 2.5f), Color{1.f, 0.8f, 0.15f, 0.9f});
        }
    }
}

void levelButton(Image& img, bool pressed) {
    const float w = W(img), h = H(img), m = 5;
    fill(img, moved(roundBox(m, m, w - m, h - m, 18), {0, -3}), grey(0, 0.45f), 5);
    // Pressed, the top edge drops by 3 and the bottom by 2, while the panel inside keeps its
    // bottom at m + 6. The dark rim below therefore widens from 4 to 6 pixels.
    auto face = roundBox(m, m + (pressed ? 0 : 2), w - m, h - m - (pressed ? 3 : 0), 18);
    fill(img, face, Color{0.1f, 0.16f, 0.26f, 1});
    fill(img, roundBox(m + 4, m + 6, w - m - 4, h - m - 4 - (pressed ? 3 : 0), 15),
         pressed ? vertical(0, Color{0.24f, 0.42f, 0.62f, 1}, h, Color{0.14f, 0.26f, 0.42f, 1})
                 : vertical(0, Color{0.13f, 0.24f, 0.4f, 1}, h, Color{0.26f, 0.46f, 0.7f, 1}));
    // A faint target behind the number.
    const Vec2 c{w * 0.5f, h * 0.56f};
    fill(img, outline(circle(c, h * 0.3f), 2.5f), Color{1, 1, 1, 0.12f});
    fill(img, outline(circle(c, h * 0.18f), 2.5f), Color{1, 1, 1, 0.12f});
    if (!pressed)
        fill(img,
             intersect(roundBox(m + 4, m + 6, w - m - 4, h - m - 4, 15), roundBox(0, h * 0.62f, w, h, 0)),
             Color{1, 1, 1, 0.1f});
}

void modeCard(Image& img) {
    const float w = W(img), h = H(img), m = 6;
    fill(img, moved(roundBox(m, m, w - m, h - m, 24), {0, -5}), grey(0, 0.5f), 8);
    // The gold box is painted whole and then covered by a dark one inset by 6, which leaves the
    // gold as a border.
    fill(img, roundBox(m, m, w - m, h - m, 24),
         vertical(0, Color{0.55f, 0.4f, 0.12f, 1}, h, Color{0.98f, 0.8f, 0.35f, 1}));
    fill(img, roundBox(m + 6, m + 6, w - m - 6, h - m - 6, 19),
         vertical(0, Color{0.06f, 0.08f, 0.12f, 1}, h, Color{0.16f, 0.2f, 0.28f, 1}));
}

void modeTitle(Image& img) {
    const float w = W(img), h = H(img);
    Vec2 ribbon[] = {{0, h * 0.1f}, {w * 0.06f, h * 0.5f}, {0, h * 0.9f},
                     {w, h * 0.9f}, {w * 0.94f, h * 0.5f}, {w, h * 0.1f}};
    fill(img, polygon(ribbon), vertical(0, Color{0.45f, 0.08f, 0.06f, 1}, h, Color{0.8f, 0.18f, 0.12f, 1}));
    // The ribbon touches both sides of the image; as outline goes inward, its gold edge still
    // shows there.
    fill(img, outline(polygon(ribbon), 3), Color{1.f, 0.8f, 0.3f, 1});
}

void storeVideo(Image& img, bool pressed) {
    buttonFace(img, 24, pressed);
    const float w = W(img), h = H(img);
    // The play mark keeps to the left fifth of the button and, being half clear, lets the face's
    // shading through.
    Vec2 play[] = {{w * 0.08f, h * 0.3f}, {w * 0.08f, h * 0.7f}, {w * 0.2f, h * 0.5f}};
    fill(img, polygon(play), grey(0.3f, 0.45f));
}

void storePack(Image& img, bool pressed) {
    buttonFace(img, 24, pressed);
    const float w = W(img), h = H(img);
    drawCoin(img, {w * 0.11f, h * 0.36f}, h * 0.13f);
    drawCoin(img, {w * 0.89f, h * 0.64f}, h * 0.13f);
}

}  // namespace

// ---- scenery (own colours)

namespace scenes {

// With opaque colours this replaces whatever the image held, so a scene calls it before its other
// layers.
void sky(Image& img, Color low, Color high) {
    fillAll(img, vertical(0, low, H(img), high));
}

void snow(Image& img) {
    const float w = W(img), h = H(img);
    sky(img, Color{0.75f, 0.86f, 0.95f, 1}, Color{0.3f, 0.55f, 0.85f, 1});
    fill(img, circle({w * 0.8f, h * 0.8f}, h * 0.09f), Color{1, 0.97f, 0.85f, 1}, 6);
    // The ridge runs left to right, then closes through the two bottom corners so that the area
    // below it is filled. The other hill outlines here do the same.
    Vec2 far[] = {{0, h * 0.35f},
                  {w * 0.18f, h * 0.7f},
                  {w * 0.32f, h * 0.5f},
                  {w * 0.5f, h * 0.78f},
                  {w * 0.7f, h * 0.48f},
                  {w * 0.86f, h * 0.66f},
                  {w, h * 0.45f},
                  {w, 0},
                  {0, 0}};
    fill(img, polygon(far), Color{0.55f, 0.66f, 0.8f, 1});
    // Two triangles in one array, split by the spans below. Their tips repeat the peaks of `far`
    // at (0.18, 0.7) and (0.5, 0.78), so moving a peak means moving its cap as well.
    Vec2 caps[] = {{w * 0.12f, h * 0.59f}, {w * 0.18f, h * 0.7f}, {w * 0.25f, h * 0.6f},
                   {w * 0.44f, h * 0.66f}, {w * 0.5f, h * 0.78f}, {w * 0.57f, h * 0.67f}};
    fill(img, polygon(std::span(caps, 3)), Color{0.97f, 0.98f, 1, 1});
    fill(img, polygon(std::span(caps + 3, 3)), Color{0.97f, 0.98f, 1, 1});
    Vec2 ground[] = {{0, h * 0.28f}, {w * 0.4f, h * 0.22f}, {w, h * 0.3f}, {w, 0}, {0, 0}};
    fill(img, polygon(ground),
         vertical(0, Color{0.82f, 0.88f, 0.95f, 1}, h * 0.3f, Color{0.98f, 0.99f, 1, 1}));
    // Separate seeds give each pine its own shift, base and size. The shift is at most 0.03 w
    // against a spacing of 0.16 w, so the trees stay in order without looking evenly planted.
    for (int i = 0; i < 6; ++i) {
        float x = w * (0.08f + 0.16f * float(i)) + w * 0.03f * hash01(3, i),
              b = h * (0.18f + 0.05f * hash01(4, i));
        float s = h * (0.12f + 0.06f * hash01(5, i));
        drawPine(img, {x, b}, s);
    }
    // The flakes come last so that they fall in front of the trees and hills too.
    for (uint32_t i = 0; i < 40; ++i)
        fill(img, circle({w * hash01(9, i), h * hash01(10, i)}, 1.2f + 1.6f * hash01(11, i)),
             Color{1, 1, 1, 0.85f});
}

void skyline(Image& img, uint32_t seed, int count, float minH, float maxH, Color body, Color lit,
             float litShare) {
    const float w = W(img), h = H(img);
    // Starting off the image cuts into the first building, so the row seems to go on past the
    // edge.
    float x = -4;
    for (int i = 0; i < count && x < w; ++i) {
        // Widths run from 0.06 to 0.13 w. With the gap of 0.008 w, 18 buildings span at least 1.22
        // w, so the rows in `city` reach the right edge whatever the seed.
        float bw = w * (0.06f + 0.07f * hash01(seed, i));
        float bh = h * (minH + (maxH - minH) * hash01(seed + 1, i));
        fill(img, roundBox(x, h * 0.12f, x + bw, h * 0.12f + bh, 1), body);
        // The lit windows are chosen by hashing their position, with about litShare of them
        // passing, so a picture repeats exactly. wx can begin at -1, but the wy term keeps the key
        // positive before its conversion to unsigned.
        for (float wy = h * 0.16f; wy < h * 0.12f + bh - 6; wy += 7)
            for (float wx = x + 3; wx < x + bw - 4; wx += 6)
                if (hash01(seed + 2, uint32_t(wx * 13 + wy * 7)) < litShare)
                    fill(img, roundBox(wx, wy, wx + 3, wy + 3.5f, 0.5f), lit);
        x += bw + w * 0.008f;
    }
}

void city(Image& img) {
    const float w = W(img), h = H(img);
    sky(img, Color{0.98f, 0.62f, 0.3f, 1}, Color{0.35f, 0.25f, 0.5f, 1});
    fill(img, circle({w * 0.3f, h * 0.42f}, h * 0.13f), Color{1, 0.85f, 0.5f, 1}, 8);
    // The far row is taller and paler and is painted first; the lower, darker row then covers its
    // base, which gives the depth.
    skyline(img, 21, 18, 0.25f, 0.55f, Color{0.35f, 0.22f, 0.3f, 1}, Color{1, 0.8f, 0.45f, 0.9f}, 0.3f);
    skyline(img, 41, 18, 0.12f, 0.4f, Color{0.16f, 0.1f, 0.16f, 1}, Color{1, 0.85f, 0.5f, 1}, 0.35f);
    // Buildings stand at 0.12 h and the road rises to 0.13 h, so painting it after them hides
    // their feet.
    fill(img, roundBox(0, 0, w, h * 0.13f, 0), Color{0.12f, 0.1f, 0.12f, 1});
    for (float x = 6; x < w; x += 26)
        fill(img, roundBox(x, h * 0.06f, x + 12, h * 0.075f, 1), Color{1, 0.85f, 0.3f, 0.8f});
}

void newCity(Image& img) {
    const float w = W(img), h = H(img);
    sky(img, Color{0.1f, 0.18f, 0.35f, 1}, Color{0.02f, 0.03f, 0.1f, 1});
    for (uint32_t i = 0; i < 30; ++i)
        fill(img, circle({w * hash01(31, i), h * (0.55f + 0.45f * hash01(32, i))}, 0.8f + hash01(33, i)),
             Color{1, 1, 1, 0.8f});
    // A crescent: the cutting circle is slightly smaller and shifted right and up, which leaves
    // the lit part at the lower left. At 290 x 250 the radii are 20 and 17.5 and the shift is 7.25
    // by 5.
    fill(img, subtract(circle({w * 0.78f, h * 0.8f}, h * 0.08f), circle({w * 0.805f, h * 0.82f}, h * 0.07f)),
         Color{0.95f, 0.95f, 0.8f, 1});
    skyline(img, 51, 14, 0.35f, 0.75f, Color{0.08f, 0.2f, 0.3f, 1}, Color{0.4f, 0.95f, 1.f, 0.9f}, 0.4f);
    skyline(img, 61, 16, 0.15f, 0.4f, Color{0.03f, 0.08f, 0.14f, 1}, Color{0.9f, 0.4f, 1.f, 0.9f}, 0.3f);
    fill(img, roundBox(0, 0, w, h * 0.13f, 0),
         vertical(0, Color{0.02f, 0.05f, 0.08f, 1}, h * 0.13f, Color{0.1f, 0.3f, 0.4f, 1}));
}

// The title screen: dusk over hills, a rifle on the ridge and the scope's ring.
void splash(Image& img) {
    const float w = W(img), h = H(img);
    sky(img, Color{0.55f, 0.28f, 0.18f, 1}, Color{0.04f, 0.05f, 0.1f, 1});
    // The wide feather gives the sun a glow, and the hills painted next cover its lower part.
    fill(img, circle({w * 0.5f, h * 0.36f}, h * 0.2f), Color{1, 0.6f, 0.3f, 0.9f}, 20);
    Vec2 hills[] = {{0, h * 0.3f},
                    {w * 0.2f, h * 0.38f},
                    {w * 0.45f, h * 0.28f},
                    {w * 0.7f, h * 0.4f},
                    {w, h * 0.3f},
                    {w, 0},
                    {0, 0}};
    fill(img, polygon(hills), Color{0.06f, 0.05f, 0.07f, 1});
    drawRifle(img, {w * 0.08f, h * 0.08f}, w * 0.5f, Color{0.02f, 0.02f, 0.03f, 1},
              Color{0.15f, 0.15f, 0.17f, 1}, 1.f);
    const Vec2 c{w * 0.72f, h * 0.62f};
    const float r = h * 0.22f;
    fill(img, outline(circle(c, r), 5), Color{0.9f, 0.9f, 0.9f, 0.35f});
    // The two lines are joined so that the faint cross is no brighter at its centre, where the red
    // dot then goes.
    fill(img, unite(segment({c.x - r, c.y}, {c.x + r, c.y}, 2), segment({c.x, c.y - r}, {c.x, c.y + r}, 2)),
         Color{0.9f, 0.9f, 0.9f, 0.3f});
    fill(img, circle(c, 4), Color{1, 0.15f, 0.1f, 0.9f});
}

// The menu's backdrop: an outpost at dusk, darker toward the bottom where the buttons sit.
void menu(Image& img) {
    const float w = W(img), h = H(img);
    sky(img, Color{0.36f, 0.45f, 0.55f, 1}, Color{0.1f, 0.16f, 0.3f, 1});
    fill(img, circle({w * 0.78f, h * 0.55f}, h * 0.1f), Color{1, 0.9f, 0.7f, 0.6f}, 24);
    Vec2 far[] = {{0, h * 0.42f},
                  {w * 0.15f, h * 0.5f},
                  {w * 0.35f, h * 0.44f},
                  {w * 0.6f, h * 0.54f},
                  {w * 0.82f, h * 0.46f},
                  {w, h * 0.52f},
                  {w, 0},
                  {0, 0}};
    fill(img, polygon(far), Color{0.22f, 0.28f, 0.36f, 1});
    // Nearer ground is darker and lower than the far ridge, and painted after it.
    Vec2 near[] = {{0, h * 0.3f}, {w * 0.3f, h * 0.36f}, {w * 0.55f, h * 0.31f}, {w, h * 0.37f}, {w, 0},
                   {0, 0}};
    fill(img, polygon(near), Color{0.12f, 0.15f, 0.18f, 1});
    // The watchtower, left.
    const Color dark{0.06f, 0.07f, 0.09f, 1};
    // The tower's foot is matched to the near ridge, which is about 0.332 h high at 0.16 w.
    // Changing that outline would leave the tower floating or sunk.
    const float tx = w * 0.16f, base = h * 0.33f;
    fill(img, segment({tx - w * 0.03f, base}, {tx - w * 0.018f, base + h * 0.3f}, 3), dark);
    fill(img, segment({tx + w * 0.03f, base}, {tx + w * 0.018f, base + h * 0.3f}, 3), dark);
    fill(img, segment({tx - w * 0.03f, base}, {tx + w * 0.022f, base + h * 0.15f}, 2), dark);
    fill(img, segment({tx + w * 0.03f, base}, {tx - w * 0.022f, base + h * 0.15f}, 2), dark);
    // The cabin starts 0.02 h below the tops of the legs, so the parts overlap without a gap; the
    // roof then sits exactly on its upper edge.
    fill(img, roundBox(tx - w * 0.035f, base + h * 0.28f, tx + w * 0.035f, base + h * 0.36f, 1), dark);
    Vec2 roof[] = {
        {tx - w * 0.045f, base + h * 0.36f}, {tx + w * 0.045f, base + h * 0.36f}, {tx, base + h * 0.42f}};
    fill(img, polygon(roof), dark);
    fill(img, roundBox(tx - w * 0.02f, base + h * 0.3f, tx + w * 0.02f, base + h * 0.33f, 1),
         Color{1, 0.8f, 0.4f, 0.8f});
    // The bunker and sandbags, right.
    fill(img, roundBox(w * 0.66f, h * 0.3f, w * 0.9f, h * 0.42f, 10), dark);
    fill(img, roundBox(w * 0.7f, h * 0.36f, w * 0.86f, h * 0.38f, 1), Color{0, 0, 0, 1});
    // Each bag is as wide as the step, 0.035 w, so neighbours touch and only their rounded corners
    // mark the joins. Coming after the bunker, the row covers its foot.
    for (int i = 0; i < 7; ++i)
        fill(img,
             roundBox(w * (0.56f + 0.035f * float(i)), h * 0.29f, w * (0.595f + 0.035f * float(i)), h * 0.33f,
                      4),
             Color{0.16f, 0.15f, 0.12f, 1});
    // Darker toward the bottom.
    fill(img, roundBox(-2, -2, w + 2, h * 0.6f, 0),
         vertical(0, Color{0, 0, 0, 0.55f}, h * 0.6f, Color{0, 0, 0, 0}));
}

void loading(Image& img) {
    const float w = W(img), h = H(img);
    fillAll(img, radial({w * 0.5f, h * 0.55f}, w * 0.7f, Color{0.14f, 0.2f, 0.28f, 1},
                        Color{0.03f, 0.04f, 0.07f, 1}));
    // The bands lean right by a full h, so the first starts at -h for its top to reach the left
    // edge. Their alpha of 0.025 leaves only a hint of texture.
    for (float x = -h; x < w; x += 28) {
        Vec2 band[] = {{x, 0}, {x + 10, 0}, {x + 10 + h, h}, {x + h, h}};
        fill(img, polygon(band), Color{1, 1, 1, 0.025f});
    }
    const Vec2 c{w * 0.5f, h * 0.6f};
    fill(img, outline(circle(c, h * 0.3f), 3), Color{1, 1, 1, 0.08f});
    fill(img, outline(circle(c, h * 0.18f), 2), Color{1, 1, 1, 0.08f});
}

}  // namespace scenes

namespace {

const std::map<std::string, Entry, std::less<>>& catalogue() {
    // Built on the first call and kept for the rest of the run, so references to it stay good.
    // std::less<> lets paintSprite look up a string_view without making a string.
    static const std::map<std::string, Entry, std::less<>> m = [] {
        std::map<std::string, Entry, std::less<>> c;
        // Registers a pair from one painter: "button" also yields "button_pressed" at the same
        // size, with the flag set. Each entry holds its own copy of f, so nothing refers back to
        // this lambda's arguments.
        auto both = [&c](const std::string& n, int w, int h, std::function<void(Image&, bool)> f) {
            c[n] = {w, h, [f](Image& i) { f(i, false); }};
            c[n + "_pressed"] = {w, h, [f](Image& i) { f(i, true); }};
        };
        both("button", 256, 96, [](Image& i, bool p) { buttonFace(i, 24, p); });
        both("button_big", 320, 128, [](Image& i, bool p) { buttonFace(i, 34, p); });
        both("button_round", 128, 128, roundButton);
        both("button_fire", 192, 192, fireButton);
        both("button_pause", 128, 128, [](Image& i, bool p) { buttonFace(i, 26, p); });
        both("arrow_left", 96, 144, [](Image& i, bool p) { arrowTab(i, false, p); });
        both("arrow_right", 96, 144, [](Image& i, bool p) { arrowTab(i, true, p); });
        both("level_button", 160, 150, levelButton);
        both("store_pack", 280, 150, storePack);
        both("store_video", 280, 150, storeVideo);
        both("side_tab", 64, 128, [](Image& i, bool p) { buttonFace(i, 18, p); });
        c["dialog"] = {512, 320, [](Image& i) { panel(i, 30, true); }};
        c["mission_box"] = {512, 128, [](Image& i) { panel(i, 22, false); }};
        c["info_bar"] = {512, 64, [](Image& i) { panel(i, 18, false); }};
        c["side_menu"] = {160, 380, [](Image& i) { panel(i, 22, false); }};
        // Fills the image edge to edge, with no margin or rounded corners, unlike the panels
        // above.
        c["top_bar"] = {512, 64, [](Image& i) { fillAll(i, vertical(0, grey(0.7f), H(i), grey(1))); }};
        c["cash_box"] = {256, 64, [](Image& i) { pill(i, 0.75f, 1.f, true); }};
        c["slider_track"] = {256, 32, [](Image& i) { pill(i, 0.85f, 0.55f, false); }};
        c["slider_fill"] = {256, 32, [](Image& i) { pill(i, 0.8f, 1.f, true); }};
        c["bar_back"] = {512, 36, [](Image& i) { pill(i, 0.8f, 0.5f, false); }};
        c["bar_fill"] = {512, 36, stripedBar};
        c["health_fill"] = {256, 32, [](Image& i) { pill(i, 0.75f, 1.f, true); }};
        c["select_bg"] = {280, 110, [](Image& i) { softFrame(i, 30, 10, 14); }};
        c["card_glow"] = {320, 380, [](Image& i) { softFrame(i, 26, 8, 16); }};
        c["level_glow"] = {160, 150, [](Image& i) { softFrame(i, 20, 6, 12); }};
        // The same box and corner radius as in level_selected. In an image the size of
        // level_button's, it runs one pixel inside the raised face, so the three sizes and insets
        // must change together.
        c["level_frame"] = {
            160, 150, [](Image& i) { fill(i, outline(roundBox(6, 8, W(i) - 6, H(i) - 6, 18), 4), grey(1)); }};
        c["level_selected"] = {160, 150, [](Image& i) {
                                   fill(i, roundBox(6, 8, W(i) - 6, H(i) - 6, 18), grey(1, 0.5f));
                                   fill(i, outline(roundBox(6, 8, W(i) - 6, H(i) - 6, 18), 6), grey(1));
                               }};
        c["tick"] = {64, 64, tick};
        c["badge_new"] = {64, 64, badge};
        c["dot_line"] = {32, 8, dotLine};
        // Positions are in pixels for a 96 x 96 image; a new size here needs a new centre and
        // radius too.
        c["coin"] = {96, 96, [](Image& i) { drawCoin(i, {48, 48}, 44); }};
        c["star"] = {128, 128, [](Image& i) { drawStar(i, {64, 62}, 58, grey(1)); }};
        c["coins_fx"] = {300, 120, coinsPile};
        c["stars_locked"] = {220, 60, [](Image& i) { starRow(i, Stars::Locked); }};
        c["stars_open"] = {220, 60, [](Image& i) { starRow(i, Stars::Open); }};
        c["stars_done"] = {220, 60, [](Image& i) { starRow(i, Stars::Done); }};
        c["spinner"] = {96, 96, spinner};
        c["crosshair"] = {128, 128, crosshair};
        c["hit_marker"] = {96, 96, hitMarker};
        // This entry serves paintSprite; registerSprites also ties the same name to drawScopeLens.
        c["scope_overlay"] = {960, 540, scopeOverlay};
        c["scope_gear"] = {128, 128, scopeGear};
        c["blood_overlay"] = {320, 180, bloodOverlay};
        c["minimap"] = {192, 192, minimap};
        // A radar blip: a bright dot with a dark rim, in greys for the marker's colour to tint.
        c["minimap_blip"] = {32, 32, [](Image& i) {
                                 fill(i, circle({16, 16}, 14), grey(0.1f, 0.8f));
                                 fill(i, circle({16, 16}, 10), grey(1));
                             }};
        c["mode_card"] = {320, 380, modeCard};
        c["mode_title"] = {280, 56, modeTitle};
        c["mode_snow"] = {290, 250, scenes::snow};
        c["mode_city"] = {290, 250, scenes::city};
        c["mode_newcity"] = {290, 250, scenes::newCity};
        c["splash"] = {640, 360, scenes::splash};
        c["loading_bg"] = {640, 360, scenes::loading};
        c["menu_bg"] = {640, 360, scenes::menu};
        return c;
    }();
    return m;
}

// True only if the whole text is one number: "07" gives 7, while "", "+7", "12x" and values too
// large for int fail. `out` may still have been written on failure, as with "12x", so callers must
// check the result first.
bool parseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

// "targets/mode2_level07"
std::optional<Image> paintTarget(std::string_view name) {
    constexpr std::string_view prefix = "targets/mode";
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    size_t us = rest.find("_level");
    int mode = 0, level = 0;
    // The npos test comes first, so the text after "_level" is cut out only when the marker
    // exists; the 6 is its length. "2_level07" gives mode 2 and level 7, and a zero or negative
    // number is refused.
    if (us == std::string_view::npos || !parseInt(rest.substr(0, us), mode) ||
        !parseInt(rest.substr(us + 6), level) || mode < 1 || level < 1)
        return std::nullopt;
    Image img(128, 128);
    // Mode and level make one seed, 2007 for mode 2 level 7, so a target gets the same seed each
    // time. Seeds stay distinct between modes while levels are below 1000.
    drawPortrait(img, uint32_t(mode * 1000 + level), mode);
    return img;
}

// "weapon_props/damage=35,range=40,zoom=30,stability=70"
std::optional<Image> paintWeaponProps(std::string_view name) {
    constexpr std::string_view prefix = "weapon_props/";
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    const std::string_view keys[] = {"damage", "range", "zoom", "stability"};
    // -1 marks a key not seen yet. Accepted values are clamped to 0..100, so it cannot be mistaken
    // for one.
    int values[4] = {-1, -1, -1, -1};
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        // Without a comma, find gives npos and substr takes all that is left.
        std::string_view part = rest.substr(0, comma);
        size_t eq = part.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        auto k = std::find(std::begin(keys), std::end(keys), part.substr(0, eq));
        int v = 0;
        if (k == std::end(keys) || !parseInt(part.substr(eq + 1), v)) return std::nullopt;
        // Keys may come in any order, and a repeated key keeps its last value. Out-of-range
        // numbers are pulled in, not refused: 140 becomes 100 and -5 becomes 0.
        values[k - std::begin(keys)] = std::clamp(v, 0, 100);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    // A card needs all four values, so a name that leaves one out is treated as unknown.
    if (std::any_of(std::begin(values), std::end(values), [](int v) { return v < 0; })) return std::nullopt;
    Image img(kWeaponCardWidth, kWeaponCardHeight);
    drawWeaponCard(img, values[0], values[1], values[2], values[3]);
    return img;
}

}  // namespace

// Lists the catalogue's names in sorted order, as the map keeps them. Target and weapon card names
// are not among them, since those are parsed on request.
const std::vector<std::string>& spriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [k, v] : catalogue()) n.push_back(k);
        return n;
    }();
    return names;
}

// Paints afresh on each call and keeps no copy. Fixed names win over parsed ones, and a name that
// fits none of the three gives nullopt.
std::optional<Image> paintSprite(std::string_view name) {
    const auto& c = catalogue();
    if (auto it = c.find(name); it != c.end()) {
        Image img(it->second.w, it->second.h);
        it->second.paint(img);
        return img;
    }
    if (auto t = paintTarget(name)) return t;
    return paintWeaponProps(name);
}

void registerSprites() {
    // The scope's view is drawn as shapes at the screen's size, so its lines stay crisp; its
    // painted picture remains for captures and the catalogue.
    eng::render::registerVectorSprite("scope_overlay", drawScopeLens);
    // Painted when first asked for, so a run pays only for the pictures it shows.
    eng::render::setTextureSource([](std::string_view name) -> eng::render::TexturePtr {
        // An unknown name becomes a null texture. Otherwise the pixels are moved into the texture,
        // and the name is copied because the view need not outlive this call.
        auto img = paintSprite(name);
        if (!img) return nullptr;
        return std::make_shared<eng::render::Texture>(std::move(*img), std::string(name));
    });
}

}  // namespace game::art
