// Rigid bodies: gravity and landing, forces in each mode, explosions, kinematic bodies,
// constraints, sleep and fast small bodies.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Bodies = PhysicsTest;

GameObject& body(Engine& e, const std::string& name, Vec3 pos, bool gravity = true) {
    auto& go = e.createObject(name);
    go.transform().setPosition(pos);
    go.AddComponent<BoxCollider>();
    go.AddComponent<Rigidbody>().useGravity = gravity;
    return go;
}

TEST_F(Bodies, AFallingBodyLandsOnABoxAndRests) {
    box("table", {0, 0, 0}, {4, 1, 4});  // top at 0.5
    auto& crate = body(engine, "crate", {0, 5, 0});
    steps(25);  // 0.5 s of free fall: about g t^2 / 2 = 1.23 down
    EXPECT_NEAR(crate.transform().position().y, 5 - 1.23f, 0.05f);
    EXPECT_NEAR(crate.GetComponent<Rigidbody>()->velocity().y, -4.9f, 0.1f);
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, 1.f, 0.02f) << "resting on the top";
    EXPECT_NEAR(crate.GetComponent<Rigidbody>()->velocity().magnitude(), 0.f, 0.05f);
    EXPECT_NEAR(crate.transform().position().x, 0.f, 1e-3f);
    EXPECT_NEAR(Quat::angle(crate.transform().rotation(), Quat::identity()), 0.f, 0.5f)
        << "landed flat, not tipped";
}

TEST_F(Bodies, ForceModes) {
    struct Case {
        ForceMode mode;
        float expectDv;  // for a push of 10 on a body of mass 2 over one 0.02 s step
    } cases[] = {
        {ForceMode::Force, 10.f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.f * 0.02f},
        {ForceMode::Impulse, 10.f / 2},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        auto& go = body(engine, "b", {0, 0, 0}, false);
        auto& rb = *go.GetComponent<Rigidbody>();
        rb.mass = 2;
        rb.AddForce({10, 0, 0}, c.mode);
        steps();
        EXPECT_NEAR(rb.velocity().x, c.expectDv, 1e-4f) << int(c.mode);
        steps();
        EXPECT_NEAR(rb.velocity().x, c.expectDv, 1e-4f) << "forces last one step" << int(c.mode);
        engine.destroy(go);
        steps();
    }
}

TEST_F(Bodies, ImpulseRightAfterAddingTheBody) {
    // Spawn a projectile, add a body to it and push it at once.
    auto& shot = engine.createObject("shot");
    shot.AddComponent<SphereCollider>().radius = 0.1f;
    auto& rb = shot.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.AddForce({0, 0, 30}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().z, 30.f, 1e-4f);
    steps(5);
    EXPECT_NEAR(shot.transform().position().z, 30 * 0.1f, 1e-3f);
}

TEST_F(Bodies, ForceAtAPointAndTorqueTurnTheBody) {
    auto& a = body(engine, "a", {0, 0, 0}, false);
    a.GetComponent<Rigidbody>()->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    auto& b = body(engine, "b", {10, 0, 0}, false);
    b.GetComponent<Rigidbody>()->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    steps();
    Vec3 wa = a.GetComponent<Rigidbody>()->angularVelocity();
    EXPECT_NEAR(a.GetComponent<Rigidbody>()->velocity().z, 1.f, 1e-4f);
    // Pushing +z at +x turns about -y (r x F = (0.5, 0, 0) x (0, 0, 1)).
    EXPECT_LT(wa.y, -0.1f);
    EXPECT_NEAR(wa.x, 0.f, 1e-4f);
    EXPECT_NEAR(b.GetComponent<Rigidbody>()->angularVelocity().y, 1.f, 1e-3f);
    EXPECT_NEAR(b.GetComponent<Rigidbody>()->velocity().magnitude(), 0.f, 1e-5f);
    steps(10);
    EXPECT_GT(Quat::angle(b.transform().rotation(), Quat::identity()), 5.f)
        << "the transform turns with the body";
}

