/*
 * Shrinks an image by area averaging. spans works out, separately for columns and rows, which
 * source pixels an output cell overlaps and with what weight; downscale multiplies the two weights
 * for each source pixel and sums the colours.
 */
#include "cli/Downscale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sniper {

namespace {

// For each output cell along one axis: the source pixels it overlaps and how much of each.
struct Span {
    int first = 0;
    std::vector<double> weights;  // per source pixel from `first`, summing to 1
};

// Cell i covers the source range from i * scale to (i + 1) * scale. From 5 to 2 the scale is 2.5:
// cell 0 takes pixels 0, 1, 2 with weights 0.4, 0.4, 0.2, and cell 1 takes pixels 2, 3, 4 with
// 0.2, 0.4, 0.4. Needs `to` above 0, which downscale checks.
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    const double scale = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        const double lo = i * scale, hi = (i + 1) * scale;
        Span& s = out[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(lo));
        // The last pixel is capped because rounding can push `hi` just past the source edge.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(hi)) - 1);
        for (int p = s.first; p <= last; ++p) {
            const double cover = std::min(hi, p + 1.0) - std::max(lo, double(p));
            s.weights.push_back(cover / scale);
        }
    }
    return out;
}

}  // namespace

eng::render::Image downscale(const eng::render::Image& src, int width, int height) {
    // A size equal in one direction and smaller in the other still goes through; the equal axis
    // then gets one pixel of weight 1 per cell.
    if (width <= 0 || height <= 0 || width > src.width() || height > src.height() ||
        (width == src.width() && height == src.height()))
        return src;
    const auto xs = spans(src.width(), width);
    const auto ys = spans(src.height(), height);
    eng::render::Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const Span& sy = ys[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& sx = xs[static_cast<size_t>(x)];
            double acc[4] = {0, 0, 0, 0};
            for (size_t j = 0; j < sy.weights.size(); ++j)
                for (size_t i = 0; i < sx.weights.size(); ++i) {
                    const double w = sy.weights[j] * sx.weights[i];
                    const eng::render::Color32 c =
                        src.pixel(sx.first + static_cast<int>(i), sy.first + static_cast<int>(j));
                    acc[0] += w * c.r;
                    acc[1] += w * c.g;
                    acc[2] += w * c.b;
                    acc[3] += w * c.a;
                }
            // Rounds to the nearest value; the clamp keeps a result within a byte before the
            // narrowing cast.
            auto q = [](double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            out.setPixel(x, y, {q(acc[0]), q(acc[1]), q(acc[2]), q(acc[3])});
        }
    }
    return out;
}

}  // namespace sniper
