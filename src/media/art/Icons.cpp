/*
 * Paints each icon as a stack of filled shapes, back to front, so the order of the fill calls
 * decides what covers what. Sizes are mostly fractions of the given radius, height or length,
 * which lets an icon scale as a whole, and y grows upwards. Shadows are translucent dark copies
 * shifted right and down, and highlights sit to the upper left, so the icons look lit from one
 * side. The weapon card reuses the rifle painter and turns the ratings into its proportions.
 */
#include "media/art/Icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::art {

namespace {
// Factors above 1 brighten, and the cap keeps each channel valid: 0.9 times 1.2 gives 1, not 1.08.
// Alpha is left as it is.
Color shade(Color c, float k) {
    return {std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f), c.a};
}
}  // namespace

// Shadow, dark rim, lit face, inner ring, then the star twice. The face has 0.92 of the radius, so
// a coin of radius 50 shows a rim 4 wide.
void drawCoin(Image& img, Vec2 c, float r) {
    fill(img, circle({c.x + r * 0.06f, c.y - r * 0.1f}, r), grey(0, 0.35f), r * 0.12f);
    fill(img, circle(c, r), grey(0.55f));
    fill(img, circle(c, r * 0.92f),
         radial({c.x - r * 0.3f, c.y + r * 0.35f}, r * 1.5f, grey(1.f), grey(0.7f)));
    fill(img, outline(circle(c, r * 0.72f), r * 0.07f), grey(0.6f));
    fill(img, star(c, r * 0.45f, r * 0.2f), grey(0.62f));
    // Shifted up and left and slightly smaller than the darker star beneath, which stays visible
    // along the lower right and makes this one look raised.
    fill(img, star({c.x - r * 0.03f, c.y + r * 0.03f}, r * 0.42f, r * 0.18f), grey(0.98f));
}

void drawStar(Image& img, Vec2 c, float r, Color col) {
    Shape s = star(c, r, r * 0.45f);
    fill(img, moved(s, {r * 0.04f, -r * 0.07f}), grey(0, 0.35f), r * 0.1f);
    fill(img, s, shade(col, 0.62f));
    // The smaller star leaves the darkened one showing as a bevel: for a radius of 100 its points
    // reach 82 and its notches 36, against 100 and 45.
    Shape inner = star(c, r * 0.82f, r * 0.36f);
    fill(img, inner, radial({c.x - r * 0.2f, c.y + r * 0.3f}, r, shade(col, 1.15f), shade(col, 0.85f)));
    // The box cuts the star just above its centre, so only the upper part gets the pale gloss.
    fill(img, intersect(inner, roundBox(c.x - r, c.y + r * 0.05f, c.x + r, c.y + r, 0)),
         Color{1, 1, 1, 0.25f});
}

void drawLock(Image& img, Vec2 c, float s) {
    const Color body{0.85f, 0.72f, 0.3f, 1}, dark{0.3f, 0.24f, 0.1f, 1};
    // Cutting away everything below the ring's centre leaves an arch, which the two legs then
    // extend downwards.
    Shape shackle = subtract(outline(circle({c.x, c.y + s * 0.2f}, s * 0.5f), s * 0.2f),
                             roundBox(c.x - s, c.y - s, c.x + s, c.y + s * 0.2f, 0));
    // The legs end at 0.1 s below the centre, under the body's top edge at 0.05 s above it. The
    // body is painted later and hides their ends, so no gap shows.
    shackle =
        unite(shackle,
              unite(segment({c.x - s * 0.4f, c.y + s * 0.2f}, {c.x - s * 0.4f, c.y - s * 0.1f}, s * 0.2f),
                    segment({c.x + s * 0.4f, c.y + s * 0.2f}, {c.x + s * 0.4f, c.y - s * 0.1f}, s * 0.2f)));
    fill(img, shackle, Color{0.75f, 0.77f, 0.8f, 1});
    Shape box = roundBox(c.x - s * 0.7f, c.y - s * 0.8f, c.x + s * 0.7f, c.y + s * 0.05f, s * 0.15f);
    fill(img, moved(box, {s * 0.05f, -s * 0.08f}), grey(0, 0.4f), s * 0.12f);
    fill(img, box, vertical(c.y - s * 0.8f, shade(body, 0.7f), c.y, body));
    fill(img,
         unite(circle({c.x, c.y - s * 0.3f}, s * 0.14f),
               segment({c.x, c.y - s * 0.35f}, {c.x, c.y - s * 0.6f}, s * 0.1f)),
         dark);
}