TEST_F(Bodies, ExplosionPushesAwayAndFallsOffWithDistance) {
    // Impulse mode on unit masses: the velocity change is the force the body received.
    struct Case {
        Vec3 at;  // body centre; unit cubes, so the nearest face is 0.5 closer
        float radius;
        float expect;
    } cases[] = {
        {{2.5f, 0, 0}, 5, 100 * (1 - 2.f / 5)},
        {{4.f, 0, 0}, 5, 100 * (1 - 3.5f / 5)},
        {{0, 0, -3.f}, 5, 100 * (1 - 2.5f / 5)},
        {{5.4f, 0, 0}, 5, 100 * (1 - 4.9f / 5)},
        {{6.f, 0, 0}, 5, 0},     // nearest point 5.5 away: outside
        {{50.f, 0, 0}, 0, 100},  // radius 0: full force at any distance
    };
    for (const Case& c : cases) {
        auto& go = body(engine, "b", c.at, false);
        auto& rb = *go.GetComponent<Rigidbody>();
        rb.AddExplosionForce(100, {0, 0, 0}, c.radius, 0, ForceMode::Impulse);
        Vec3 v = rb.velocity();
        EXPECT_NEAR(v.magnitude(), c.expect, 0.01f) << c.at.x << " " << c.at.z;
        if (c.expect > 0) {
            EXPECT_GT(dot(v, c.at), 0.f) << "away from the explosion";
        }
        EXPECT_NEAR(v.y, 0.f, 1e-4f) << "no lift without a modifier";
        engine.destroy(go);
        steps();
    }
}

TEST_F(Bodies, ExplosionUpwardsModifierLifts) {
    auto& go = body(engine, "b", {3, 0, 0}, false);
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.AddExplosionForce(200, {0, 0, 0}, 5, 3, ForceMode::Impulse);
    Vec3 v = rb.velocity();
    // As if the explosion sat at (0, -3, 0): the push points along (3, 3, 0).
    EXPECT_NEAR(v.x, v.y, 1e-3f);
    EXPECT_GT(v.y, 0.f);
    EXPECT_NEAR(v.magnitude(), 200 * (1 - 2.5f / 5), 0.01f) << "falloff still measured from the real centre";
}

TEST_F(Bodies, ExplosionWithDefaultModeAppliesOverTheNextStep) {
    auto& go = body(engine, "b", {2.5f, 0, 0}, false);
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.AddExplosionForce(200, {0, 0, 0}, 5);
    EXPECT_EQ(rb.velocity().x, 0.f);
    steps();
    EXPECT_NEAR(rb.velocity().x, 200 * 0.6f * 0.02f, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndPush) {
    ground();
    auto& pusher = engine.createObject("pusher");
    pusher.transform().setPosition({-3, 0.5f, 0});
    pusher.AddComponent<BoxCollider>();
    pusher.AddComponent<Rigidbody>().isKinematic = true;
    auto& crate = body(engine, "crate", {0, 0.5f, 0});
    steps(10);
    for (int i = 0; i < 60; ++i) {
        pusher.transform().translate({0.05f, 0, 0}, true);
        steps();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.f, 1e-4f) << "gravity and contacts do not move it";
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);
    EXPECT_GT(crate.transform().position().x, 0.9f) << "pushed ahead";

    // Made dynamic at run time, it falls like any other body.
    pusher.transform().setPosition({-10, 5, 0});
    pusher.GetComponent<Rigidbody>()->isKinematic = false;
    steps(100);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
    ground();
    auto& a = body(engine, "frozen", {0, 3, 0});
    a.GetComponent<Rigidbody>()->constraints =
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    auto& b = body(engine, "upright", {5, 0.5f, 0});
    b.GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    steps();
    a.GetComponent<Rigidbody>()->AddForceAtPosition({3, 0, 0}, {0, 3.5f, 0.5f}, ForceMode::Impulse);
    b.GetComponent<Rigidbody>()->AddForceAtPosition({0, 0, 5}, {5.5f, 1, 0}, ForceMode::Impulse);
    steps(20);
    EXPECT_NEAR(a.transform().position().y, 3.f, 1e-4f) << "does not fall";
    EXPECT_GT(a.transform().position().x, 1.f) << "still moves sideways";
    EXPECT_NEAR(Quat::angle(a.transform().rotation(), Quat::identity()), 0.f, 1e-2f);
    EXPECT_NEAR(Quat::angle(b.transform().rotation(), Quat::identity()), 0.f, 1e-2f)
        << "pushed off centre, not turned";
    EXPECT_GT(b.transform().position().z, 0.5f);
}

