#include "platform/core/Math.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

float yawOf(Quat q) {
    return q.eulerAngles().y;
}

TEST(SlerpTest, FollowsTheShorterArcAndClampsT) {
    Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(yawOf(Quat::slerp(a, b, 0.5f)), 45, 1e-3f);
    EXPECT_NEAR(yawOf(Quat::slerp(a, b, 0.25f)), 22.5f, 1e-3f);
    // The same rotation written with all signs flipped still takes the short way.
    Quat negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_LT(Quat::angle(Quat::slerp(a, negB, 0.5f), Quat::euler(0, 45, 0)), 1e-2f);
    // Factors outside [0, 1] stay at the ends; the unclamped form goes beyond them.
    EXPECT_LT(Quat::angle(Quat::slerp(a, b, 3.f), b), 1e-2f);
    EXPECT_LT(Quat::angle(Quat::slerp(a, b, -1.f), a), 1e-2f);
    EXPECT_NEAR(yawOf(Quat::slerpUnclamped(a, b, 1.5f)), 135, 1e-2f);
    // From 350 to 10 degrees of yaw the halfway point is 0, not 180.
    EXPECT_LT(Quat::angle(Quat::slerp(Quat::euler(0, 350, 0), Quat::euler(0, 10, 0), 0.5f), a), 1e-2f);
}

TEST(LookRotationTest, ForwardAlongTheDirectionAndUpAsCloseAsPossible) {
    struct Case {
        Vec3 forward, up;
    };
    const Case cases[] = {{{1, 0, 1}, Vec3::up()},  {{0, 0, -1}, Vec3::up()},
                          {{3, -2, 1}, Vec3::up()}, {{0, 0, 1}, {0, 1, 1}},
                          {{1, 0, 0}, {1, 1, 0}},   {{0.2f, 0.9f, 0.1f}, Vec3::up()}};
    for (const Case& c : cases) {
        Quat q = Quat::lookRotation(c.forward, c.up);
        expectNear(q * Vec3::forward(), c.forward.normalized());
        Vec3 up = q * Vec3::up();
        EXPECT_NEAR(dot(up, q * Vec3::forward()), 0, 1e-4f);
        // The rotated up lies in the plane of forward and the wanted up, on the wanted side.
        EXPECT_NEAR(dot(up, cross(c.forward, c.up).normalized()), 0, 1e-4f);
        EXPECT_GT(dot(up, c.up), 0);
    }
    // Yaw only: a flat direction gives a rotation about the vertical axis.
    Vec3 e = Quat::lookRotation({1, 0, 0}).eulerAngles();
    expectNear(e, {0, 90, 0}, 1e-3f);
    // A zero direction has no rotation to look along.
    EXPECT_EQ(Quat::lookRotation({0, 0, 0}), Quat::identity());
    // Straight down still looks down.
    expectNear(Quat::lookRotation({0, -5, 0}) * Vec3::forward(), {0, -1, 0});
}

TEST(FromToRotationTest, TurnsOneDirectionOntoAnotherTheShortWay) {
    struct Case {
        Vec3 from, to;
    };
    const Case cases[] = {{{0, -1, 0}, {0, 0, 1}}, {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 0, 1}, {0, 0, 1}},
                          {{0, 0, 1}, {0, 0, -3}}, {{1, 0, 0}, {-1, 0, 0}},    {{0, 1, 0}, {0, -2, 0}}};
    for (const Case& c : cases) {
        Quat q = Quat::fromToRotation(c.from, c.to);
        expectNear(q * c.from.normalized(), c.to.normalized());
        // No more turn than the angle between them.
        const float between = std::acos(std::clamp(dot(c.from.normalized(), c.to.normalized()), -1.f, 1.f));
        EXPECT_NEAR(Quat::angle(q, Quat::identity()) * kDeg2Rad, between, 1e-3f);
    }
    EXPECT_EQ(Quat::fromToRotation({}, {1, 0, 0}), Quat::identity());
}

TEST(RotateTowardsTest, StepsByAtMostTheGivenAngle) {
    Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(yawOf(Quat::rotateTowards(a, b, 30)), 30, 1e-2f);
    EXPECT_LT(Quat::angle(Quat::rotateTowards(a, b, 500), b), 1e-3f);  // no overshoot
    EXPECT_EQ(Quat::rotateTowards(b, b, 10), b);
    // A negative step turns away from the target.
    EXPECT_NEAR(Quat::angle(Quat::rotateTowards(a, b, -10), b), 100, 1e-2f);
    EXPECT_NEAR(Quat::angle(a, b), 90, 1e-3f);
}

