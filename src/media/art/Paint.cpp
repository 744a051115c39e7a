/*
 * Turns distance and colour functions into pixels. The shape makers return a Shape holding a
 * lambda and a box, and the combiners wrap those lambdas in further ones, so no distance is worked
 * out until fill samples the result. fill walks the clipped box, turns the distance at each pixel
 * centre into coverage and hands the paint's colour to blend, which composes it with the image.
 * Each fill layers on the last, so the order of calls decides what lies in front.
 */
#include "media/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::art {

namespace {

float clamp01(float v) {
    return v < 0.f ? 0.f : v > 1.f ? 1.f : v;
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float length(Vec2 v) {
    return std::sqrt(dot(v, v));
}

// Straight-alpha "over".
void blend(Image& img, int x, int y, Color src, float coverage) {
    float sa = src.a * coverage;
    if (sa <= 0.f) return;
    // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha.
    // White at half alpha on opaque black gives outA 1 and channels of 0.5; on a clear pixel it
    // stays white at alpha 0.5.
    Color dst = eng::render::toColor(img.pixel(x, y));
    float outA = sa + dst.a * (1.f - sa);
    if (outA <= 0.f) return;
    auto ch = [&](float s, float d) { return (s * sa + d * dst.a * (1.f - sa)) / outA; };
    img.setPixel(x, y, eng::render::toColor32({ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), outA}));
}

}  // namespace

Paint solid(Color c) {
    return [c](Vec2) { return c; };
}

Paint vertical(float y0, Color a, float y1, Color b) {
    return [=](Vec2 p) {
        float t = y1 == y0 ? 0.f : clamp01((p.y - y0) / (y1 - y0));
        return mix(a, b, t);
    };
}

Paint radial(Vec2 centre, float r, Color inner, Color outer) {
    return [=](Vec2 p) { return mix(inner, outer, r <= 0 ? 1.f : clamp01(length(p - centre) / r)); };
}

Shape circle(Vec2 c, float r) {
    return {[=](Vec2 p) { return length(p - c) - r; }, c.x - r, c.y - r, c.x + r, c.y + r};
}

