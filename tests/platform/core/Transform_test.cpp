#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.h"

using namespace eng;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, PositiveYawTurnsForwardTowardRight) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3{0, -1, 0});  // pitch down
}

TEST(MathTest, EulerRoundTripsInZxyOrder) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {80, 190, 300}, {0, 0, 0}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::euler(e).eulerAngles();
        Quat a = Quat::euler(e), b = Quat::euler(back);
        EXPECT_LT(Quat::angle(a, b), 0.01f) << e.x << "," << e.y << "," << e.z;
        EXPECT_GE(back.y, 0.f);
        EXPECT_LT(back.y, 360.f);
    }
}

TEST(MathTest, LookRotationFacesTheDirection) {
    expectNear(Quat::lookRotation({1, 0, 1}) * Vec3::forward(), Vec3{1, 0, 1}.normalized());
    expectNear(Quat::lookRotation({0, 1, 0}) * Vec3::forward(), Vec3{0, 1, 0});
}

TEST(MathTest, AngleHelpers) {
    EXPECT_FLOAT_EQ(mathf::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(mathf::deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(mathf::lerpAngle(350, 10, 0.5f), 360);
    EXPECT_EQ(mathf::roundToInt(2.5f), 2);
    EXPECT_EQ(mathf::roundToInt(3.5f), 4);
    float v = 0;
    float x = 0;
    for (int i = 0; i < 200; ++i) x = mathf::smoothDamp(x, 10, v, 0.3f, 1.f / 60);
    EXPECT_NEAR(x, 10, 0.01f);
    for (float p = -3; p < 3; p += 0.37f) {
        float n = mathf::perlinNoise(p, p * 0.7f);
        EXPECT_GE(n, 0.f);
        EXPECT_LE(n, 1.f);
    }
}

TEST(TransformTest, ChildFollowsParentAndReparentingKeepsWorldPose) {
    Engine e;
    e.makeCurrent();
    auto& p = e.createObject("p");
    auto& c = e.createObject("c", &p.transform());
    p.transform().setPosition({10, 0, 0});
    p.transform().setEulerAngles({0, 90, 0});
    c.transform().setLocalPosition({0, 0, 1});
    expectNear(c.transform().position(), {11, 0, 0});
    expectNear(c.transform().forward(), Vec3::right());
    c.transform().setParent(nullptr);
    expectNear(c.transform().position(), {11, 0, 0});
    expectNear(c.transform().forward(), Vec3::right());
    auto& q = e.createObject("q");
    q.transform().setLocalScale({2, 2, 2});
    c.transform().setParent(&q.transform());
    expectNear(c.transform().position(), {11, 0, 0});
    expectNear(c.transform().localPosition(), {5.5f, 0, 0});
    EXPECT_EQ(q.transform().find("c"), &c.transform());
    p.transform().setParent(&c.transform());
    c.transform().setParent(&p.transform());  // would make a cycle: refused
    EXPECT_EQ(c.transform().parent(), &q.transform());
}

// The world pose of `t` computed from the local poses up its parents, as a cache must match.
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};
WorldPose fromScratch(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return {t.localPosition(), t.localRotation(), t.localScale()};
    WorldPose w = fromScratch(*p);
    return {w.position + w.rotation * scale(w.scale, t.localPosition()),
            (w.rotation * t.localRotation()).normalized(), scale(w.scale, t.localScale())};
}
void expectCurrent(const Transform& t) {
    WorldPose w = fromScratch(t);
    expectNear(t.position(), w.position);
    EXPECT_LT(Quat::angle(t.rotation(), w.rotation), 0.01f);
    expectNear(t.lossyScale(), w.scale);
}

// What a watcher of transforms sees: the list it takes.
struct Watcher {
    explicit Watcher(const Engine& e) : engine(e) {}
    std::vector<Transform*> take() {
        std::vector<Transform*> listed;
        changes.take(engine, listed);
        return listed;
    }
    const Engine& engine;
    TransformChanges changes;
};

TEST(TransformTest, EveryPoseChangeCountsMovesWhatIsBelowAndReadsChangeNothing) {
    Engine e;
    e.makeCurrent();
    auto& a = e.createObject("a");
    auto& b = e.createObject("b");
    Transform& t = a.transform();
    // Below the changed transform, two levels down, and beside it.
    Transform& grandchild =
        e.createObject("grandchild", &e.createObject("child", &t).transform()).transform();
    grandchild.setLocalPosition({0, 0, 2});
    Transform& beside = e.createObject("beside").transform();
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"setLocalPosition",
         [&] {
             t.setLocalPosition({1, 0, 0});
         }},
        {"setLocalRotation", [&] { t.setLocalRotation(Quat::euler(0, 10, 0)); }},
        {"setLocalEulerAngles",
         [&] {
             t.setLocalEulerAngles({0, 20, 0});
         }},
        {"setLocalScale",
         [&] {
             t.setLocalScale({2, 2, 2});
         }},
        {"setPosition",
         [&] {
             t.setPosition({0, 1, 0});
         }},
        {"setRotation", [&] { t.setRotation(Quat::identity()); }},
        {"setEulerAngles",
         [&] {
             t.setEulerAngles({0, 5, 0});
         }},
        {"translate",
         [&] {
             t.translate({0, 0, 1});
         }},
        {"rotate local",
         [&] {
             t.rotate({0, 5, 0});
         }},
        {"rotate world",
         [&] {
             t.rotate({0, 5, 0}, true);
         }},
        {"rotateAround", [&] { t.rotateAround({}, Vec3::up(), 10); }},
        {"lookAt",
         [&] {
             t.lookAt({5, 0, 5});
         }},
        {"setParent without keeping the pose", [&] { t.setParent(&b.transform(), false); }},
    };
    Watcher w(e);
    TransformChanges& changes = w.changes;
    auto take = [&] { return w.take(); };
    grandchild.watch(changes);
    beside.watch(changes);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        take();
        const uint64_t below = grandchild.poseStamp(), besides = beside.poseStamp();
        c.change();
        EXPECT_EQ(take(), std::vector<Transform*>{&grandchild})
            << "what is below moved, what is beside did not";
        EXPECT_NE(grandchild.poseStamp(), below) << "the stamp below changed";
        EXPECT_EQ(beside.poseStamp(), besides) << "the stamp beside did not";
        expectCurrent(t);
        expectCurrent(grandchild);
    }
    const uint64_t stamp = grandchild.poseStamp();
    t.setLocalPosition(t.localPosition());
    EXPECT_EQ(grandchild.poseStamp(), stamp) << "a pose set to itself keeps the stamp";
    (void)t.position();
    (void)t.rotation();
    (void)t.lossyScale();
    (void)t.forward();
    (void)grandchild.position();
    EXPECT_TRUE(changes.empty()) << "reads change nothing";
    EXPECT_EQ(grandchild.poseStamp(), stamp);
}