TEST(AngleTest, DeltaAndLerpTakeTheShorterArc) {
    struct Case {
        float from, to, delta;
    };
    const Case cases[] = {{0, 180, 180},  {0, -180, 180},  {0, 190, -170},  {10, -10, -20},
                          {1080, 90, 90}, {-30, 300, -30}, {170, -170, 20}, {5, 5, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(mathf::deltaAngle(c.from, c.to), c.delta) << c.from << "->" << c.to;
    // The interpolated angle is not wrapped: it continues from the start value.
    EXPECT_FLOAT_EQ(mathf::lerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(mathf::lerpAngle(170, -170, 0.5f), 180);
    EXPECT_FLOAT_EQ(mathf::lerpAngle(0, 90, 2.f), 90);  // factor clamped
    EXPECT_FLOAT_EQ(mathf::lerpAngle(0, 90, -1.f), 0);
    EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(350, 10, 5), 355);
}

TEST(EulerTest, ZeroAnglesReadAsPositiveZero) {
    // A camera whose yaw has been driven back to 0 must read 0, not -0 (the trace prints it).
    Vec3 e = Quat::euler(-0.f, -0.f, 0).eulerAngles();
    EXPECT_FALSE(std::signbit(e.x));
    EXPECT_FALSE(std::signbit(e.y));
    EXPECT_FALSE(std::signbit(Quat::lookRotation({0, -1, 0}).eulerAngles().y));
}

TEST(SmoothDampTest, CriticallyDampedApproachWithoutOvershoot) {
    // A critically damped spring with smoothing time T covers 1 - 3e^-2 (about 59%) of the way in T.
    float v = 0, x = 0;
    const float dt = 0.001f;
    for (int i = 0; i < 300; ++i) x = mathf::smoothDamp(x, 1, v, 0.3f, dt);
    EXPECT_NEAR(x, 1 - 3 * std::exp(-2.f), 0.005f);
    // It never passes the target, from either side, and settles on it.
    for (float target : {10.f, -10.f}) {
        float pos = 0, vel = 0, prev = 0;
        for (int i = 0; i < 600; ++i) {
            pos = mathf::smoothDamp(pos, target, vel, 0.1f, 1.f / 60);
            EXPECT_LE(std::fabs(pos), std::fabs(target) + 1e-4f);
            EXPECT_GE(std::fabs(pos), std::fabs(prev) - 1e-4f);  // monotonic
            prev = pos;
        }
        EXPECT_NEAR(pos, target, 1e-3f);
    }
    // The velocity is carried between calls: a moving start keeps going for a while.
    float pos = 0, vel = 50;
    pos = mathf::smoothDamp(pos, 0, vel, 0.5f, 1.f / 60);
    EXPECT_GT(pos, 0);
    // A speed cap limits the step.
    pos = 0, vel = 0;
    for (int i = 0; i < 60; ++i) pos = mathf::smoothDamp(pos, 100, vel, 0.1f, 1.f / 60, 5.f);
    EXPECT_LE(pos, 5.f + 0.1f);
    // Zero frame time moves nothing and leaves a finite velocity.
    vel = 0;
    EXPECT_FLOAT_EQ(mathf::smoothDamp(3, 7, vel, 0.2f, 0), 3);
    EXPECT_TRUE(std::isfinite(vel));
}

TEST(SmoothStepTest, EasesInAndOutBetweenTheEnds) {
    EXPECT_FLOAT_EQ(mathf::smoothStep(2, 6, 0), 2);
    EXPECT_FLOAT_EQ(mathf::smoothStep(2, 6, 1), 6);
    EXPECT_FLOAT_EQ(mathf::smoothStep(2, 6, 0.5f), 4);
    EXPECT_FLOAT_EQ(mathf::smoothStep(0, 1, 0.1f), 0.028f);  // slow start: 3t^2 - 2t^3
    EXPECT_FLOAT_EQ(mathf::smoothStep(0, 1, 0.9f), 0.972f);
    EXPECT_FLOAT_EQ(mathf::smoothStep(2, 6, -3), 2);
    EXPECT_FLOAT_EQ(mathf::smoothStep(2, 6, 4), 6);
    EXPECT_FLOAT_EQ(mathf::smoothStep(6, 2, 0.25f), 6 - 4 * 0.15625f);
}

TEST(PerlinNoiseTest, SmoothBoundedAndRepeatable) {
    float lo = 1, hi = 0, sum = 0, maxJump = 0;
    int n = 0;
    for (float x = -20; x < 20; x += 0.11f)
        for (float y = -20; y < 20; y += 0.13f) {
            float p = mathf::perlinNoise(x, y);
            lo = std::min(lo, p);
            hi = std::max(hi, p);
            sum += p;
            ++n;
            maxJump = std::max(maxJump, std::fabs(mathf::perlinNoise(x + 0.01f, y) - p));
        }
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_LT(lo, 0.2f);  // it spans most of the range
    EXPECT_GT(hi, 0.8f);
    EXPECT_NEAR(sum / n, 0.5f, 0.02f);
    EXPECT_LT(maxJump, 0.05f);  // continuous, also across cell borders and at negative coordinates
    EXPECT_EQ(mathf::perlinNoise(3.3f, -7.1f), mathf::perlinNoise(3.3f, -7.1f));
    EXPECT_NE(mathf::perlinNoise(0.5f, 0.5f), mathf::perlinNoise(1.5f, 0.5f));
}

}  // namespace
