#pragma once
// A small anti-aliased painter for the game's generated pictures. Shapes are signed distance
// functions in pixels (negative inside); a shape covers a pixel by how far its edge is from the
// pixel centre, so every edge is smooth at any size. Colours are straight (not premultiplied) RGBA
// and compose "over" what is already there. Coordinates count from the bottom-left, y up, as the
// images themselves do.
#include <functional>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace game::art {

using eng::Vec2;
using eng::render::Color;
using eng::render::Image;

// Signed distance of a point to a shape, in pixels, with the box the shape lies in (painting
// looks only there).
struct Shape {
    std::function<float(Vec2)> distance;
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
    float operator()(Vec2 p) const { return distance(p); }
};
// Colour at a point (for gradients); a plain colour converts to one.
using Paint = std::function<Color(Vec2)>;

Paint solid(Color c);
// From `a` at y0 to `b` at y1 (clamped outside).
Paint vertical(float y0, Color a, float y1, Color b);
// From `inner` at the centre to `outer` at radius r.
Paint radial(Vec2 centre, float r, Color inner, Color outer);

// ---- shapes
Shape circle(Vec2 c, float r);
// A box from (x0, y0) to (x1, y1) with rounded corners of radius r.
Shape roundBox(float x0, float y0, float x1, float y1, float r);
// A stroke of width w from a to b with round ends.
Shape segment(Vec2 a, Vec2 b, float w);
// A closed polygon (any winding, may be concave).
Shape polygon(std::span<const Vec2> points);
// An n-pointed star centred at c.
Shape star(Vec2 c, float outer, float inner, int points = 5, float turn = 0);
// Combinations.
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// The band of width w along the edge of a shape (an outline).
Shape outline(Shape s, float w);
// The shape moved by an offset (for drop shadows).
Shape moved(Shape s, Vec2 by);

// ---- painting
// Covers the shape with the paint; `feather` widens the soft edge (shadows, glows).
void fill(Image& img, const Shape& s, const Paint& p, float feather = 1.f);
inline void fill(Image& img, const Shape& s, Color c, float feather = 1.f) {
    fill(img, s, solid(c), feather);
}
// The whole image.
void fillAll(Image& img, const Paint& p);

// Grey of a level with alpha (tintable art is painted in greys so the widget's colour shows).
inline Color grey(float v, float a = 1.f) {
    return {v, v, v, a};
}
Color mix(Color a, Color b, float t);

// A stable pseudo-random number in [0, 1) for a seed and an index (textures repeat run to run).
float hash01(uint32_t seed, uint32_t i);
uint32_t hashName(std::string_view s);

}  // namespace game::art