TEST_F(Bodies, SleepAndWakeUp) {
    auto& go = body(engine, "b", {0, 10, 0});
    auto& rb = *go.GetComponent<Rigidbody>();
    steps();
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    steps(10);
    EXPECT_NEAR(go.transform().position().y, 10 - 9.81f * 0.02f * 0.02f, 1e-3f) << "asleep in mid air";
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
    steps(10);
    EXPECT_LT(go.transform().position().y, 9.8f);
    rb.AddForce({0, 1, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb.IsSleeping()) << "a push wakes it";
}

TEST_F(Bodies, DragSlowsBodiesDown) {
    auto& go = body(engine, "b", {0, 0, 0}, false);
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.drag = 2;
    rb.setVelocity({10, 0, 0});
    steps(50);
    // (1 / (1 + 2 * 0.02))^50
    EXPECT_NEAR(rb.velocity().x, 10 * std::pow(1 / 1.04f, 50.f), 1e-2f);
}

TEST_F(Bodies, MovingTheTransformTeleportsADynamicBody) {
    auto& go = body(engine, "b", {0, 0, 0}, false);
    go.GetComponent<Rigidbody>()->setVelocity({1, 0, 0});
    steps();
    go.transform().setPosition({20, 0, 0});
    steps();
    EXPECT_NEAR(go.transform().position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(go.GetComponent<Rigidbody>()->velocity().x, 1.f, 1e-4f) << "keeps its velocity";
}

TEST_F(Bodies, ChildCollidersMoveWithTheirBody) {
    ground();
    auto& root = engine.createObject("cart");
    root.transform().setPosition({0, 3, 0});
    root.AddComponent<Rigidbody>();
    auto& wheel = engine.createObject("wheel", &root.transform());
    wheel.transform().setLocalPosition({0, -0.5f, 0});
    wheel.AddComponent<SphereCollider>().radius = 0.5f;
    steps(120);
    EXPECT_NEAR(root.transform().position().y, 1.f, 0.03f) << "rests on its child's sphere";
    EXPECT_NEAR(wheel.transform().position().y, 0.5f, 0.03f);
    auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &wheel);
    EXPECT_EQ(hit->transform(), &root.transform());
}

// Small fast bodies (an enemy's bullet) are swept through the step: they stop at a thin wall.
TEST_F(Bodies, FastSmallBodiesDoNotTunnelThroughThinWalls) {
    auto& wall = box("wall", {0, 0, 20}, {10, 10, 0.1f});
    auto& wallLog = wall.AddComponent<ContactLog>();
    auto& bullet = engine.createObject("bullet");
    bullet.AddComponent<SphereCollider>().radius = 0.05f;
    auto& rb = bullet.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.mass = 0.01f;
    rb.setVelocity({0, 0, 400});  // 8 m per step
    auto& log = bullet.AddComponent<ContactLog>();
    steps(10);
    EXPECT_LT(bullet.transform().position().z, 20.f);
    EXPECT_EQ(log.kinds(), std::vector<std::string>{"collision:wall"});
    EXPECT_EQ(wallLog.kinds(), std::vector<std::string>{"collision:bullet"});
}

TEST_F(Bodies, DisablingABodyKeepsItsVelocity) {
    auto& go = body(engine, "b", {0, 0, 0}, false);
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.setVelocity({3, 0, 0});
    steps();
    rb.setEnabled(false);
    steps(5);
    EXPECT_NEAR(go.transform().position().x, 0.06f, 1e-4f) << "not simulated while disabled";
    rb.setEnabled(true);
    steps();
    EXPECT_NEAR(rb.velocity().x, 3.f, 1e-4f);
    EXPECT_NEAR(go.transform().position().x, 0.12f, 1e-4f);
}

TEST_F(Bodies, GravityIsAWorldSetting) {
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -9.81f, 0}));
    auto& go = body(engine, "b", {0, 0, 0});
    Physics::setGravity({2, 0, 0});
    steps(50);
    EXPECT_NEAR(go.GetComponent<Rigidbody>()->velocity().x, 2.f, 1e-3f);
    EXPECT_NEAR(go.transform().position().y, 0.f, 1e-4f);
    auto& late = body(engine, "late", {0, 10, 0});
    steps();
    EXPECT_NEAR(late.GetComponent<Rigidbody>()->velocity().x, 0.04f, 1e-4f)
        << "bodies added later get it too";
}

TEST_F(Bodies, RemovingTheBodyLeavesItsCollidersStatic) {
    auto& go = body(engine, "b", {0, 5, 0});
    steps(10);
    engine.destroy(*go.GetComponent<Rigidbody>());
    steps();
    float y = go.transform().position().y;
    steps(10);
    EXPECT_EQ(go.transform().position().y, y) << "no longer falls";
    auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &go);
    EXPECT_FALSE(hit->rigidbody);
    EXPECT_EQ(hit->collider->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace physics_test
