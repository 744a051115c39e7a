#pragma once
// A float curve over time, as scenes author them: keys with in and out tangents, cubic Hermite
// between keys, the first and last value held outside the keys.
#include <vector>

namespace game::player {

struct CurveKey {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;
};

class FloatCurve {
  public:
    FloatCurve() = default;
    explicit FloatCurve(std::vector<CurveKey> keys);  // sorted by time here
    static FloatCurve constant(float value);
    static FloatCurve linear(float t0, float v0, float t1, float v1);

    float evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return keys_; }

  private:
    std::vector<CurveKey> keys_;
};

}  // namespace game::player
