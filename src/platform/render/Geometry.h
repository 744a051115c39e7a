#pragma once
// Rectangles, boxes, rays and 4x4 matrices for drawing. Matrices are column-major (as GL reads
// them) and follow the engine's left-handed convention: x right, y up, z forward.
#include <array>
#include <limits>

#include "platform/core/Math.h"

namespace eng::render {

// Screen rectangles are in pixels with the origin at the bottom left, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box. An empty box has min > max.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max()};
    bool empty() const { return min.x > max.x; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3{} : max - min; }
    void encapsulate(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void encapsulate(const Bounds& b) {
        if (!b.empty()) {
            encapsulate(b.min);
            encapsulate(b.max);
        }
    }
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 point(float d) const { return origin + direction * d; }
};

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m.data(); }

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 rotation(Quat q);
    static Mat4 scaling(Vec3 s);
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // Perspective projection of view space (z forward) into GL clip space (depth -1 near, 1 far).
    static Mat4 perspective(float fovYDeg, float aspect, float near, float far);
    // Orthographic projection; `halfHeight` is the half of the visible height.
    static Mat4 orthographic(float halfHeight, float aspect, float near, float far);
    // Maps pixels (origin bottom left) to clip space for 2D drawing.
    static Mat4 pixels(float width, float height);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;              // with perspective divide
    Vec3 transformVector(Vec3 v) const;             // no translation
    std::array<float, 4> transform4(Vec3 p) const;  // homogeneous result, w kept
    Mat4 inverse() const;                           // identity when singular
    Mat4 transposed() const;
};

// The inverse-transpose of the upper 3x3 of a model matrix, for normals (column-major 3x3).
std::array<float, 9> normalMatrix(const Mat4& model);

}  // namespace eng::render
