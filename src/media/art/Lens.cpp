#include "media/art/Lens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace game::art {

using eng::Vec2;
using eng::render::Color;
using eng::render::Overlay;
using eng::render::Rect;
using Vertex = Overlay::Vertex;

namespace {

constexpr int kSegments = 160;
constexpr float kReferenceRadius = 338.f;  // the glass on a 1280 x 720 screen

class Shapes {
  public:
    explicit Shapes(Color tint) : tint_(tint) {}
    std::vector<Vertex> out;

    // A band between two circles about `c`, its colour going from `inner` to `outer`, each scaled
    // by `shade(direction)` when given.
    template <class Shade>
    void ring(Vec2 c, float r0, float r1, Color inner, Color outer, Shade shade) {
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 2.f * eng::kPi * float(i) / kSegments,
                        a1 = 2.f * eng::kPi * float(i + 1) / kSegments;
            const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
            const Vertex p[4] = {v(c + d0 * r0, inner, shade(d0)), v(c + d0 * r1, outer, shade(d0)),
                                 v(c + d1 * r1, outer, shade(d1)), v(c + d1 * r0, inner, shade(d1))};
            for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(p[k]);
        }
    }
    void ring(Vec2 c, float r0, float r1, Color inner, Color outer) {
        ring(c, r0, r1, inner, outer, [](Vec2) { return 1.f; });
    }
    // A round dot with a pixel of soft edge.
    void dot(Vec2 c, float r, Color col) {
        const int n = 24;
        for (int i = 0; i < n; ++i) {
            const float a0 = 2.f * eng::kPi * float(i) / float(n),
                        a1 = 2.f * eng::kPi * float(i + 1) / float(n);
            const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
            out.push_back(v(c, col, 1));
            out.push_back(v(c + d0 * r, col, 1));
            out.push_back(v(c + d1 * r, col, 1));
            const Vertex p[4] = {v(c + d0 * r, col, 1), v(c + d0 * (r + 1), col, 0),
                                 v(c + d1 * (r + 1), col, 0), v(c + d1 * r, col, 1)};
            for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(p[k]);
        }
    }
    // A straight bar from `a` to `b`, `w` wide, with a pixel of soft edge round it.
    void bar(Vec2 a, Vec2 b, float w, Color col) {
        const Vec2 d = b - a;
        const float len = d.magnitude();
        if (len <= 0) return;
        const Vec2 along = d * (1.f / len), across{-along.y, along.x};
        const float h = w * 0.5f;
        // Solid core and four soft sides, as a 3 x 3 grid whose outer ring fades out.
        const float xs[4] = {-1.f, 0.f, len, len + 1.f};
        const float ys[4] = {-h - 1.f, -h, h, h + 1.f};
        auto at = [&](int i, int j) {
            const float alpha = (i == 0 || i == 3 || j == 0 || j == 3) ? 0.f : 1.f;
            return v(a + along * xs[i] + across * ys[j], col, alpha);
        };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const Vertex p[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(p[k]);
            }
    }

  private:
    Vertex v(Vec2 p, Color c, float alphaScale) const {
        return {
            p, {0.5f, 0.5f}, Color{c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a * alphaScale}};
    }
    Color tint_;
};

std::shared_ptr<const std::vector<Vertex>> build(const Rect& r, Color tint) {
    Shapes s(tint);
    const Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const float R = lensRadius(r), k = R / kReferenceRadius;
    const float outside = std::hypot(r.width, r.height);
    const Color black{0.01f, 0.01f, 0.012f, 0.985f};
    const auto clear = [](Color col) { return col.withAlpha(0); };
    // Round the glass: the scope's body.
    s.ring(c, R, outside, black, black);
    // The slight vignette of the optics, then the tube's wall darkening into the rim.
    const Color shade{0, 0, 0, 0.3f};
    const float v0 = R * 0.55f, wall = 16.f * k;
    for (int i = 0; i < 6; ++i) {
        const float t0 = float(i) / 6.f, t1 = float(i + 1) / 6.f;
        s.ring(c, v0 + (R - wall - v0) * t0, v0 + (R - wall - v0) * t1, shade.withAlpha(shade.a * t0 * t0),
               shade.withAlpha(shade.a * t1 * t1));
    }
    s.ring(c, R - wall, R, shade, black.withAlpha(0.92f));
    // Light caught by the glass's edge, brightest toward the upper left.
    const Vec2 light{-0.6f, 0.8f};
    const auto lit = [&](Vec2 d) { return 0.25f + 0.75f * std::max(0.f, d.x * light.x + d.y * light.y); };
    const Color glint{0.85f, 0.9f, 1.f, 0.16f};
    s.ring(c, R - wall * 0.55f, R - wall * 0.35f, clear(glint), glint, lit);
    s.ring(c, R - wall * 0.35f, R - wall * 0.2f, glint, clear(glint), lit);

    // The reticle.
    const Color ink{0.02f, 0.02f, 0.02f, 0.95f};
    const float thin = std::max(1.f, 1.5f * k), post = std::max(3.f, 6.f * k), gap = R * 0.06f;
    s.bar({c.x - R, c.y}, {c.x - gap, c.y}, thin, ink);
    s.bar({c.x + gap, c.y}, {c.x + R, c.y}, thin, ink);
    s.bar({c.x, c.y - R}, {c.x, c.y - gap}, thin, ink);
    s.bar({c.x, c.y + gap}, {c.x, c.y + R}, thin, ink);
    s.bar({c.x - R, c.y}, {c.x - R * 0.6f, c.y}, post, ink);
    s.bar({c.x + R * 0.6f, c.y}, {c.x + R, c.y}, post, ink);
    s.bar({c.x, c.y - R}, {c.x, c.y - R * 0.6f}, post, ink);
    for (int i = 1; i <= 4; ++i) {
        const float d = R * 0.12f * float(i);
        for (Vec2 p : {Vec2{c.x + d, c.y}, Vec2{c.x - d, c.y}, Vec2{c.x, c.y + d}, Vec2{c.x, c.y - d}})
            s.dot(p, std::max(1.2f, 2.2f * k), ink);
    }
    s.dot(c, std::max(1.5f, 2.6f * k), Color{0.95f, 0.1f, 0.08f, 1});
    return std::make_shared<const std::vector<Vertex>>(std::move(s.out));
}

}  // namespace

float lensRadius(const Rect& r) {
    return std::min(r.width, r.height) * 0.47f;
}

void drawScopeLens(Overlay& o, const Rect& r, Color tint) {
    // Made again only when the screen or the tint changes.
    static Rect lastRect{-1, -1, -1, -1};
    static Color lastTint{-1, -1, -1, -1};
    static std::shared_ptr<const std::vector<Vertex>> shapes;
    if (!shapes || !(r == lastRect) || !(tint == lastTint)) {
        shapes = build(r, tint);
        lastRect = r;
        lastTint = tint;
    }
    o.triangles(shapes);
}

}  // namespace game::art
