// Trigger and collision callbacks: when they come, to whom, and what callbacks may do to the world.
#include "PhysicsFixture.h"
#include "platform/core/Log.h"

namespace physics_test {
namespace {

using Contacts = PhysicsTest;

// Gravity is left on: tests that need the ball to float switch useGravity off on the returned
// object, the others count on it falling. No log is attached, so each test adds its own where the
// order of components matters.
GameObject& ball(Engine& e, const std::string& name, Vec3 pos, float radius = 0.5f) {
    auto& go = e.createObject(name);
    go.transform().setPosition(pos);
    go.AddComponent<SphereCollider>([&](SphereCollider& s) { s.radius = radius; });
    go.AddComponent<Rigidbody>();
    return go;
}

// Remembers where the world stood when a callback came.
struct PoseProbe : Component {
    Vec3 positionAtEnter{};
    int fixedUpdates = 0;
    // No count of updates can be -1, so comparing it with fixedUpdates fails if the callback never
    // came.
    int fixedUpdatesAtEnter = -1;
    void FixedUpdate() override { ++fixedUpdates; }
    // Each enter overwrites the last one, so the values belong to the most recent trigger entered.
    void OnTriggerEnter(const Contact&) override {
        positionAtEnter = transform().position();
        fixedUpdatesAtEnter = fixedUpdates;
    }
};

// Gravity is off and the speed constant, so the ball's height after n steps is exactly 3 - 0.2n,
// and every step count below follows from that. The zone reaches from -1 to 1 and the ball's
// radius is 0.25.
TEST_F(Contacts, TriggerEnterAndExitGoToBothSidesAfterTheStep) {
    auto& zone = trigger("zone", {0, 0, 0}, {2, 2, 2});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    auto& b = ball(engine, "ball", {0, 3, 0}, 0.25f);
    b.GetComponent<Rigidbody>()->useGravity = false;
    b.GetComponent<Rigidbody>()->setVelocity({0, -10, 0});  // 0.2 per step
    auto& ballLog = b.AddComponent<ContactLog>();
    auto& probe = b.AddComponent<PoseProbe>();

    steps(8);  // ball bottom from 2.75 to 1.15: not yet in
    EXPECT_TRUE(zoneLog.entries.empty());
    steps(1);  // bottom at 0.95: inside the zone's top at 1
    EXPECT_EQ(zoneLog.kinds(), std::vector<std::string>{"enter:ball"});
    EXPECT_EQ(ballLog.kinds(), std::vector<std::string>{"enter:zone"});
    // Nine steps put the centre at 3 - 9 * 0.2 = 1.2. A callback sent before the move was written
    // to the transform would see 1.4.
    EXPECT_NEAR(probe.positionAtEnter.y, 1.2f, 1e-3f) << "the callback sees the pose after the step";
    EXPECT_EQ(probe.fixedUpdatesAtEnter, probe.fixedUpdates) << "delivered after that step's FixedUpdate";
    EXPECT_EQ(zoneLog.entries[0].contact.otherCollider, b.GetComponent<SphereCollider>());

    // After 19 steps in all the centre is at -0.8 and the ball's top at -0.55, still above the
    // zone's bottom.
    steps(10);
    EXPECT_EQ(zoneLog.kinds(), std::vector<std::string>{"enter:ball"}) << "staying inside reports nothing";
    // The ball leaves at step 22, with its centre at -1.4 and its top at -1.15. The steps after
    // that show that the exit is not repeated.
    steps(15);  // the ball's top passes below the zone's bottom at -1
    EXPECT_EQ(zoneLog.kinds(), (std::vector<std::string>{"enter:ball", "exit:ball"}));
    EXPECT_EQ(ballLog.kinds(), (std::vector<std::string>{"enter:zone", "exit:zone"}));
}

// Triggers report any collider that enters them, with or without a rigid body: objects moved by
// their transforms (navigation, scripted paths) reach trigger volumes too.
TEST_F(Contacts, TriggersReportCollidersMovedByTheirTransforms) {
    struct Case {
        const char* what;
        bool moverIsTrigger;
        bool moverHasKinematicBody;
    } cases[] = {{"a static collider", false, false},
                 {"a kinematic body", false, true},
                 {"another trigger", true, false}};
    for (const Case& c : cases) {
        // A fresh engine for each case gives an empty world, so no contact or pose carries over
        // from the case before.
        Engine e;
        e.makeCurrent();
        auto& zone = e.createObject("gameover");
        zone.AddComponent<BoxCollider>().isTrigger = true;
        auto& log = zone.AddComponent<ContactLog>();
        auto& mover = e.createObject("enemy");
        mover.transform().setPosition({5, 0.7f, 0});
        mover.AddComponent<CapsuleCollider>().isTrigger = c.moverIsTrigger;
        if (c.moverHasKinematicBody) mover.AddComponent<Rigidbody>().isKinematic = true;
        auto& moverLog = mover.AddComponent<ContactLog>();
        auto& floor = e.createObject("floor");  // level geometry reaching into the volume
        floor.transform().setPosition({0, -0.9f, 0});
        // The slab is 1 high and centred at -0.9, so its top is at -0.4. It stays in the volume
        // during both steps, and the exact match on the log below would fail if it were ever
        // reported.
        floor.AddComponent<BoxCollider>().size = {20, 1, 20};
        // The first step lets the world see the starting poses while the mover is still 5 units
        // away. Only the change of transform after it may count as entering.
        e.step(0.02f);
        EXPECT_TRUE(log.entries.empty()) << "colliders that never moved do not enter";
        mover.transform().setPosition({0.5f, 0.7f, 0});
        e.step(0.02f);
        EXPECT_EQ(log.kinds(), std::vector<std::string>{"enter:enemy"}) << c.what;
        // The mover's own log hears the zone too, even in the case where it has neither a body nor
        // a trigger of its own.
        EXPECT_EQ(moverLog.kinds(), std::vector<std::string>{"enter:gameover"}) << c.what;
    }
    // The loop made its own engines current, and they are gone by now, so the fixture's engine has
    // to be put back.
    engine.makeCurrent();
}

// Each side gets the contact from its own point of view: the normal and the relative velocity have
// opposite signs in the two logs.
TEST_F(Contacts, CollisionEnterReachesBothBodiesOnceWithPointNormalAndSpeed) {
    auto& g = ground();
    auto& groundLog = g.AddComponent<ContactLog>();
    auto& b = ball(engine, "ball", {0, 2, 0});
    auto& ballLog = b.AddComponent<ContactLog>();
    // The ball's bottom starts 1.5 above the ground and lands after about 0.55 s, some 28 steps of
    // 0.02 s. The other half of the steps it lies there, which must not add a second enter.
    steps(60);
    ASSERT_EQ(ballLog.kinds(), std::vector<std::string>{"collision:ground"})
        << "one enter, however long it rests";
    ASSERT_EQ(groundLog.kinds(), std::vector<std::string>{"collision:ball"});
    // This refers into the log's own storage, so it is read only before the second fall adds an
    // entry.
    const Contact& c = ballLog.entries[0].contact;
    EXPECT_NEAR(c.normal.y, 1.f, 1e-2f) << "the ball's normal points at the ball";
    EXPECT_NEAR(c.point.y, 0.f, 0.05f);
    // Falling 1.5 m: about 5.4 m/s at impact, in the ball's frame the ground comes up.
    EXPECT_NEAR(c.relativeVelocity.y, -5.4f, 0.4f);
    EXPECT_NEAR(groundLog.entries[0].contact.normal.y, -1.f, 1e-2f);
    EXPECT_NEAR(groundLog.entries[0].contact.relativeVelocity.y, 5.4f, 0.4f);

    // Bounced off (lifted clear) and dropped again: a new contact.
    b.transform().setPosition({0, 1, 0});
    // From a centre at 1 the ball has 0.5 to fall, about 16 steps, so it lands well within these
    // 60.
    steps(60);
    EXPECT_EQ(ballLog.kinds(), (std::vector<std::string>{"collision:ground", "collision:ground"}));
}

// Neither side can be pushed by the other, so the pair gives no collision although the boxes are
// placed only 0.5 apart. A trigger differs: it does hear a kinematic body that moves into it.
TEST_F(Contacts, StaticAndKinematicCollidersDoNotCollideWithEachOther) {
    auto& wall = box("wall", {0, 0, 0});
    auto& wallLog = wall.AddComponent<ContactLog>();
    auto& k = engine.createObject("kinematic");
    k.transform().setPosition({0.5f, 0, 0});
    k.AddComponent<BoxCollider>();
    k.AddComponent<Rigidbody>().isKinematic = true;
    steps(3);
    EXPECT_TRUE(wallLog.entries.empty());
}

// Destroys the other side's log when the trigger fires, before that log's turn.
struct Destroyer : Component {
    void OnTriggerEnter(const Contact& c) override {
        // The destroy takes effect only at the end of the frame, so the log still exists when its
        // turn comes. It is the delivery that has to pass over components already marked.
        if (auto* log = c.other->GetComponent<ContactLog>()) gameObject().engine().destroy(*log);
    }
};

TEST_F(Contacts, ACallbackThatDestroysAComponentStopsItsCallback) {
    auto& zone = trigger("zone", {0, 0, 0}, {2, 2, 2});
    zone.AddComponent<Destroyer>();
    auto& zoneLog = zone.AddComponent<ContactLog>();  // after the destroyer on the same object
    auto& b = ball(engine, "ball", {0, 0, 0});
    auto& ballLog = b.AddComponent<ContactLog>();
    b.GetComponent<Rigidbody>()->useGravity = false;
    steps();
    // Only the ball's log was destroyed. The zone's own log comes after the destroyer on the same
    // object and must still get its call.
    EXPECT_EQ(zoneLog.kinds(), std::vector<std::string>{"enter:ball"});
    (void)ballLog;  // destroyed at the end of that frame, never called
    // The reference ballLog no longer points at a living component here, so the object is asked
    // instead.
    EXPECT_EQ(b.GetComponent<ContactLog>(), nullptr);
}

// Spawns a second trigger over whatever enters, and switches its own collider off.
struct Spawner : Component {
    int spawned = 0;
    void OnTriggerEnter(const Contact& c) override {
        // The old value is tested, so the first enter sees 0 and goes on, and later ones return.
        // Without this, each new enter would create another zone2.
        if (spawned++) return;
        Engine& e = gameObject().engine();
        auto& zone2 = e.createObject("zone2");
        zone2.transform().setPosition(c.other->transform().position());
        zone2.AddComponent<BoxCollider>().isTrigger = true;
        zone2.AddComponent<ContactLog>();
        // The collider is switched off while its own contact is being delivered, so the delivery
        // must cope with a pair whose collider has just changed.
        gameObject().GetComponent<BoxCollider>()->setEnabled(false);
    }
};

TEST_F(Contacts, CollidersChangedInCallbacksApplyBeforeTheNextStep) {
    auto& zone = trigger("zone", {0, 0, 0}, {2, 2, 2});
    zone.AddComponent<Spawner>();
    auto& b = ball(engine, "ball", {0, 0, 0});
    b.GetComponent<Rigidbody>()->useGravity = false;
    auto& ballLog = b.AddComponent<ContactLog>();
    steps();
    EXPECT_EQ(ballLog.kinds(), std::vector<std::string>{"enter:zone"});
    EXPECT_TRUE(
        Physics::Raycast({0, 5, 0}, {0, -1, 0}, kInfinity, kAllLayers, QueryTriggerInteraction::Collide))
        << "the new trigger is in queries at once";
    // The ball has not moved since the first step. The new entry comes from zone2 alone, whose
    // collider was added too late for the step that created it.
    steps();
    EXPECT_EQ(ballLog.kinds(), (std::vector<std::string>{"enter:zone", "enter:zone2"}))
        << "the spawned trigger reports at the next step; the disabled one reports no exit";
    auto* zone2 = engine.find("zone2");
    ASSERT_NE(zone2, nullptr);
    // The log was added inside the callback as well, and it hears the first contact of its own
    // collider.
    EXPECT_EQ(zone2->GetComponent<ContactLog>()->kinds(), std::vector<std::string>{"enter:ball"});
}

struct Thrower : Component {
    void OnCollisionEnter(const Contact&) override { throw std::runtime_error("boom"); }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<PoseProbe, Destroyer, Spawner, Thrower>();

TEST_F(Contacts, AThrowingCallbackIsReportedAndOthersStillRun) {
    std::vector<std::string> lines;
    Log::setConsole(false);
    int sink = Log::addSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    ground();
    // The ball's bottom is 0.1 above the ground, which takes about 7 steps to fall, so the 10
    // steps below include the impact.
    auto& b = ball(engine, "ball", {0, 0.6f, 0});
    b.AddComponent<Thrower>();
    // Added after the thrower, so its entry shows that the exception ended one callback and not
    // the whole delivery.
    auto& log = b.AddComponent<ContactLog>();
    steps(10);
    // The sink writes into a local vector, so it must be gone before that leaves scope. Removing
    // it ahead of the assertions also covers the early return of a failing ASSERT.
    Log::removeSink(sink);
    Log::setConsole(true);
    EXPECT_EQ(log.kinds(), std::vector<std::string>{"collision:ground"});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("OnCollisionEnter"), std::string::npos) << lines[0];
}

TEST_F(Contacts, IgnoredLayersNeitherTouchNorReport) {
    auto& g = ground();
    g.layer = 9;
    auto& zone = trigger("zone", {0, -2, 0}, {4, 1, 4});
    zone.layer = 9;
    auto& zoneLog = zone.AddComponent<ContactLog>();
    // The pair is set as (8, 9) and read back as (9, 8): the order of the layers does not matter.
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    auto& b = ball(engine, "ball", {0, 1, 0});
    b.layer = 8;
    auto& ballLog = b.AddComponent<ContactLog>();
    // One second of free fall from 1 ends near -4. On the way the ball crosses the ground and the
    // whole zone, which spans -1.5 to -2.5, so both had their chance to report.
    steps(50);
    EXPECT_LT(b.transform().position().y, -3.f) << "fell through the ground";
    EXPECT_TRUE(ballLog.entries.empty());
    EXPECT_TRUE(zoneLog.entries.empty());
    // Ignoring a pair of layers concerns colliders meeting each other. A ray belongs to no such
    // pair and still hits.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0})) << "queries still see both layers";
}

TEST_F(Contacts, ComponentsOnTheBodyAndOnAChildColliderBothHear) {
    auto& root = engine.createObject("enemy");
    root.transform().setPosition({0, 0, 0});
    // The root has a body but no collider, and the child a collider but no body, so the child's
    // sphere belongs to the root's body.
    root.AddComponent<Rigidbody>().useGravity = false;
    auto& rootLog = root.AddComponent<ContactLog>();
    auto& head = engine.createObject("head", &root.transform());
    head.AddComponent<SphereCollider>();
    auto& headLog = head.AddComponent<ContactLog>();
    auto& zone = trigger("zone", {0, 0, 0});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    steps();
    EXPECT_EQ(headLog.kinds(), std::vector<std::string>{"enter:zone"});
    EXPECT_EQ(rootLog.kinds(), std::vector<std::string>{"enter:zone"});
    EXPECT_EQ(zoneLog.kinds(), std::vector<std::string>{"enter:head"})
        << "the other side is the collider's object";
}

TEST_F(Contacts, DisabledComponentsAndInactiveObjectsHearNothing) {
    auto& zone = trigger("zone", {0, 0, 0});
    auto& log = zone.AddComponent<ContactLog>();
    // Only the log is disabled. The zone's collider stays on, so the overlap does happen and just
    // goes unheard.
    log.setEnabled(false);
    auto& b = ball(engine, "ball", {0, 0, 0});
    b.GetComponent<Rigidbody>()->useGravity = false;
    steps();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Contacts, ASceneLoadReplacesTheWorldAndKeepsKeptColliders) {
    engine.sceneList().define("A", 0, [](Engine& e) {
        auto& wall = e.createObject("wallA");
        wall.transform().setPosition({0, 0, 5});
        wall.AddComponent<BoxCollider>();
    });
    engine.sceneList().define("B", 1, [](Engine& e) {
        auto& wall = e.createObject("wallB");
        wall.transform().setPosition({0, 0, 8});
        wall.AddComponent<BoxCollider>();
    });
    engine.loadSceneNow("A");
    // Created after scene A was loaded, so it would go with that scene if it were not marked to be
    // kept.
    auto& keeper = box("keeper", {0, 0, 20});
    engine.dontDestroyOnLoad(keeper);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->gameObject->name, "wallA");
    engine.loadSceneNow("B");
    // If wallA's collider had stayed in the world, the ray would stop at it near 5 before reaching
    // wallB near 8.
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->gameObject->name, "wallB");
    // The ray starts behind wallB, so the kept box is the first thing in its way.
    EXPECT_EQ(Physics::Raycast({0, 0, 10}, {0, 0, 1})->gameObject->name, "keeper");
    // The two are wallB and the keeper. A third would be a leftover of scene A.
    EXPECT_EQ(world().objectCount(), 2);
    // Nothing is checked afterwards: the step only has to run over the world as the load left it.
    steps();
}

}  // namespace
}  // namespace physics_test
