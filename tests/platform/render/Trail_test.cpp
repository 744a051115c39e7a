/*
 * Drives trails and lines through a real Engine without drawing. For trails, the fixture moves one
 * object in steps of 0.1 s, and the tests read which points the TrailRenderer recorded, which have
 * aged out, and the ribbon made from them. The line test checks how local points become world
 * points, then calls buildRibbon directly to see which way a strip spreads for a given viewer.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"

using namespace eng;
using namespace eng::render;

namespace {

class Trails : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.makeCurrent();
        go = &engine.createObject("bullet");
        trail = &go->AddComponent<TrailRenderer>();
        // Between five and six steps of 0.1 s, so rounding in the summed time cannot decide
        // whether a point survives.
        trail->time = 0.55f;
        trail->minVertexDistance = 0.1f;
    }
    // One frame with the object moved to x.
    void frameAt(float x) {
        // Moved before the step, so that the step records the new position.
        go->transform().setPosition({x, 0, 0});
        engine.step(0.1f);
    }
    Engine engine;
    GameObject* go = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(Trails, RecordsMovementAndForgetsOldPoints) {
    frameAt(1);
    frameAt(1.05f);  // closer than the minimum distance: not recorded
    frameAt(2);
    EXPECT_EQ(trail->positionCount(), 3);  // the start and two moves
    for (int i = 3; i < 10; ++i) frameAt(float(i));
    // Only the points of the last 0.55 s are kept: five frames of 0.1 s back, and the one now.
    ASSERT_EQ(trail->positionCount(), 6);
    EXPECT_EQ(trail->points().back().position.x, 9.f);
    EXPECT_EQ(trail->points().front().position.x, 4.f);
}

TEST_F(Trails, StopsRecordingWhenNotEmittingAndClearForgetsEverything) {
    for (int i = 1; i <= 3; ++i) frameAt(float(i));
    int n = trail->positionCount();
    trail->emitting = false;
    frameAt(4);
    EXPECT_EQ(trail->positionCount(), n);
    // With the frame at 4 this makes eight steps, 0.8 s, longer than the 0.55 s lifetime of the
    // last recorded point.
    for (int i = 5; i < 12; ++i) frameAt(float(i));
    EXPECT_EQ(trail->positionCount(), 0) << "old points still age out";
    trail->emitting = true;
    frameAt(12);
    frameAt(13);
    EXPECT_GT(trail->positionCount(), 0);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(Trails, RibbonRunsFromTheTailToTheObjectNarrowingWithAge) {
    trail->startWidth = 1;
    trail->endWidth = 0;
    for (int i = 1; i <= 4; ++i) frameAt(float(i));
    // No step follows, so ribbon() has to read the object's position itself for the head.
    go->transform().setPosition({4.5f, 0, 0});  // moved since the last record
    std::vector<Vec3> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    // Fills three parallel lists, oldest point first: entry i of each describes the same point.
    trail->ribbon(pts, widths, colors);
    ASSERT_GE(pts.size(), 3u);
    EXPECT_EQ(pts.back().x, 4.5f) << "the head is where the object is now";
    EXPECT_FLOAT_EQ(widths.back(), 1.f);
    for (size_t i = 1; i < widths.size(); ++i) EXPECT_GE(widths[i], widths[i - 1]) << "older is narrower";
    EXPECT_LT(widths.front(), 0.5f);
    // Opacity falls with age as well, with the trail's colours left at their defaults.
    EXPECT_LT(colors.front().a, colors.back().a);
}

TEST(Lines, LocalPositionsFollowTheObjectAndRibbonsFaceTheViewer) {
    Engine engine;
    engine.makeCurrent();
    auto& go = engine.createObject("tracer");
    auto& line = go.AddComponent<LineRenderer>();
    line.setPositions({{0, 0, 0}, {0, 0, 10}});
    line.useWorldSpace = false;
    go.transform().setPosition({5, 1, 0});
    go.transform().setEulerAngles({0, 90, 0});
    auto w = line.worldPositions();
    ASSERT_EQ(w.size(), 2u);
    // A turn of 90 degrees about y takes local (0, 0, 10) to (10, 0, 0); adding the object's (5,
    // 1, 0) gives x = 15.
    EXPECT_NEAR(w[1].x, 15.f, 1e-4f);
    EXPECT_NEAR(w[1].z, 0.f, 1e-4f);
    line.loop = true;
    line.setPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // Closing the loop adds a fourth point to the three that were set.
    EXPECT_EQ(line.worldPositions().size(), 4u);
    line.setPosition(7, {1, 1, 1});  // out of range: ignored
    EXPECT_EQ(line.positionCount(), 3);

    // A line along z seen from above spreads across x, by its width.
    auto rib =
        buildRibbon({{0, 0, 0}, {0, 0, 10}}, {0.5f, 0.5f}, {Color::white(), Color::white()}, {0, 20, 5});
    // Two vertices for each point of the line; the first two are the sides at its start.
    ASSERT_EQ(rib.size(), 4u);
    EXPECT_NEAR(distance(rib[0].position, rib[1].position), 0.5f, 1e-5f);
    // The x difference equals the full width, so none of the spread goes into y or z.
    EXPECT_NEAR(std::fabs(rib[0].position.x - rib[1].position.x), 0.5f, 1e-5f);
}

}  // namespace