void drawPine(Image& img, Vec2 b, float s) {
    fill(img, roundBox(b.x - s * 0.05f, b.y, b.x + s * 0.05f, b.y + s * 0.25f, 1),
         Color{0.3f, 0.2f, 0.12f, 1});
    // Tiers go from bottom to top, each narrower and painted over the one below. They start 0.25 s
    // apart but are 0.38 s tall, so they overlap by 0.13 s; the last starts at 0.65 s and its tip
    // is at 1.03 s.
    for (int i = 0; i < 3; ++i) {
        float y0 = b.y + s * (0.15f + 0.25f * float(i)), half = s * (0.36f - 0.08f * float(i));
        Vec2 tier[] = {{b.x - half, y0}, {b.x + half, y0}, {b.x, y0 + s * 0.38f}};
        fill(img, polygon(tier), Color{0.1f, 0.3f + 0.04f * float(i), 0.2f, 1});
        // The snow shares the tier's tip. At its lower edge the tier's half width is about 0.42 of
        // its base, so 0.45 lets the snow overhang slightly.
        Vec2 cap[] = {{b.x - half * 0.45f, y0 + s * 0.22f},
                      {b.x + half * 0.45f, y0 + s * 0.22f},
                      {b.x, y0 + s * 0.38f}};
        fill(img, polygon(cap), Color{0.95f, 0.97f, 1, 0.9f});
    }
}

// Lengths along the rifle are fractions of L and heights are multiples of t, a twentieth of L, so
// the parts keep meeting at any size. The stock goes first because the metal parts lie over it.
void drawRifle(Image& img, Vec2 o, float L, Color body, Color metal, float scope, float barrel) {
    const float t = L * 0.05f;  // the stock's thickness unit
    // Stock: butt, grip and fore-end as one outline.
    std::vector<Vec2> stock = {
        {o.x, o.y},
        {o.x + L * 0.02f, o.y + t * 2.6f},
        {o.x + L * 0.28f, o.y + t * 2.2f},
        {o.x + L * 0.62f, o.y + t * 2.3f},
        {o.x + L * 0.62f, o.y + t * 1.6f},
        {o.x + L * 0.34f, o.y + t * 1.5f},
        {o.x + L * 0.3f, o.y + t * 0.2f},
        {o.x + L * 0.24f, o.y + t * 0.2f},
        {o.x + L * 0.22f, o.y + t * 1.2f},
        {o.x + L * 0.12f, o.y + t * 1.1f},
    };
    fill(img, polygon(stock), body);
    // Receiver, barrel and muzzle brake.
    fill(img, roundBox(o.x + L * 0.26f, o.y + t * 2.1f, o.x + L * 0.5f, o.y + t * 2.8f, t * 0.2f), metal);
    // A barrel factor of 1 ends the rifle at 0.95 L. The cap takes effect from about 1.21: a
    // factor of 1.3 would reach 1.235 L and is held at 1.15 L.
    const float end = std::min(o.x + L * (0.95f * barrel), o.x + L * 1.15f);
    fill(img, segment({o.x + L * 0.5f, o.y + t * 2.45f}, {end, o.y + t * 2.45f}, t * 0.45f), metal);
    fill(img, roundBox(end - L * 0.05f, o.y + t * 2.1f, end, o.y + t * 2.8f, t * 0.1f), metal);
    // Bolt handle and trigger guard.
    fill(img, segment({o.x + L * 0.34f, o.y + t * 2.5f}, {o.x + L * 0.37f, o.y + t * 1.7f}, t * 0.25f),
         metal);
    fill(img, circle({o.x + L * 0.37f, o.y + t * 1.65f}, t * 0.3f), metal);
    fill(img, outline(circle({o.x + L * 0.3f, o.y + t * 1.3f}, t * 0.45f), t * 0.15f), metal);
    // Scope with its rings.
    const float sr = t * 0.55f * scope, sy = o.y + t * 3.5f + sr * 0.4f;
    fill(img, segment({o.x + L * 0.27f, sy}, {o.x + L * 0.5f, sy}, sr * 1.4f), metal);
    fill(img, roundBox(o.x + L * 0.22f, sy - sr, o.x + L * 0.28f, sy + sr, sr * 0.3f), metal);
    fill(img, roundBox(o.x + L * 0.49f, sy - sr * 1.2f, o.x + L * 0.56f, sy + sr * 1.2f, sr * 0.3f), metal);
    // Both mounts start inside the receiver and end on the scope's axis, so they join the two at
    // every scope size.
    fill(img, roundBox(o.x + L * 0.31f, o.y + t * 2.7f, o.x + L * 0.33f, sy, 1), metal);
    fill(img, roundBox(o.x + L * 0.45f, o.y + t * 2.7f, o.x + L * 0.47f, sy, 1), metal);
    fill(img, segment({o.x + L * 0.3f, sy + sr * 0.4f}, {o.x + L * 0.48f, sy + sr * 0.4f}, sr * 0.3f),
         Color{1, 1, 1, 0.25f});
}

