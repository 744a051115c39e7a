/*
 * Builds a square image of seamless noise on the CPU. Integer hashes give values at lattice
 * points, smooth blending turns them into a continuous field, and octaves of that field are summed
 * into a height map. The heights are stretched to 0..1 before their slopes are taken, then both
 * are packed into bytes with a separate finer noise. Lattice lookups wrap and the seeds are
 * constants, so a given size yields the same tile each time.
 */
#include "platform/render/NoiseTile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::render {

namespace {

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float lattice(int x, int y, int period, uint32_t seed) {
    // The double modulo also brings negative coordinates into range: with period 4, -1 becomes 3
    // and 4 becomes 0, so opposite edges share their lattice values.
    const auto wrap = [period](int v) { return uint32_t(((v % period) + period) % period); };
    return float(hash(wrap(x), wrap(y), seed) & 0xffffu) / 65535.f;
}

// Smoothly interpolated value noise with `period` cells across the tile, at tile position (u, v)
// in 0..1.
float valueNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * float(period), y = v * float(period);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    // These weights have zero slope at both ends of a cell, so no crease shows where cells meet.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    const float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float fbm(float u, float v, int basePeriod, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Doubling the period keeps it a whole number of cells, so each octave still wraps.
        // Dividing by the summed amplitudes (0.9375 for four octaves) keeps the result in 0..1.
        sum += valueNoise(u, v, basePeriod << o, seed + uint32_t(o)) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

uint8_t byte(float v) {
    return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

Image makeNoiseTile(int size) {
    size = std::max(8, size);
    const int n = size;
    std::vector<float> height(size_t(n) * size_t(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            height[size_t(y * n + x)] =
                fbm((float(x) + 0.5f) / float(n), (float(y) + 0.5f) / float(n), 4, 4, 11);
    // Stretch the heights over 0..1 so every tile uses the whole range.
    const auto [lo, hi] = std::minmax_element(height.begin(), height.end());
    const float minH = *lo, span = std::max(1e-4f, *hi - *lo);
    for (float& h : height) h = (h - minH) / span;
    const auto at = [&](int x, int y) { return height[size_t(((y % n + n) % n) * n + ((x % n + n) % n))]; };
    // Slopes in heights per tile, scaled so the steepest is about 1.
    float steepest = 1e-4f;
    std::vector<float> gx(height.size()), gy(height.size());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Central differences through at(), which wraps, so slopes match across the tile's
            // edges too.
            gx[size_t(y * n + x)] = (at(x + 1, y) - at(x - 1, y)) * 0.5f;
            gy[size_t(y * n + x)] = (at(x, y + 1) - at(x, y - 1)) * 0.5f;
            steepest =
                std::max({steepest, std::fabs(gx[size_t(y * n + x)]), std::fabs(gy[size_t(y * n + x)])});
        }
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const size_t i = size_t(y * n + x);
            const float fine = fbm((float(x) + 0.5f) / float(n), (float(y) + 0.5f) / float(n), 32, 2, 29);
            img.setPixel(x, y,
                         {byte(height[i]), byte(0.5f + 0.5f * gx[i] / steepest),
                          byte(0.5f + 0.5f * gy[i] / steepest), byte(fine)});
        }
    return img;
}

}  // namespace eng::render
