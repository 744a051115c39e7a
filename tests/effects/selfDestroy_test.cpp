/*
 * Checks that the component destroys its object once it has stayed enabled for the delay, and that
 * disabling it cancels the countdown. Simulated time comes from stepping the engine at 60 frames
 * per second.
 */
#include "effects/selfDestroy.h"

#include <gtest/gtest.h>

using namespace eng;
using game::effects::selfDestroy;

namespace {

class SelfDestroy : public ::testing::Test {
  protected:
    void SetUp() override { engine.makeCurrent(); }
    void frames(float seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the float
        // product lands just under a whole number.
        for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) engine.step(1.f / 60.f);
    }
    Engine engine;
};

TEST_F(SelfDestroy, GoesAfterItsDelayFromEachEnable) {
    auto& go = engine.createObject("clone");
    auto& sd = go.AddComponent<selfDestroy>([](selfDestroy& s) { s.delayInSecond = 0.5f; });
    ObjRef ref = &go;
    frames(0.3f);
    // Switched off and on: the delay starts over.
    sd.setEnabled(false);
    frames(0.5f);
    EXPECT_TRUE(ref) << "a disabled timer does not fire";
    sd.setEnabled(true);
    // Enabled time now totals 0.7 s, but only 0.4 s since the last enable, so a countdown that
    // resumed would already have fired.
    frames(0.4f);
    EXPECT_TRUE(ref);
    frames(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(SelfDestroy, DefaultsToOneSecondAndWaitsWhileDisabled) {
    auto& go = engine.createObject("template");
    auto& sd = go.AddComponent<selfDestroy>();
    EXPECT_FLOAT_EQ(sd.delayInSecond, 1.0f);
    sd.setEnabled(false);
    ObjRef ref = &go;
    frames(2);
    EXPECT_TRUE(ref);
}

}  // namespace