// Each trait is drawn from the seed with its own second argument, so traits vary separately while
// the picture can be repeated from the seed. All measures come from the image's width, so the
// image should be square.
void drawPortrait(Image& img, uint32_t seed, int mode) {
    const float s = float(img.width()), c = s * 0.5f;
    const Color backs[] = {{0.45f, 0.6f, 0.75f, 1}, {0.65f, 0.45f, 0.3f, 1}, {0.25f, 0.3f, 0.5f, 1}};
    // Modes count from 1, and those outside 1 to 3 take the nearest backdrop: 0 uses the first and
    // 5 the third.
    const Color back = backs[std::clamp(mode, 1, 3) - 1];
    fill(img, circle({c, c}, c - 2), radial({c, c * 1.2f}, c, shade(back, 1.2f), shade(back, 0.6f)));
    const Color skins[] = {
        {0.96f, 0.8f, 0.66f, 1}, {0.85f, 0.65f, 0.48f, 1}, {0.65f, 0.45f, 0.3f, 1}, {0.45f, 0.3f, 0.2f, 1}};
    const Color shirts[] = {{0.2f, 0.25f, 0.2f, 1},
                            {0.15f, 0.15f, 0.18f, 1},
                            {0.45f, 0.15f, 0.12f, 1},
                            {0.3f, 0.35f, 0.45f, 1},
                            {0.5f, 0.45f, 0.3f, 1}};
    const Color hairs[] = {
        {0.1f, 0.08f, 0.06f, 1}, {0.35f, 0.22f, 0.1f, 1}, {0.6f, 0.5f, 0.3f, 1}, {0.25f, 0.25f, 0.25f, 1}};
    // The hash is scaled to the table's size and cut to an index: 0.6 times 4 gives 2. The
    // remainder keeps the index inside the table even for a hash of exactly 1.
    Color skin = skins[unsigned(hash01(seed, 1) * 4) % 4];
    Color shirt = shirts[unsigned(hash01(seed, 2) * 5) % 5];
    Color hair = hairs[unsigned(hash01(seed, 3) * 4) % 4];
    const int headwear = int(hash01(seed, 4) * 4);  // 0 bare, 1 cap, 2 beanie, 3 balaclava
    const bool shades = hash01(seed, 5) < 0.35f, beard = hash01(seed, 6) < 0.4f;
    Shape clip = circle({c, c}, c - 2);
    // Shoulders and neck.
    fill(img, intersect(clip, roundBox(c - s * 0.36f, -s * 0.2f, c + s * 0.36f, s * 0.3f, s * 0.16f)), shirt);
    fill(img, roundBox(c - s * 0.07f, s * 0.24f, c + s * 0.07f, s * 0.42f, s * 0.03f), shade(skin, 0.85f));
    // Head.
    const Vec2 h{c, s * 0.56f};
    const float hr = s * 0.18f;
    Shape head = roundBox(h.x - hr * 0.85f, h.y - hr * 1.05f, h.x + hr * 0.85f, h.y + hr, hr * 0.8f);
    // For a balaclava the whole head is painted dark and a strip of skin is laid over it for the
    // eyes. Beard, hair and mouth are skipped, as the cloth covers them.
    fill(img, head, headwear == 3 ? Color{0.12f, 0.12f, 0.14f, 1} : skin);
    if (headwear == 3) {
        fill(img, roundBox(h.x - hr * 0.7f, h.y - hr * 0.05f, h.x + hr * 0.7f, h.y + hr * 0.35f, hr * 0.15f),
             skin);
    } else {
        if (beard)
            fill(img, intersect(head, roundBox(h.x - hr, h.y - hr * 1.2f, h.x + hr, h.y - hr * 0.35f, 0)),
                 shade(hair, 0.9f));
        // Hair is painted for a bare head only; a cap or beanie takes its place further down.
        if (headwear == 0)
            fill(img,
                 intersect(roundBox(h.x - hr * 0.95f, h.y + hr * 0.35f, h.x + hr * 0.95f, h.y + hr * 1.15f,
                                    hr * 0.5f),
                           unite(head, circle({h.x, h.y + hr * 0.5f}, hr * 0.95f))),
                 hair);
    }
    if (headwear == 1) {
        fill(img, roundBox(h.x - hr * 0.95f, h.y + hr * 0.4f, h.x + hr * 0.95f, h.y + hr * 1.2f, hr * 0.5f),
             shade(shirt, 1.3f));
        fill(img, roundBox(h.x - hr * 0.2f, h.y + hr * 0.38f, h.x + hr * 1.35f, h.y + hr * 0.55f, hr * 0.08f),
             shade(shirt, 1.1f));
    } else if (headwear == 2) {
        fill(img, roundBox(h.x - hr * 0.95f, h.y + hr * 0.35f, h.x + hr * 0.95f, h.y + hr * 1.25f, hr * 0.6f),
             Color{0.5f, 0.15f, 0.15f, 1});
    }
    // Eyes, or dark glasses.
    if (shades) {
        fill(img, roundBox(h.x - hr * 0.7f, h.y + hr * 0.02f, h.x + hr * 0.7f, h.y + hr * 0.28f, hr * 0.1f),
             Color{0.05f, 0.05f, 0.07f, 1});
    } else {
        fill(img, circle({h.x - hr * 0.35f, h.y + hr * 0.15f}, hr * 0.1f), Color{0.1f, 0.1f, 0.1f, 1});
        fill(img, circle({h.x + hr * 0.35f, h.y + hr * 0.15f}, hr * 0.1f), Color{0.1f, 0.1f, 0.1f, 1});
    }
    if (headwear != 3)
        fill(img,
             segment({h.x - hr * 0.25f, h.y - hr * 0.5f}, {h.x + hr * 0.25f, h.y - hr * 0.5f}, hr * 0.08f),
             shade(skin, 0.55f));
    // The aiming ring.
    fill(img, outline(circle({c, c}, c - 3), 4), Color{0.85f, 0.1f, 0.08f, 1});
    fill(img, outline(circle(h, hr * 1.6f), 2), Color{0.9f, 0.12f, 0.1f, 0.8f});
    // Clipping to the disc keeps the lines, which run to the image's edges, out of the corners.
    fill(img,
         intersect(clip, unite(segment({c, h.y + hr * 1.3f}, {c, s}, 2),
                               segment({0, h.y}, {h.x - hr * 1.3f, h.y}, 2))),
         Color{0.9f, 0.12f, 0.1f, 0.8f});
    fill(img, intersect(clip, segment({h.x + hr * 1.3f, h.y}, {s, h.y}, 2)), Color{0.9f, 0.12f, 0.1f, 0.8f});
}