// The list a watcher reads instead of comparing every transform: each change since the last take
// is there once, whatever happened to the cached poses in between.
TEST(TransformTest, AWatchedTransformIsListedOnceForEveryChangeSinceTheLastTake) {
    Engine e;
    e.makeCurrent();
    auto& root = e.createObject("root");
    auto& mid = e.createObject("mid", &root.transform());
    Transform& leaf = e.createObject("leaf", &mid.transform()).transform();
    Transform& other = e.createObject("other").transform();
    Watcher w(e);
    TransformChanges& changes = w.changes;
    auto take = [&] { return w.take(); };
    using List = std::vector<Transform*>;

    leaf.watch(changes);
    EXPECT_EQ(take(), List{&leaf}) << "listed when first watched, so the watcher reads its pose";
    EXPECT_EQ(take(), List{});

    // Moved twice, with and without a read between: one entry.
    root.transform().setPosition({1, 0, 0});
    root.transform().setPosition({2, 0, 0});
    (void)leaf.position();
    root.transform().setPosition({3, 0, 0});
    mid.transform().setLocalPosition({0, 1, 0});
    EXPECT_EQ(take(), List{&leaf});

    // Taken without being read, the leaf is still stale: a move above must list it again.
    root.transform().setPosition({4, 0, 0});
    EXPECT_EQ(take(), List{&leaf});
    root.transform().setPosition({5, 0, 0});
    EXPECT_EQ(take(), List{&leaf});
    EXPECT_NEAR(leaf.position().x, 5, 1e-5f);

    // Set to the pose it has: nothing to tell.
    root.transform().setPosition(root.transform().position());
    root.transform().setLocalRotation(root.transform().localRotation());
    EXPECT_EQ(take(), List{});

    // Moved and moved back is still listed: the watcher compares poses itself.
    root.transform().setPosition({6, 0, 0});
    root.transform().setPosition({5, 0, 0});
    EXPECT_EQ(take(), List{&leaf});

    // A change of parent above, and a parent that moves after the leaf joined it.
    mid.transform().setParent(&other);
    EXPECT_EQ(take(), List{&leaf});
    other.setPosition({0, 0, 9});
    EXPECT_EQ(take(), List{&leaf});
    root.transform().setPosition({7, 0, 0});
    EXPECT_EQ(take(), List{}) << "no longer below the old parent";

    // Watched twice (two colliders), unwatched once: still watched; then not at all.
    leaf.watch(changes);
    take();
    leaf.unwatch();
    other.setPosition({1, 0, 9});
    EXPECT_EQ(take(), List{&leaf});
    leaf.unwatch();
    other.setPosition({2, 0, 9});
    EXPECT_EQ(take(), List{});

    // A destroyed object drops out of the list.
    leaf.watch(changes);
    take();
    other.setPosition({3, 0, 9});
    e.destroy(leaf.gameObject());
    e.step(0.02f);
    EXPECT_EQ(take(), List{});
}

// Changes in the middle of a chain, read at once or after more changes, and a subtree moved to
// another parent: the leaf's cached pose is always the one its locals give.
TEST(TransformTest, ADeepChainReadsTheCurrentPoseAfterEveryKindOfChange) {
    Engine e;
    e.makeCurrent();
    std::vector<Transform*> chain;
    for (int i = 0; i < 6; ++i) {
        auto& go = e.createObject("link", chain.empty() ? nullptr : chain.back());
        go.transform().setLocalPosition({0, 1, 0.5f});
        go.transform().setLocalEulerAngles({0, 15, 5});
        chain.push_back(&go.transform());
    }
    Transform& leaf = *chain.back();
    auto& elsewhere = e.createObject("elsewhere");
    elsewhere.transform().setPosition({5, 0, 0});
    elsewhere.transform().setLocalScale({2, 2, 2});
    expectCurrent(leaf);
    chain[2]->setLocalPosition({1, 0, 0});
    chain[0]->rotate({0, 30, 0});  // two changes before a read
    expectCurrent(leaf);
    chain[4]->setLocalScale({3, 1, 1});
    expectCurrent(*chain[5]);
    chain[3]->setParent(&elsewhere.transform(), false);
    expectCurrent(leaf);
    chain[1]->setPosition({0, 0, 0});  // no longer above the leaf
    expectCurrent(leaf);
    elsewhere.transform().setLocalPosition({-5, 0, 0});
    expectCurrent(leaf);
}

}  // namespace