Shape roundBox(float x0, float y0, float x1, float y1, float r) {
    Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    Vec2 half{std::fabs(x1 - x0) * 0.5f, std::fabs(y1 - y0) * 0.5f};
    r = std::min({r, half.x, half.y});
    return {[=](Vec2 p) {
                // Distance is taken to the box shrunk by r, then r is taken off, which rounds the
                // corners. For a 10 x 10 box with r 2, a point 2 above the top middle has q (-3,
                // 4), giving 4 - 2 = 2.
                Vec2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
                Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
                return length(outside) + std::min(std::max(q.x, q.y), 0.f) - r;
            },
            centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

Shape segment(Vec2 a, Vec2 b, float w) {
    return {[=](Vec2 p) {
                Vec2 pa = p - a, ba = b - a;
                float h = dot(ba, ba) > 0 ? clamp01(dot(pa, ba) / dot(ba, ba)) : 0.f;
                return length(pa - ba * h) - w * 0.5f;
            },
            std::min(a.x, b.x) - w * 0.5f, std::min(a.y, b.y) - w * 0.5f, std::max(a.x, b.x) + w * 0.5f,
            std::max(a.y, b.y) + w * 0.5f};
}

Shape polygon(std::span<const Vec2> points) {
    std::vector<Vec2> v(points.begin(), points.end());
    Shape s;
    s.x0 = s.y0 = 1e9f;
    s.x1 = s.y1 = -1e9f;
    for (Vec2 q : v) {
        s.x0 = std::min(s.x0, q.x), s.y0 = std::min(s.y0, q.y);
        s.x1 = std::max(s.x1, q.x), s.y1 = std::max(s.y1, q.y);
    }
    s.distance = [v](Vec2 p) {
        if (v.size() < 3) return 1e9f;
        float d = dot(p - v[0], p - v[0]);
        bool inside = false;
        // Each edge may lower the squared distance d, and flips `inside` when a level ray from p
        // crosses it. The >= paired with < makes edges half-open, so a border passing through a
        // corner level with p counts once.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            float h = dot(e, e) > 0 ? clamp01(dot(w, e) / dot(e, e)) : 0.f;
            Vec2 b = w - e * h;
            d = std::min(d, dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
        }
        return (inside ? -1.f : 1.f) * std::sqrt(d);
    };
    return s;
}

Shape star(Vec2 c, float outer, float inner, int points, float turn) {
    std::vector<Vec2> v;
    const float pi = 3.14159265f;
    for (int i = 0; i < points * 2; ++i) {
        float a = pi * 0.5f + turn + float(i) * pi / float(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return polygon(v);
}

Shape unite(Shape a, Shape b) {
    float x0 = std::min(a.x0, b.x0), y0 = std::min(a.y0, b.y0), x1 = std::max(a.x1, b.x1),
          y1 = std::max(a.y1, b.y1);
    return {[a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); }, x0, y0, x1, y1};
}
// Negating b turns it inside out: a point 5 deep in a and 3 deep in b gives max(-5, 3) = 3,
// outside. The box stays a's, since cutting cannot enlarge it.
Shape subtract(Shape a, Shape b) {
    float x0 = a.x0, y0 = a.y0, x1 = a.x1, y1 = a.y1;
    return {[a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); }, x0, y0, x1, y1};
}
Shape intersect(Shape a, Shape b) {
    float x0 = std::max(a.x0, b.x0), y0 = std::max(a.y0, b.y0), x1 = std::min(a.x1, b.x1),
          y1 = std::min(a.y1, b.y1);
    return {[a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); }, x0, y0, x1, y1};
}
// The band lies inside the edge of s: with w 4, distances 0 and -4 both give 0, and -2 gives -2.
Shape outline(Shape s, float w) {
    float x0 = s.x0 - w, y0 = s.y0 - w, x1 = s.x1 + w, y1 = s.y1 + w;
    return {[s = std::move(s), w](Vec2 p) { return std::fabs(s(p) + w * 0.5f) - w * 0.5f; }, x0, y0, x1, y1};
}
Shape moved(Shape s, Vec2 by) {
    float x0 = s.x0 + by.x, y0 = s.y0 + by.y, x1 = s.x1 + by.x, y1 = s.y1 + by.y;
    return {[s = std::move(s), by](Vec2 p) { return s(p - by); }, x0, y0, x1, y1};
}

void fill(Image& img, const Shape& s, const Paint& p, float feather) {
    // Keeps the divisions by f away from zero.
    const float f = std::max(feather, 0.01f);
    // Only the shape's box (and its soft edge) can be covered.
    auto lo = [](float v, int n) { return std::clamp(int(std::floor(v)), 0, n); };
    auto hi = [](float v, int n) { return std::clamp(int(std::ceil(v)), 0, n); };
    const int xa = lo(s.x0 - f - 1, img.width()), xb = hi(s.x1 + f + 1, img.width());
    const int ya = lo(s.y0 - f - 1, img.height()), yb = hi(s.y1 + f + 1, img.height());
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            Vec2 c{float(x) + 0.5f, float(y) + 0.5f};
            float d = s(c);
            if (d >= f * 0.5f) continue;
            // Full cover f / 2 inside the edge, half on it, none f / 2 outside: a feather of 8
            // fades from 4 pixels in to 4 out.
            float coverage = clamp01(0.5f - d / f);
            blend(img, x, y, p(c), coverage);
        }
}

void fillAll(Image& img, const Paint& p) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) blend(img, x, y, p({float(x) + 0.5f, float(y) + 0.5f}), 1.f);
}

Color mix(Color a, Color b, float t) {
    return Color::lerp(a, b, clamp01(t));
}

float hash01(uint32_t seed, uint32_t i) {
    uint32_t h = seed * 0x9E3779B1u ^ (i + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the result stays below 1.
    return float(h >> 8) / float(1u << 24);
}

uint32_t hashName(std::string_view s) {
    uint32_t h = 2166136261u;
    // 32-bit FNV-1a; the cast stops bytes above 127 from being sign-extended where char is signed.
    for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

}  // namespace game::art
