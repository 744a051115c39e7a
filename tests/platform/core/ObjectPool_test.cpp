// The object pool: parked instances are woken where they are wanted instead of built again, and
// those gone with their scene are never handed out.
#include "platform/core/ObjectPool.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace eng {
namespace {

// Counts its wake-ups.
struct Waker : Component {
    static constexpr std::string_view kTypeName = "PoolTestWaker";
    int awoken = 0, enabled = 0;
    void Awake() override { ++awoken; }
    void OnEnable() override { ++enabled; }
};
// Initialising this constant does the registration, so no test has to call it.
const bool kWakerRegistered = registerTypes<Waker>();

class ObjectPoolTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        // Each run of this factory adds one to built, which is how the tests tell a newly built
        // instance from a reused one. The Tracer child makes the instance a small hierarchy rather
        // than a single object.
        e.resources().add("Shell", [this](Engine& en) -> GameObject& {
            ++built;
            auto& go = en.createObject("Shell");
            go.AddComponent<Waker>();
            en.createObject("Tracer", &go.transform());
            return go;
        });
        shell = e.resources().load("Shell");
    }
    ObjectPool& pool() { return ObjectPool::of(e); }

    // Every call to the pool passes this same template, as parked instances are counted and taken
    // per template.
    const ObjectTemplate* shell = nullptr;
    int built = 0;
};

TEST_F(ObjectPoolTest, AParkedInstanceIsTakenAgainAtTheNewPoseInsteadOfBuilt) {
    GameObject& first = pool().take(*shell, {1, 2, 3}, {});
    EXPECT_EQ(built, 1);
    pool().give(*shell, first);
    EXPECT_FALSE(first.activeSelf()) << "parked instances get no callbacks";
    EXPECT_EQ(pool().parked(*shell), 1u);
    pool().give(*shell, first);
    EXPECT_EQ(pool().parked(*shell), 1u) << "parked once";

    const Quat turn = Quat::euler(0, 90, 0);
    GameObject& again = pool().take(*shell, {4, 5, 6}, turn);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(again.transform().position(), (Vec3{4, 5, 6}));
    // Two unit quaternions for the same rotation have a dot product of 1; the tolerance allows for
    // float rounding.
    EXPECT_NEAR(dot(again.transform().rotation(), turn), 1.f, 1e-6f);
    EXPECT_EQ(pool().parked(*shell), 0u);

    GameObject& second = pool().take(*shell, {}, {});
    EXPECT_NE(&second, &first) << "none parked: a new one";
    EXPECT_EQ(built, 2);
}

TEST_F(ObjectPoolTest, InstancesGoneWithTheirSceneAreNotHandedOut) {
    e.sceneList().define("Level", 0, [](Engine&) {});
    e.sceneList().define("Next", 1, [](Engine&) {});
    e.loadSceneNow("Level");
    // Builds the first instance and parks it while Level is loaded, so it belongs to the scene
    // that the next load replaces. The later take must then raise built to 2.
    pool().give(*shell, pool().take(*shell, {}, {}));
    e.loadSceneNow("Next");
    frame();
    EXPECT_EQ(pool().parked(*shell), 0u);
    GameObject& fresh = pool().take(*shell, {}, {});
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(fresh.activeSelf());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(ObjectPoolTest, PreparedInstancesSleepUntilTaken) {
    pool().prepare(*shell, 3);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool().parked(*shell), 3u);
    // The counters only go up, so a sum of 0 over all objects proves that neither callback ran on
    // any instance.
    int woken = 0;
    e.forEachObject([&](GameObject& go) {
        if (auto* w = go.GetComponent<Waker>()) woken += w->awoken + w->enabled;
    });
    EXPECT_EQ(woken, 0) << "no Awake or OnEnable before they are used";

    GameObject& go = pool().take(*shell, {}, {});
    EXPECT_EQ(built, 3);
    auto* w = go.GetComponent<Waker>();
    EXPECT_EQ(w->awoken, 1);
    EXPECT_EQ(w->enabled, 1);
    pool().give(*shell, go);
    // Three are parked at this point: two never used and the one just given back. The checks on w
    // hold only if take returns the one parked last; another instance would leave its enabled
    // count at 1.
    pool().take(*shell, {}, {});
    EXPECT_EQ(w->awoken, 1) << "awake once";
    EXPECT_EQ(w->enabled, 2) << "enabled at every take";
}

}  // namespace
}  // namespace eng
