/*
 * Does the heavier vector, rotation and scalar math, with rotations held as quaternions and angles
 * taken and returned in degrees. Euler angles and look directions are built into quaternions
 * through an axis and angle or a matrix, and turning by a limited step measures the angle first
 * and then interpolates by a fraction of it. Nothing is kept between calls: the one value carried
 * over, the spring's velocity, belongs to the caller.
 */
#include "platform/core/Math.h"

namespace eng {

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float m = d.magnitude();
    // The zero test matters for a negative maxDelta, where the first test fails and the division
    // below would be by 0. From 0 to 10 along x with maxDelta 3, the result is 3.
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}

Quat Quat::euler(float xd, float yd, float zd) {
    // The rightmost factor acts on a vector first, which gives the order z, x, y.
    return angleAxis(yd, Vec3::up()) * angleAxis(xd, Vec3::right()) * angleAxis(zd, Vec3::forward());
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

// Builds a quaternion from a rotation matrix given row by row. Each branch takes the root for a
// component that is well away from zero, so the divisor s, four times that component, never gets
// tiny. For the identity tr is 3, s is 4 and w is 1.
static Quat fromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                       float m22) {
    Quat q;
    float tr = m00 + m11 + m22;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vec3 r = cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) r = Vec3::right();  // looking straight up or down
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns are right, up, forward.
    return fromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
    float d = dot(a, b);
    // Near a half turn both the cross product and 1 + d approach zero, so normalizing them would
    // only magnify rounding noise.
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis at right angles to both.
        Vec3 axis = cross(Vec3::right(), a);
        // The first cross product vanishes when a lies along x, and then up is certain to be at
        // right angles to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = cross(Vec3::up(), a);
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0};
    }
    Vec3 c = cross(a, b);
    // The cross product has length sin θ and w is 1 + cos θ, which is the half-angle quaternion up
    // to scale, so no trigonometry is needed. Right onto up gives (0, 0, 1, 1), normalized to a 90
    // degree turn about z.
    return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    return slerpUnclamped(a, b, std::clamp(t, 0.f, 1.f));
}

Quat Quat::slerpUnclamped(Quat a, Quat b, float t) {
    float d = dot(a, b);
    // b and -b are the same rotation; flipping the sign picks the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For rotations less than about 3.6 degrees apart the sine below nears zero, so a normalized
    // straight blend replaces the division by it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain into NaN. Angles under roughly 0.16 degrees read as 0.
    float d = std::min(std::fabs(dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    float a = angle(from, to);
    if (a == 0.f) return to;
    // With 90 degrees between them and a step of 30, t is 1/3. A negative step gives a negative t,
    // hence the unclamped version.
    return slerpUnclamped(from, to, std::min(1.f, maxDegrees / a));
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
    if (r < 0) r += 360.f;
    if (r >= 360.f - 1e-4f || r == 0) r = 0;  // also turns -0 into 0, so printed angles read 0
    return r;
}

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    float m02 = 2 * (q.x * q.z + q.w * q.y), m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z), m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z), m20 = 2 * (q.x * q.z - q.w * q.y);
    // Rounding can carry the sine slightly past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.f, 1.f);
    float ex = std::asin(sx), ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and can't be told apart,
        // so the whole turn goes to y. Euler (90, 50, 20) reads back as (90, 30, 0).
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

namespace mathf {

// From 0 toward 10 at rest, with smoothTime 1 and dt 0.1, omega is 2 and exp about 0.819, so the
// result is about 0.17 and velocity about 3.28.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of e to the power -x.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance also limits the speed; the target is then moved to match, and the real
    // one is kept in original for the overshoot test.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step has passed the real target from either side, or landed on it from above.
    // The value then snaps to the target and velocity becomes 0; the dt test avoids 0 / 0.
    if ((original - current > 0.f) == (out > original)) {
        out = original;
        velocity = dt > 0 ? (out - original) / dt : 0.f;
    }
    return out;
}

int roundToInt(float v) {
    // Relies on the default rounding mode, under which 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

// Classic gradient noise on a fixed permutation, mapped to [0, 1].
static const unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
static float fade(float t) {
    // Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring noise
    // cells join without a crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
// The gradient of corner hash h dotted with (x, y): one of x + y, -x + y, x - y, -x - y, x, -x, y, -y.
// Read from tables rather than a switch, since the hashes are random and a branch on them mispredicts;
// scaling by 1, -1 or 0 and adding a zero term are exact, so the values are the switch's.
static float grad(int h, float x, float y) {
    static constexpr float kGx[8] = {1, -1, 1, -1, 1, -1, 0, 0};
    static constexpr float kGy[8] = {1, 1, -1, -1, 0, 0, 1, -1};
    return kGx[h & 7] * x + kGy[h & 7] * y;
}
float perlinNoise(float x, float y) {
    // floor rather than a plain cast, so that -0.3 falls in cell -1 with fraction 0.7.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float xf = x - std::floor(x), yf = y - std::floor(y);
    // The mask wraps negative indices too (-1 reads entry 255), and makes the noise repeat every
    // 256 units on each axis.
    auto p = [](int i) { return static_cast<int>(kPerm[i & 255]); };
    int aa = p(p(xi) + yi), ab = p(p(xi) + yi + 1), ba = p(p(xi + 1) + yi), bb = p(p(xi + 1) + yi + 1);
    float u = fade(xf), v = fade(yf);
    // Each corner's gradient is dotted with the offset from that corner, hence the - 1 for the far
    // ones. At whole coordinates the offset is zero, so the result is 0.5.
    float x1 = lerpUnclamped(grad(aa, xf, yf), grad(ba, xf - 1, yf), u);
    float x2 = lerpUnclamped(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u);
    float n = lerpUnclamped(x1, x2, v);  // roughly in [-1, 1]
    return clamp01((n + 1.f) * 0.5f);
}

}  // namespace mathf
}  // namespace eng
