#pragma once
// A bare engine for component tests: current from the start, stepped a frame at a time.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace testsupport {

constexpr float kFrame = 1.f / 60.f;

class EngineFixture : public ::testing::Test {
  public:
    EngineFixture() { e.makeCurrent(); }
    // Runs n frames of dt seconds each.
    void frame(int n = 1, float dt = kFrame) {
        for (int i = 0; i < n; ++i) e.step(dt);
    }
    eng::Engine e;
};

}  // namespace testsupport
