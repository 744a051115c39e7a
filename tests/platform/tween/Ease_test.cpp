/*
 * Checks the easing curves as pure functions of a progress value: their ends, their names,
 * selected values and their range. The first test covers the whole enumeration by index, the
 * others pick curves whose shape is known from their formulas.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace eng::tween;

namespace {

// The cast from a running index relies on the enumerators being numbered from 0 without gaps up to
// kEaseCount.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(e)));
        // Exact comparison matters at the ends, since a tween has to land on its target and not
        // merely near it.
        EXPECT_EQ(evaluate(e, 0.f), 0.f);
        EXPECT_EQ(evaluate(e, 1.f), 1.f);
        EXPECT_EQ(evaluate(e, -0.5f), 0.f) << "clamped below";
        EXPECT_EQ(evaluate(e, 1.5f), 1.f) << "clamped above";
        // Close to the ends the curves are continuous with the pinned end values.
        EXPECT_NEAR(evaluate(e, 1e-6f), 0.f, 0.01f);
        EXPECT_NEAR(evaluate(e, 1 - 1e-6f), 1.f, 0.01f);
        // Every name must lead back to its own curve, so two curves sharing a name would fail
        // here.
        EXPECT_EQ(easeByName(easeName(e)), e);
    }
    EXPECT_EQ(easeByName("NoSuchEase"), std::nullopt);
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

// The values follow from the formulas: InOutQuad at 0.25 is 2 × 0.25² = 0.125, OutQuint at 0.5 is
// 1 − 0.5⁵ = 0.96875, and InBounce mirrors OutBounce, 1 − 0.765625 = 0.234375.
TEST(Ease, KnownPoints) {
    const Point table[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397f},     {Ease::OutCirc, 0.5f, 0.86603f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const auto& p : table) {
        SCOPED_TRACE(std::string(easeName(p.ease)) + " at " + std::to_string(p.t));
        EXPECT_NEAR(evaluate(p.ease, p.t), p.expected, 1e-4f);
    }
}

// Samples the curve at 1001 evenly spaced points, both ends included, and returns the largest or
// smallest value found.
float extreme(Ease e, bool max) {
    float best = max ? -1e9f : 1e9f;
    for (int i = 0; i <= 1000; ++i) {
        float v = evaluate(e, static_cast<float>(i) / 1000.f);
        best = max ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(Ease, BackAndElasticOvershootBounceStaysInside) {
    // Back ease-out passes about 10% beyond the target, then settles on it.
    EXPECT_NEAR(extreme(Ease::OutBack, true), 1.1f, 0.01f);
    EXPECT_NEAR(extreme(Ease::InBack, false), -0.1f, 0.01f);
    EXPECT_GT(extreme(Ease::OutElastic, true), 1.f);
    EXPECT_LT(extreme(Ease::InElastic, false), 0.f);
    for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        EXPECT_GE(extreme(e, false), 0.f);
        EXPECT_LE(extreme(e, true), 1.f + 1e-6f);
    }
}

}  // namespace
