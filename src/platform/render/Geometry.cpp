/*
 * Builds and combines the 4x4 matrices that take points from a model to the world, to the camera
 * and to clip space. Vectors are columns, so in a product A * B the right-hand matrix acts first.
 * The builders start from the identity that a new Mat4 holds and overwrite only the elements they
 * need; perspective clears it first because its last element has to be 0.
 */
#include "platform/render/Geometry.h"

#include <cmath>

namespace eng::render {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    Mat4 r;
    // The columns of a rotation are the images of the three axes, so rotating each axis gives the
    // matrix directly.
    Vec3 c0 = q * Vec3::right(), c1 = q * Vec3::up(), c2 = q * Vec3::forward();
    r.at(0, 0) = c0.x;
    r.at(1, 0) = c0.y;
    r.at(2, 0) = c0.z;
    r.at(0, 1) = c1.x;
    r.at(1, 1) = c1.y;
    r.at(2, 1) = c1.z;
    r.at(0, 2) = c2.x;
    r.at(1, 2) = c2.y;
    r.at(2, 2) = c2.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// Equals translation * rotation * scaling without the two products: scaling first means
// multiplying each rotation column by its factor, and the translation goes unchanged into the last
// column.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// Row 3 copies view depth into w, so the later divide shrinks distant things. With n = 1 and f = 3
// the depth row is 2z - 3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1. Needs a nonzero
// aspect and field of view, and n different from f.
Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    r.m.fill(0);
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2.f * f * n / (f - n);
    r.at(3, 2) = 1.f;
    return r;
}

// The last row stays that of the identity, so w is 1 and size does not change with depth. A half
// height of 5 at aspect 2 puts x = 10 on the right edge, at 1.
Mat4 Mat4::orthographic(float halfHeight, float aspect, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 1.f / (halfHeight * aspect);
    r.at(1, 1) = 1.f / halfHeight;
    r.at(2, 2) = 2.f / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// With w = 800, pixel 0 maps to -1, 400 to 0 and 800 to 1.
Mat4 Mat4::pixels(float w, float h) {
    Mat4 r;
    r.at(0, 0) = 2.f / w;
    r.at(1, 1) = 2.f / h;
    r.at(2, 2) = -1.f;
    r.at(0, 3) = -1.f;
    r.at(1, 3) = -1.f;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
            r.at(rr, c) = s;
        }
    return r;
}

std::array<float, 4> Mat4::transform4(Vec3 p) const {
    std::array<float, 4> out{};
    for (int r = 0; r < 4; ++r) out[r] = at(r, 0) * p.x + at(r, 1) * p.y + at(r, 2) * p.z + at(r, 3);
    return out;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    auto v = transform4(p);
    // A w of 0 has no finite point behind it; dividing by 1 instead avoids infinities.
    float w = v[3] != 0 ? v[3] : 1.f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

Vec3 Mat4::transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.at(i, j) = at(j, i);
    return r;
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion; the matrices here are small and few.
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the input times the first column of the cofactors gives the determinant, so
    // it costs four products more.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, not relative to the size of the elements: a uniform scale of 1e-7 has
    // determinant 1e-21 and already counts as singular.
    if (std::fabs(det) < 1e-20f) return identity();
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// Keeps normals at right angles to a surface under uneven scale. For scale (2, 1, 1) the
// determinant is 2, c00 is 1 and c11 is 2, so x is multiplied by 0.5 and y by 1. The results are
// not of unit length.
std::array<float, 9> normalMatrix(const Mat4& model) {
    // Inverse-transpose of the 3x3 part via its cofactors (the transpose cancels out).
    auto a = [&](int r, int c) { return model.at(r, c); };
    float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    float c01 = -(a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0));
    float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    float c10 = -(a(0, 1) * a(2, 2) - a(0, 2) * a(2, 1));
    float c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
    float c12 = -(a(0, 0) * a(2, 1) - a(0, 1) * a(2, 0));
    float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    float c21 = -(a(0, 0) * a(1, 2) - a(0, 2) * a(1, 0));
    float c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // A flattened model has no inverse; the zero factor makes the whole result zero instead of
    // infinite.
    float inv = std::fabs(det) > 1e-20f ? 1.f / det : 0.f;
    // (M^-1)^T = cofactor matrix / det; stored column-major: element (r, c) at [c * 3 + r].
    return {c00 * inv, c10 * inv, c20 * inv, c01 * inv, c11 * inv,
            c21 * inv, c02 * inv, c12 * inv, c22 * inv};
}

}  // namespace eng::render
