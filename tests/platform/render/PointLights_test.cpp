#include "platform/render/PointLights.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/AllocationCounter.h"

using namespace eng;
using namespace eng::render;

namespace {

PointLightData lamp(Vec3 at, float range, float strength) {
    return {at, range, {strength, strength, strength}, strength};
}

// A stretch of road 40 m long along x.
const Bounds kRoad{{0, 0, -5}, {40, 0.2f, 5}};

TEST(PointLights, TakesTheStrongestLampsThatReachTheSurface) {
    const std::vector<PointLightData> lights = {
        lamp({10, 6, 0}, 18, 2),   // 0: over the road
        lamp({30, 6, 0}, 18, 3),   // 1: over the road, brighter
        lamp({80, 6, 0}, 18, 9),   // 2: bright but out of reach
        lamp({20, 6, 20}, 18, 2),  // 3: off to the side, its edge reaching the road
        lamp({20, 6, 0}, 18, 0),   // 4: switched down to nothing
    };
    std::array<int, 8> out{};
    const int n = pickPointLights(lights, kRoad, {20, 8, -30}, out);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 3) << "only its edge reaches the road";
}

TEST(PointLights, ALampDoesNotLightAWholePlain) {
    const std::vector<PointLightData> lights = {lamp({0, 6, 0}, 18, 3)};
    std::array<int, 8> out{};
    EXPECT_EQ(pickPointLights(lights, Bounds{{-450, 0, -450}, {450, 0, 450}}, {0, 8, -30}, out), 0)
        << "its pool is a sliver of the ground: every pixel of the ground would pay for it";
    EXPECT_EQ(pickPointLights(lights, Bounds{{-60, 0, -6}, {60, 0.2f, 6}}, {0, 8, -30}, out), 1)
        << "a stretch of street under it";
}

TEST(PointLights, KeepsToTheRoomItIsGivenWithoutAllocating) {
    // A dozen lamps on one post, of rising strength.
    std::vector<PointLightData> lights;
    for (int i = 0; i < 12; ++i) lights.push_back(lamp({20, 6, 0}, 18, 1.f + float(i)));
    std::array<int, 4> out{};
    const long before = testsupport::allocationCount();
    const int n = pickPointLights(lights, kRoad, {20, 8, -30}, out);
    if (testsupport::countingAllocations()) {
        EXPECT_EQ(testsupport::allocationCount(), before);
    }
    ASSERT_EQ(n, 4);
    EXPECT_EQ((std::array<int, 4>{11, 10, 9, 8}), out) << "the four strongest, strongest first";
    EXPECT_EQ(pickPointLights(lights, Bounds{}, {}, out), 0) << "an empty box takes none";
}

}  // namespace
