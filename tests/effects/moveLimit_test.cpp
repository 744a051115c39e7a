/*
 * Places an object outside its limits, runs one frame and reads the local position back, which
 * shows a clamp per axis in the parent's space. One object serves the whole default-range table;
 * each row overwrites the local position first, so rows don't depend on each other.
 */
#include "effects/moveLimit.h"

#include <gtest/gtest.h>

#include "EffectsFixture.h"

namespace {

using game::effects::moveLimit;

class MoveLimitTest : public effects_test::EffectsTest {};

TEST_F(MoveLimitTest, DefaultRangeKeepsTheObjectInATwelveUnitCubeAroundItsParent) {
    const struct {
        eng::Vec3 local, expected;
    } table[] = {{{0, 0, 0}, {0, 0, 0}},   {{5.5f, -5.5f, 6}, {5.5f, -5.5f, 6}},
                 {{7, 0, 0}, {6, 0, 0}},   {{0, -9, 0}, {0, -6, 0}},
                 {{0, 0, 100}, {0, 0, 6}}, {{-20, 20, -6.01f}, {-6, 6, -6}}};
    auto& parent = object("Parent");
    // Away from the origin, so clamping world coordinates would fail: local x = 7 is world x =
    // 107, yet must come back as local 6.
    parent.transform().setPosition({100, 50, -30});
    auto& go = object("Moved", &parent);
    go.AddComponent<moveLimit>();
    for (const auto& row : table) {
        go.transform().setLocalPosition(row.local);
        frames(1);
        const eng::Vec3 p = go.transform().localPosition();
        EXPECT_EQ(p.x, row.expected.x);
        EXPECT_EQ(p.y, row.expected.y);
        EXPECT_EQ(p.z, row.expected.z);
    }
}

TEST_F(MoveLimitTest, EachAxisHasItsOwnRange) {
    auto& go = object("Slider");
    go.AddComponent<moveLimit>([](moveLimit& m) {
        // Equal ends pin y to 0, and the z range excludes 0, so the starting z of 0 is raised to
        // 2.
        m.MinRange = {-1, 0, 2};
        m.MaxRange = {1, 0, 3};
    });
    go.transform().setLocalPosition({-4, 4, 0});
    frames(1);
    const eng::Vec3 p = go.transform().localPosition();
    EXPECT_EQ(p.x, -1);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 2);
}

}  // namespace
