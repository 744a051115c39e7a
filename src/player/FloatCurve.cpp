/*
 * Evaluates a curve from keys that the constructor puts in time order, which evaluate relies on
 * for its binary search.
 */
#include "player/FloatCurve.h"

#include <algorithm>

namespace game::player {

// The stable sort keeps keys of equal time in the order given.
FloatCurve::FloatCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

FloatCurve FloatCurve::constant(float value) {
    return FloatCurve({{0, value, 0, 0}});
}

FloatCurve FloatCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times get slope 0 to avoid dividing by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return FloatCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float FloatCurve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The early returns above ensure that hi has a key before it.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const CurveKey& k) { return x < k.time; });
    const CurveKey& b = *hi;
    const CurveKey& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time, so dt scales them to the segment.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace game::player
