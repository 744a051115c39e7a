/*
 * Plays a path component on a scene object by stepping an engine at 60 frames a second, and
 * compares the object's position with where the path should be by then. The paths move at constant
 * speed by default, so the expected positions are simple fractions of the length. The tests go
 * through direction changes, new end values, relative and curved points, loops, pausing, and
 * control by operation name. Waits meant to reach an end run a few frames longer than the
 * duration.
 */
#include "platform/tween/TweenPath.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace eng;
using namespace eng::tween;

namespace {

constexpr float kFrame = 1.f / 60.f;

class TweenPathTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.makeCurrent(); }
    // Rounds to the nearest whole frame: 0.25 s is 15 frames. Without the added half, a product
    // just under a whole number would lose a frame.
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60.f + 0.5f); i < n; ++i) engine.step(kFrame);
    }
    // A side menu resting at x = 0, with a one-point position animation.
    TweenPath& menu(Vec3 start = {0, 0, 0}) {
        // The batch stays open until the function returns, so the position, points and duration
        // are all set before the component wakes.
        auto b = engine.batch();
        auto& go = engine.createObject("sideButton");
        go.transform().setLocalPosition(start);
        return go.AddComponent<TweenPath>([](TweenPath& p) {
            p.points = {{120, 0, 0}};
            p.duration = 0.5f;
        });
    }
    float x(const TweenPath& p) { return p.transform().localPosition().x; }
    Engine engine;
};

TEST_F(TweenPathTest, PlaysForwardsToTheEndAndBackwardsToTheStart) {
    auto& p = menu({-120, 0, 0});
    int completes = 0, rewinds = 0;
    p.onComplete = [&] { ++completes; };
    p.onRewind = [&] { ++rewinds; };
    seconds(0.2f);
    EXPECT_EQ(x(p), -120.f) << "nothing plays until told";
    p.playForward();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FALSE(p.isBackwards());
    seconds(0.25f);
    // Half of the 240 units from -120 to 120 leads to 0. One frame covers 8 units, so a tolerance
    // of 5 leaves no room for a whole frame too many or too few.
    EXPECT_NEAR(x(p), 0.f, 5.f);
    seconds(0.3f);
    EXPECT_EQ(x(p), 120.f);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(completes, 1);
    p.playBackwards();
    EXPECT_TRUE(p.isBackwards());
    seconds(0.25f);
    EXPECT_NEAR(x(p), 0.f, 5.f);
    seconds(0.3f);
    EXPECT_EQ(x(p), -120.f);
    EXPECT_EQ(rewinds, 1);
    p.playBackwards();
    EXPECT_FALSE(p.isPlaying()) << "already at the start";
}

TEST_F(TweenPathTest, ChangingTheEndValueRewindsAndKeepsPlaying) {
    auto& p = menu();
    p.setEndValue({120, 0, 0});
    p.playForward();
    seconds(0.6f);
    EXPECT_EQ(x(p), 120.f);
    // The toggle's second press: new end, played backwards: the menu is back at its start.
    p.setEndValue({-120, 0, 0});
    // The jump back to the start happens inside setEndValue, before another frame runs. Playing
    // backwards from there has nowhere to go, so x stays 0 despite the new end at -120.
    EXPECT_EQ(x(p), 0.f);
    EXPECT_EQ(p.progress(), 0.f);
    p.playBackwards();
    seconds(0.6f);
    EXPECT_EQ(x(p), 0.f);
    // Changing the end while playing forwards restarts toward the new end.
    p.playForward();
    seconds(0.25f);
    p.setEndValue({60, 0, 0});
    EXPECT_TRUE(p.isPlaying());
    // The full 0.5 s is needed again, because the change of end threw away the 0.25 s already
    // played.
    seconds(0.6f);
    EXPECT_EQ(x(p), 60.f);
    EXPECT_EQ(p.endValue(), (Vec3{60, 0, 0}));
}

