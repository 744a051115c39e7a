/*
 * Starts tweens on scene objects and on plain values, steps an engine at 60 frames a second and
 * checks positions, callbacks and lifetimes. A tween is started by a free function, set up through
 * chained calls and then advanced by the engine's frames, so an effect is visible only after
 * stepping. Further tests cover how tweens meet each other and their objects: replacement,
 * pausing, cancelling, destruction and calls made from within callbacks. Waits usually run
 * slightly past the duration to let the last frame land.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/AllocationCounter.h"

using namespace eng;
using namespace eng::tween;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Counts completions that arrive by operation name instead of through a lambda. The name given in
// reflect is the one setOnComplete looks for, so the two strings must match.
struct Receiver : Component {
    static constexpr std::string_view kTypeName = "TweenReceiver";
    int done = 0;
    void finished() { ++done; }
    static void reflect(TypeBuilder<Receiver>& b) { b.op("finished", &Receiver::finished); }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<Receiver>();

// Gives each test its own engine. The time scale is reached through a static function and would
// carry over into the next test, so it is set back to 1 afterwards.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.makeCurrent(); }
    void TearDown() override { Time::setTimeScale(1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Adding a half before the cast rounds to the nearest frame, so 0.55 s is 33 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    GameObject& object(const char* name = "o") { return engine.createObject(name); }
    Engine engine;
};

// An eps of 0 demands exact equality, which the tests use where a finished tween must sit on its
// target.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, MoveLandsOnTargetAfterDurationAndCallsCompleteOnce) {
    auto& go = object();
    int completed = 0;
    move(go, {10, 0, 0}, 1.f).setOnComplete([&] { ++completed; });
    seconds(0.5f);
    EXPECT_NEAR(go.transform().position().x, 5.f, 0.1f) << "linear by default";
    EXPECT_TRUE(isTweening(go));
    seconds(0.55f);
    expectNear(go.transform().position(), {10, 0, 0}, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(isTweening(go));
    // The count must return to zero, so a finished tween leaves no entry behind.
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsTakenWhenItEnds) {
    auto& go = object();
    move(go, {10, 0, 0}, 1.f).setDelay(0.5f);
    seconds(0.25f);
    go.transform().setPosition({4, 0, 0});  // moved by something else during the delay
    seconds(0.2f);
    EXPECT_EQ(go.transform().position().x, 4.f) << "nothing moves before the delay has passed";
    seconds(0.55f);
    // Half a second into the move it is at 4 + (10 − 4) / 2 = 7. A start value taken when the
    // tween was created would give 5.
    EXPECT_NEAR(go.transform().position().x, 7.f, 0.15f) << "halfway from where it was when the delay ended";
}

TEST_F(TweenTest, NewScaleTweenReplacesTheRunningOne) {
    // A card is first told to settle at 1, then to grow to 1.05 with an overshoot.
    auto& card = object("card");
    card.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    bool firstCompleted = false;
    scale(card, {1, 1, 1}, 0.2f).setOnComplete([&] { firstCompleted = true; });
    auto grow = scale(card, {1.05f, 1.05f, 1.05f}, 0.2f).setEase(Ease::OutBack);
    float peak = 0;
    // Fifteen frames are 0.25 s, enough for the 0.2 s tween. The peak is gathered frame by frame
    // because the final scale no longer shows the overshoot.
    for (int i = 0; i < 15; ++i) {
        frames(1);
        peak = std::max(peak, card.transform().localScale().x);
    }
    EXPECT_FALSE(firstCompleted) << "a replaced tween does not complete";
    EXPECT_FALSE(grow.alive());
    expectNear(card.transform().localScale(), {1.05f, 1.05f, 1.05f}, 0);
    EXPECT_GT(peak, 1.05f) << "back ease-out overshoots before settling";
    // Move and rotate tweens are not replaced by a new scale tween.
    auto m = move(card, {1, 0, 0}, 1.f);
    scale(card, {2, 2, 2}, 1.f);
    EXPECT_TRUE(m.alive());
}

TEST_F(TweenTest, TweensOfADestroyedObjectStopQuietly) {
    auto& go = object();
    auto& listener = object("listener");
    auto& r = listener.AddComponent<Receiver>();
    int calls = 0;
    move(go, {1, 0, 0}, 0.5f).setOnComplete([&] { ++calls; });
    // A value tween has no object of its own; passing &go ties it to that object, so it has to
    // stop when the object is destroyed.
    value(
        0.f, 1.f, 0.5f, [&](float) { ++calls; }, &go);
    scale(go, {2, 2, 2}, 0.5f).setOnComplete(listener, "finished");
    // Lets the value tween call back before the count is taken, so the later comparison shows that
    // running updates stopped.
    frames(2);
    const int before = calls;
    engine.destroy(go);
    seconds(1.f);
    EXPECT_EQ(calls, before) << "no updates or completions after the object went";
    EXPECT_EQ(r.done, 0);
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, PauseResumeAndCancelActOnAllTweensOfAnObject) {
    auto& a = object("a");
    auto& b = object("b");
    move(a, {10, 0, 0}, 1.f);
    // A second kind of tween on the same object, since pause and cancel take the object and not a
    // single tween.
    rotateBy(a, {0, 90, 0}, 1.f);
    move(b, {10, 0, 0}, 1.f);
    seconds(0.25f);
    pause(a);
    const Vec3 held = a.transform().position();
    seconds(0.5f);
    EXPECT_EQ(a.transform().position(), held) << "paused";
    EXPECT_NEAR(b.transform().position().x, 7.5f, 0.2f) << "others go on";
    resume(a);
    // The paused move had played 0.25 s and needs another 0.75 s; the time spent paused does not
    // count.
    seconds(0.8f);
    EXPECT_EQ(a.transform().position().x, 10.f);
    move(a, {0, 0, 0}, 1.f);
    // Cancelling leaves the object where it is: x stays at 10 and does not jump to the target 0.
    cancel(a);
    seconds(0.5f);
    EXPECT_EQ(a.transform().position().x, 10.f);
    EXPECT_FALSE(isTweening(a));
}

TEST_F(TweenTest, IgnoreTimeScaleRunsWhileTheGameIsHeld) {
    auto& held = object("held");
    auto& menu = object("menu");
    move(held, {1, 0, 0}, 0.5f);
    move(menu, {1, 0, 0}, 0.5f).setIgnoreTimeScale();
    // Frames still go on at a scale of 0, but only the tween that ignores the scale makes progress
    // in them.
    Time::setTimeScale(0);
    seconds(0.6f);
    EXPECT_EQ(held.transform().position().x, 0.f);
    EXPECT_EQ(menu.transform().position().x, 1.f);
}

TEST_F(TweenTest, LoopTypes) {
    auto& restart = object("restart");
    auto& pingpong = object("pingpong");
    auto& forever = object("forever");
    int restartDone = 0, pingDone = 0;
    moveAxis(restart, Axis::X, 1.f, 0.5f).setLoops(LoopType::Restart, 2).setOnComplete([&] {
        ++restartDone;
    });
    moveAxis(pingpong, Axis::X, 1.f, 0.5f).setLoops(LoopType::PingPong, 2).setOnComplete([&] { ++pingDone; });
    // With no count given the loop does not end, which the check after five more seconds relies
    // on.
    moveAxis(forever, Axis::X, 1.f, 0.5f).setLoops(LoopType::PingPong);
    // At 0.75 s the first play of 0.5 s is over and the second is half done. Both looped objects
    // stand at 0.5, one going out again and the other returning.
    seconds(0.75f);
    EXPECT_NEAR(restart.transform().position().x, 0.5f, 0.05f) << "second play starts over";
    EXPECT_NEAR(pingpong.transform().position().x, 0.5f, 0.05f) << "on its way back";
    // The end of the first play is not a completion; the callback waits for the last one.
    EXPECT_EQ(restartDone + pingDone, 0);
    seconds(0.3f);
    EXPECT_EQ(restart.transform().position().x, 1.f);
    EXPECT_EQ(pingpong.transform().position().x, 0.f) << "a ping-pong of two plays ends where it began";
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(pingDone, 1);
    seconds(5.f);
    EXPECT_TRUE(isTweening(forever));
}

TEST_F(TweenTest, CompletionByOperationNameAndUnknownNamesReportedAtOnce) {
    auto& go = object("mover");
    auto& target = object("controller");
    auto& r = target.AddComponent<Receiver>();
    move(go, {1, 0, 0}, 0.1f).setOnComplete(target, "finished");
    seconds(0.2f);
    EXPECT_EQ(r.done, 1);

    // The sink collects the message while the console stays quiet. No frame runs before the sink
    // is removed, so the report has to come from setOnComplete itself and not from the later
    // completion.
    Log::setConsole(false);
    std::vector<std::string> lines;
    int id = Log::addSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    move(go, {2, 0, 0}, 0.1f).setOnComplete(target, "nosuchop");
    Log::removeSink(id);
    Log::setConsole(true);
    ASSERT_EQ(lines.size(), 1u);
    // The message must name both the operation and the object, so that a mistyped name can be
    // traced.
    EXPECT_NE(lines[0].find("nosuchop"), std::string::npos);
    EXPECT_NE(lines[0].find("controller"), std::string::npos);
    seconds(0.2f);  // completing with an unknown name is harmless
    EXPECT_EQ(r.done, 1);
}

TEST_F(TweenTest, OneAxisMovesComposeWithOtherMotion) {
    // Parent space: a soldier walks 3 units along x in its parent's space while it is carried along.
    auto& parent = object("parent");
    parent.transform().setPosition({100, 0, 0});
    auto& soldier = engine.createObject("soldier", &parent.transform());
    soldier.transform().setLocalPosition({5, 0, 0});
    moveAxis(soldier, Axis::X, 2.f, 1.f, Space::Local);
    // Two axis moves on one object run side by side: each writes its own axis, and neither
    // replaces or overwrites the other.
    moveAxis(soldier, Axis::Y, 4.f, 1.f, Space::Local);
    seconds(1.05f);
    expectNear(soldier.transform().localPosition(), {2, 4, 0}, 0);
    // The parent stands at x = 100, so the local 2 is 102 in world space.
    expectNear(soldier.transform().position(), {102, 4, 0}, 1e-4f);
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrTheGivenAmount) {
    auto& to = object("to");
    to.transform().setEulerAngles({0, 350, 0});
    rotate(to, {0, 10, 0}, 1.f);
    seconds(0.5f);
    EXPECT_NEAR(to.transform().eulerAngles().y, 0.f, 1.f) << "350 to 10 passes through 0, not 180";
    seconds(0.55f);
    EXPECT_NEAR(to.transform().eulerAngles().y, 10.f, 1e-2f);

    auto& by = object("by");
    // Two full turns end at the rotation they began with. Blending between start and end rotations
    // would show no motion, so the turn has to follow the angle: 0.35 × 720 = 252.
    rotateBy(by, {0, 720, 0}, 1.f);
    seconds(0.35f);  // 252 degrees into two full turns
    EXPECT_NEAR(by.transform().eulerAngles().y, 252.f, 0.5f);
    seconds(0.7f);
    // The angle between rotations is compared because an Euler angle could read near 0 or near 360
    // for the same pose.
    EXPECT_NEAR(Quat::angle(by.transform().rotation(), Quat::identity()), 0.f, 0.1f);

    auto& one = object("one");
    one.transform().setLocalEulerAngles({10, 20, 30});
    // Only x is animated; the y and z angles of 20 and 30 must come through unchanged.
    rotateLocalAngle(one, Axis::X, 40, 0.5f);
    seconds(0.55f);
    expectNear(one.transform().localEulerAngles(), {40, 20, 30}, 1e-2f);
}

TEST_F(TweenTest, ValueTweensHandTheirValueAndEndOnTheTarget) {
    std::vector<float> seen;
    value(100.f, 200.f, 0.5f, [&](float v) { seen.push_back(v); }).setEase(Ease::OutQuad);
    seconds(0.6f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 200.f);
    // OutQuad rises without overshoot, so the values handed out must never step back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    Vec3 last{};
    value(Vec3{0, 0, 0}, Vec3{1, 2, 3}, 0.f, [&](Vec3 v) { last = v; });
    frames(1);
    EXPECT_EQ(last, (Vec3{1, 2, 3})) << "zero duration lands at once";
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens) {
    auto& go = object();
    Tween second;
    // The callback starts a new tween on the same object while the engine is still finishing the
    // old one. The handle lives outside the lambda so it can be checked later.
    move(go, {1, 0, 0}, 0.1f).setOnComplete([&] { second = move(go, {0, 0, 0}, 0.1f); });
    seconds(0.15f);
    // The first move ends after about 6 of the 9 frames, which leaves the second still under way.
    EXPECT_TRUE(second.alive());
    auto third = move(go, {5, 0, 0}, 0.1f);
    // Here the completing tween's own callback cancels everything on its object.
    third.setOnComplete([&] { cancel(go); });
    seconds(0.3f);
    EXPECT_FALSE(isTweening(go));
}

}  // namespace

namespace {

// A tween started every few frames, as a weapon's sway is, each replacing a finished one: once the
// engine has entries to spare, starting and running them allocates nothing, and each still turns
// from where the last left off.
TEST_F(TweenTest, TransformTweensStartedOverAndOverAllocateNothing) {
    auto& go = object();
    auto& other = object("other");
    // Keeps three tween kinds on two objects in use. Each lasts 0.1 s, about 6 frames, so the 10
    // frames run after a call let them all finish before the next.
    auto sway = [&](int i) {
        rotateLocalAngle(go, Axis::Y, i % 2 ? 10.f : -10.f, 0.1f).setEase(Ease::Linear);
        move(other, {float(i), 0, 0}, 0.1f);
        scale(other, Vec3{1, 1, 1} * float(1 + i % 3), 0.1f);
    };
    // Warm-up rounds: allocations made while the engine builds up its spare entries fall before
    // the count begins.
    for (int i = 0; i < 4; ++i) {
        sway(i);
        frames(10);
    }
    if (!testsupport::countingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    const long before = testsupport::mallocCount();
    for (int i = 4; i < 20; ++i) {
        sway(i);
        frames(10);
    }
    EXPECT_EQ(testsupport::mallocCount() - before, 0);
    // The last round is i = 19: odd, so the angle is 10; the position is 19; and the scale is 1 +
    // 19 % 3 = 2.
    EXPECT_NEAR(go.transform().localEulerAngles().y, 10.f, 1e-2f) << "the last sway's angle";
    expectNear(other.transform().position(), {19, 0, 0});
    expectNear(other.transform().localScale(), {2, 2, 2});
}

}  // namespace