// Ratings are expected from 0 to 100, since the proportions and bar lengths scale straight from
// them.
void drawWeaponCard(Image& img, int damage, int range, int zoom, int stability) {
    const float w = float(img.width()), h = float(img.height());
    fill(img, roundBox(4, 4, w - 4, h - 4, 20), Color{0.08f, 0.1f, 0.13f, 0.92f});
    fill(img, outline(roundBox(4, 4, w - 4, h - 4, 20), 3), Color{0.95f, 0.62f, 0.12f, 1});
    // The rifle: a longer barrel for more range, a bigger scope for more zoom, a warmer stock for more
    // damage.
    const float dt = float(damage) / 100.f;
    Color stock = mix(Color{0.35f, 0.36f, 0.3f, 1}, Color{0.45f, 0.25f, 0.12f, 1}, dt);
    // Zoom maps to a scope of 0.7 to 1.5 and range to a barrel of 0.85 to 1.15, both within what
    // the rifle painter takes; a zoom of 50 gives 1.1.
    drawRifle(img, {w * 0.1f, h * kWeaponCardRifleY}, w * 0.72f, stock, Color{0.62f, 0.65f, 0.7f, 1},
              0.7f + 0.8f * float(zoom) / 100.f, 0.85f + 0.3f * float(range) / 100.f);
    // One bar per rating, between the room left for its name and the room right for its figure.
    const int values[] = {damage, range, zoom, stability};
    const Color bars[] = {
        {0.9f, 0.3f, 0.22f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.35f, 0.85f, 0.4f, 1}};
    for (int i = 0; i < 4; ++i) {
        const float y = h * weaponCardRowY(i);
        const float x0 = w * kWeaponCardBarFrom, x1 = w * kWeaponCardBarTo, bh = h * 0.035f;
        fill(img, roundBox(x0, y - bh, x1, y + bh, bh), Color{0.2f, 0.22f, 0.26f, 1});
        // On a card 330 wide the bar runs from 118.8 to 270.6, so a rating of 50 ends at 194.7.
        const float x = x0 + (x1 - x0) * float(values[i]) / 100.f;
        // A fill no longer than its corner radius is left out. On a 330 by 210 card that radius is
        // 7.35, so ratings up to 4 show the empty track and 5, at 7.59, is the first to appear.
        if (x > x0 + bh)
            fill(img, roundBox(x0, y - bh, x, y + bh, bh),
                 vertical(y - bh, shade(bars[i], 0.75f), y + bh, bars[i]));
        // Tenths.
        for (int k = 1; k < 10; ++k) {
            float tx = x0 + (x1 - x0) * float(k) / 10.f;
            fill(img, roundBox(tx - 0.6f, y - bh, tx + 0.6f, y + bh, 0), Color{0, 0, 0, 0.25f});
        }
    }
}

}  // namespace game::art