TEST_F(TweenPathTest, RelativeMultiPointPathMovesAtConstantSpeed) {
    GameObject* carObj = nullptr;
    TweenPath* path = nullptr;
    {
        auto b = engine.batch();  // fields are filled before the path wakes, as scene data would be
        carObj = &engine.createObject("car");
        carObj->transform().setPosition({10, 0, 10});
        path = &carObj->AddComponent<TweenPath>([](TweenPath& t) {
            t.points = {{0, 0, 10},
                        {30, 0, 10}};  // 10 units, then 30: a quarter of the time on the first leg
            // Relative points are offsets from the start, not from the point before: (10, 0, 10) +
            // (30, 0, 10) gives the final (40, 0, 20).
            t.relative = true;
            t.duration = 4.f;
            t.autoPlay = true;
            t.orientToPath = true;
        });
    }
    auto& car = *carObj;
    auto& p = *path;
    seconds(1.f);
    // The path is 40 units long and takes 4 s, so after one second it has covered 10 units, just
    // the first leg, and stands at (10, 0, 20).
    EXPECT_NEAR(car.transform().localPosition().x, 10.f, 0.5f);
    EXPECT_NEAR(car.transform().localPosition().z, 20.f, 0.5f);
    seconds(1.f);
    EXPECT_NEAR(car.transform().localPosition().x, 20.f, 0.5f) << "second leg";
    EXPECT_NEAR(car.transform().forward().x, 1.f, 1e-3f) << "faces along the path";
    seconds(2.1f);
    EXPECT_EQ(car.transform().localPosition(), (Vec3{40, 0, 20}));
    EXPECT_TRUE(p.progress() == 1.f);
}

TEST_F(TweenPathTest, CurvedPathPassesThroughItsPoints) {
    auto& p = menu();
    p.pathType = PathType::CatmullRom;
    p.points = {{10, 10, 0}, {20, 0, 0}};
    // The two halves of the curve mirror each other, so half the way falls on the middle point.
    // The path is only evaluated here, not played.
    const Vec3 mid = p.pointAt(0.5f);
    EXPECT_NEAR(mid.x, 10.f, 0.3f);
    EXPECT_NEAR(mid.y, 10.f, 0.3f);
    EXPECT_EQ(p.pointAt(1.f), (Vec3{20, 0, 0}));
    EXPECT_EQ(p.pointAt(0.f), (Vec3{0, 0, 0}));
}

TEST_F(TweenPathTest, LoopsPauseWithTheObjectAndStopWhenTheObjectGoes) {
    auto& p = menu();
    p.loopType = LoopType::Restart;
    // A count of -1 repeats without end; 0.75 s is then halfway through the second lap of 0.5 s.
    p.loops = -1;
    p.playForward();
    seconds(0.75f);
    EXPECT_NEAR(x(p), 60.f, 5.f) << "second lap";
    pause(p.gameObject());  // the traffic system's pause
    EXPECT_TRUE(p.isPaused());
    const float held = x(p);
    seconds(1.f);
    EXPECT_EQ(x(p), held);
    resume(p.gameObject());
    seconds(0.1f);
    EXPECT_NE(x(p), held);

    p.loopType = LoopType::PingPong;
    p.loops = 2;
    // Restarting begins a fresh run under the new loop settings: out and back in 1 s, so 0.75 s is
    // again at 60.
    p.restart();
    int completes = 0;
    p.onComplete = [&] { ++completes; };
    seconds(0.75f);
    EXPECT_NEAR(x(p), 60.f, 5.f) << "on the way back";
    seconds(0.3f);
    EXPECT_EQ(x(p), 0.f);
    // Completion is reported once for the whole run, not once per leg.
    EXPECT_EQ(completes, 1);

    p.restart();
    p.gameObject().SetActive(false);
    seconds(0.2f);
    EXPECT_EQ(p.progress(), 0.f) << "an inactive object's path does not advance";
    p.gameObject().SetActive(true);
    seconds(0.1f);
    EXPECT_GT(p.progress(), 0.f);
    // The component goes with its object, so p must not be used from here on; the last check asks
    // the engine instead.
    engine.destroy(p.gameObject());
    seconds(0.5f);  // nothing left to advance, nothing touched
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(TweenPathTest, ControlsByNameForSceneWiring) {
    auto& p = menu();
    EXPECT_TRUE(engine.call(p, "PlayForward"));
    seconds(0.25f);
    EXPECT_TRUE(engine.call(p, "Pause"));
    EXPECT_FALSE(p.isPlaying());
    // Complete moves a paused path to its end at once, with no frame in between, and Rewind does
    // the same toward the start.
    EXPECT_TRUE(engine.call(p, "Complete"));
    EXPECT_EQ(x(p), 120.f);
    EXPECT_TRUE(engine.call(p, "Rewind"));
    EXPECT_EQ(x(p), 0.f);
}

}  // namespace
