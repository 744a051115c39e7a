#pragma once
// A bare engine for the effect components: objects are built outside a frame and frames run with
// a fixed time step that sums exactly in floats, so timings can be checked to the frame.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace effects_test {

class EffectsTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.125f;
    void SetUp() override { e.makeCurrent(); }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) e.step(dt);
    }
    eng::GameObject& object(const char* name, eng::GameObject* parent = nullptr) {
        return e.createObject(name, parent ? &parent->transform() : nullptr);
    }
    eng::Engine e;
};

}  // namespace effects_test
