// The character controller: ground, walls, steps, slopes, size changes and what it shares with
// the rest of the world.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Builds the player and drives it by direct calls to Move. Those calls change the transform at
// once, so tests that look only at positions need no engine step; tests that wait for contacts,
// falling bodies or frame time call steps() as well.
class Controller : public PhysicsTest {
  protected:
    // A controller of the default size (height 2, radius 0.5, skin 0.08) standing on y = 0.
    CharacterController& player(Vec3 at = {0, 1.08f, 0}) {
        // The default height of 1.08 is half the capsule's height, 1, plus the skin of 0.08.
        // Starting elsewhere means starting in the air or inside the ground.
        auto& go = engine.createObject("player");
        go.transform().setPosition(at);
        return go.AddComponent<CharacterController>();
    }
    // Walks n moves of `step` each, with a little gravity so that it keeps to the ground.
    void walk(CharacterController& cc, Vec3 step, int n) {
        // The downward 0.05 is part of the same move, so a walk of 40 moves asks for 2 units of
        // descent that the ground has to refuse.
        for (int i = 0; i < n; ++i) cc.Move(step + Vec3{0, -0.05f, 0});
    }
    // A plank whose top face rises from (foot, 0) at `degrees` along +x.
    GameObject& ramp(float degrees, float foot = 2) {
        float a = degrees * kDeg2Rad;
        auto& go = engine.createObject("ramp");
        go.transform().setPosition(
            {foot + 5 * std::cos(a) + 0.5f * std::sin(a), 5 * std::sin(a) - 0.5f * std::cos(a), 0});
        go.transform().setEulerAngles({0, 0, degrees});
        go.AddComponent<BoxCollider>().size = {10, 1, 6};
        return go;
    }
    float y(const CharacterController& cc) const { return cc.transform().position().y; }
    float x(const CharacterController& cc) const { return cc.transform().position().x; }
};

TEST_F(Controller, StandsOnFlatGroundASkinAbove) {
    ground();
    auto& cc = player({0, 3, 0});
    // The capsule's bottom goes from y = 2 to 1.5, still clear of the ground, so the move is
    // carried out in full and no flag is set.
    EXPECT_EQ(cc.Move({0, -0.5f, 0}), CollisionFlags::None);
    EXPECT_FALSE(cc.isGrounded()) << "still in the air";
    EXPECT_NEAR(y(cc), 2.5f, 1e-4f);
    // From 2.5 only 1.42 of the requested 5 is travelled.
    EXPECT_EQ(cc.Move({0, -5, 0}), CollisionFlags::Below);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(y(cc), 1.08f, 1e-3f) << "half the height plus the skin";
    cc.Move({0.3f, 0, 0});
    EXPECT_TRUE(cc.isGrounded()) << "walking without gravity still touches the ground";
    EXPECT_NEAR(y(cc), 1.08f, 1e-3f);
    EXPECT_NEAR(x(cc), 0.3f, 1e-4f);
    cc.Move({0, 0.5f, 0});
    EXPECT_FALSE(cc.isGrounded()) << "jumping";
    EXPECT_NEAR(y(cc), 1.58f, 1e-3f);
}

TEST_F(Controller, SlidesAlongWallsAndNeverPassesThem) {
    ground();
    box("wall", {3, 1, 0}, {1, 4, 40});  // face at x = 2.5
    auto& cc = player();
    // Thirty moves ask for 6 units, well past the wall's face, so the final x comes from the wall
    // and not from the length of the walk.
    walk(cc, {0.2f, 0, 0}, 30);
    EXPECT_NEAR(x(cc), 2.5f - 0.5f - 0.08f, 0.01f) << "stops a skin short of the wall";
    EXPECT_TRUE(cc.collisionFlags() & CollisionFlags::Sides);
    EXPECT_TRUE(cc.isGrounded());

    // Walking diagonally into it: the part along the wall remains.
    float z0 = cc.transform().position().z;
    // Ten moves of 0.2 along z give the 2 units expected below; losing part of the slide to the
    // wall would show as a shorter distance.
    walk(cc, {0.2f, 0, 0.2f}, 10);
    EXPECT_NEAR(cc.transform().position().z - z0, 2.f, 0.05f);
    EXPECT_LT(x(cc), 2.f);

    // One huge move cannot tunnel through a thin wall.
    box("thin", {0, 1, 10}, {10, 4, 0.05f});
    // Setting the transform teleports the player, and the next Move has to start from the new
    // place and not from where the last one ended.
    cc.transform().setPosition({0, 1.08f, 5});
    cc.Move({0, 0, 1000});
    EXPECT_LT(cc.transform().position().z, 10 - 0.5f);
    EXPECT_NEAR(cc.transform().position().z, 10 - 0.025f - 0.5f - 0.08f, 0.01f);
}

TEST_F(Controller, StopsInACorner) {
    ground();
    box("east", {3, 1, 0}, {1, 4, 10});
    box("north", {0, 1, 3}, {10, 4, 1});
    auto& cc = player();
    // The walk asks for 12 units along x and 8 along z, so both walls are reached. Sliding along
    // one must not push the capsule into the other: each face is at 2.5, less 0.58 for radius and
    // skin.
    walk(cc, {0.3f, 0, 0.2f}, 40);
    EXPECT_NEAR(x(cc), 1.92f, 0.02f);
    EXPECT_NEAR(cc.transform().position().z, 1.92f, 0.02f);
    EXPECT_NEAR(y(cc), 1.08f, 0.01f);
}

TEST_F(Controller, StepsUpSmallStepsOnly) {
    // The heights close in on the climbing limit from both sides: 0.29 must still be climbed and
    // 0.32 must not.
    struct Case {
        float height;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.25f, true}, {0.29f, true}, {0.32f, false}, {0.45f, false}, {0.6f, false}};
    for (const Case& c : cases) {
        // Each case gets an engine of its own, so no step or player is left over from the case
        // before.
        Engine e;
        e.makeCurrent();
        auto& g = e.createObject("ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>().size = {100, 1, 100};
        auto& step = e.createObject("step");
        step.transform().setPosition({4, c.height / 2, 0});
        step.AddComponent<BoxCollider>().size = {4, c.height, 10};  // from x = 2 to 6
        auto& go = e.createObject("player");
        go.transform().setPosition({0, 1.08f, 0});
        auto& cc = go.AddComponent<CharacterController>();
        // Forty moves of 0.1 ask for x = 4, the middle of the step, so a player that climbed ends
        // standing on its top.
        walk(cc, {0.1f, 0, 0}, 40);
        if (c.climbs) {
            EXPECT_NEAR(go.transform().position().y, c.height + 1.08f, 0.01f) << c.height;
            EXPECT_GT(go.transform().position().x, 3.5f) << c.height;
            EXPECT_TRUE(cc.isGrounded());
        } else {
            EXPECT_NEAR(go.transform().position().y, 1.08f, 0.01f) << c.height;
            float x = go.transform().position().x;
            // The rounded bottom may come closer to a low step than the capsule's side.
            EXPECT_LE(x, 1.5f + 1e-4f) << "stopped at the step, never over its face " << c.height;
            // With the skin kept, the capsule's side stops at 2 - 0.58 = 1.42; only the rounded
            // bottom lets it come nearer, up to 1.5.
            EXPECT_GT(x, 1.4f) << c.height;
        }
    }
    // The loop's engines are destroyed by now, so the fixture's own is made current again.
    engine.makeCurrent();
}

TEST_F(Controller, ClimbsGentleSlopesButNotSteepOnes) {
    // The limit is held between 40 and 50 degrees; the angles further out check that nothing odd
    // happens away from it.
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{20, true}, {40, true}, {50, false}, {60, false}, {75, false}};
    for (const Case& c : cases) {
        Engine e;
        e.makeCurrent();
        auto& g = e.createObject("ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>().size = {100, 1, 100};
        float a = c.degrees * kDeg2Rad;
        auto& r = e.createObject("ramp");
        // The top face starts at (2, 0). The box's centre lies 5 along the slope, half its length,
        // and 0.5 below the surface along the normal (-sin a, cos a), which gives the plus sign in
        // x and the minus sign in y.
        r.transform().setPosition(
            {2 + 5 * std::cos(a) + 0.5f * std::sin(a), 5 * std::sin(a) - 0.5f * std::cos(a), 0});
        r.transform().setEulerAngles({0, 0, c.degrees});
        r.AddComponent<BoxCollider>().size = {10, 1, 6};
        auto& go = e.createObject("player");
        go.transform().setPosition({0, 1.08f, 0});
        auto& cc = go.AddComponent<CharacterController>();
        walk(cc, {0.1f, 0, 0}, 60);
        float climbed = go.transform().position().y - 1.08f;
        if (c.climbs) {
            EXPECT_GT(climbed, 1.f) << c.degrees;
            // On the slope the capsule's lowest point rests a skin off the surface.
            float x = go.transform().position().x;
            // The bottom sphere's centre is radius plus skin, 0.58, from the slope, which is 0.58
            // / cos a measured straight up; on flat ground it was 0.58, so that is taken off. At
            // 20 degrees and x = 6 this gives 1.456 + 0.617 - 0.58, about 1.49.
            EXPECT_NEAR(climbed,
                        (x - 2) * std::tan(a) + 0.5f / std::cos(a) - 0.5f + 0.08f / std::cos(a) - 0.08f, 0.1f)
                << c.degrees;
        } else {
            EXPECT_LT(climbed, 0.1f) << c.degrees;
            EXPECT_LT(go.transform().position().x, 2.f) << c.degrees;
        }
    }
    engine.makeCurrent();
}

TEST_F(Controller, HeightAndCentreChangeAtRunTime) {
    ground();
    box("far", {0, 1.8f, 10});
    auto& cc = player();
    cc.Move({0, -0.1f, 0});
    // A fresh cast on each call, at a height the standing capsule covers (0.08 to 2.08) and the
    // crouching one does not.
    auto headHigh = [&] { return Physics::Raycast({-3, 1.8f, 0}, {1, 0, 0}); };
    ASSERT_TRUE(headHigh());
    EXPECT_EQ(headHigh()->gameObject->name, "player") << "casts hit the controller";

    // The rest height becomes 0.5 + 0.08 = 0.58, and the top is then at 1.08, under the ray at
    // 1.8.
    cc.height = 1;  // crouch: the capsule shrinks around its centre, then drops to the ground
    cc.Move({0, -1, 0});
    EXPECT_NEAR(y(cc), 0.58f, 1e-3f);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_FALSE(headHigh()) << "nothing at head height any more";

    // The capsule's centre still rests at 0.58, so the origin ends 0.5 lower, at 0.08.
    cc.center = {0, 0.5f, 0};  // the capsule sits above the object's origin
    cc.Move({0, -1, 0});
    EXPECT_NEAR(y(cc), 0.08f, 1e-3f);

    // With the origin at 0.08 the full capsule reaches from -0.92 to 1.08, nearly half of it in
    // the ground.
    cc.height = 2;
    cc.center = {};
    cc.Move({0, -0.01f, 0});  // starts inside the ground: pushed out first
    EXPECT_GT(y(cc), 1.f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(Controller, TriggersDoNotBlockButReport) {
    ground();
    auto& zone = trigger("park_collider", {2, 1, 0}, {1, 2, 4});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    auto& cc = player();
    auto& ccLog = cc.gameObject().AddComponent<ContactLog>();
    // Stepping after each move lets the overlap be seen while it lasts. By the end the player is
    // at x = 4 with its side at 3.5, past the zone's far face at 2.5, so the exit is due too.
    for (int i = 0; i < 40; ++i) {
        cc.Move({0.1f, -0.05f, 0});
        steps();
    }
    EXPECT_NEAR(x(cc), 4.f, 1e-3f) << "walked through";
    EXPECT_EQ(zoneLog.kinds(), (std::vector<std::string>{"enter:player", "exit:player"}));
    EXPECT_EQ(ccLog.kinds(), (std::vector<std::string>{"enter:park_collider", "exit:park_collider"}));
}

TEST_F(Controller, VelocityAndSimpleMove) {
    ground();
    auto& cc = player({0, 3, 0});
    // SimpleMove takes a speed, so a frame must have run first to give it a frame time.
    steps();  // frame time 0.02
    bool grounded = false;
    int frames = 0;
    // The cap of 100 frames, 2 seconds, ends the loop if the player never lands.
    while (!grounded && frames < 100) {
        grounded = cc.SimpleMove({5, 100, 0});  // the vertical part is ignored
        steps();
        ++frames;
    }
    EXPECT_TRUE(grounded);
    // Falling 1.92 under gravity takes about 0.63 s.
    EXPECT_NEAR(frames * 0.02f, 0.63f, 0.06f);
    EXPECT_NEAR(y(cc), 1.08f, 1e-3f);
    // At 5 units a second and 0.02 s the player moves 0.1, and 0.1 / 0.02 is the 5 expected back.
    cc.SimpleMove({5, 0, 0});
    EXPECT_NEAR(cc.velocity().x, 5.f, 1e-3f) << "displacement over the frame time";
    EXPECT_NEAR(cc.velocity().y, 0.f, 1e-3f);
}

TEST_F(Controller, BodiesLandOnItAndItIgnoresItsOwnChildren) {
    ground();
    auto& cc = player();
    auto& gun = engine.createObject("gun", &cc.transform());
    // The gun reaches from z = 0 to 1 beside the player's axis and so overlaps the capsule;
    // counted as an obstacle, it would hold the player in place.
    gun.transform().setLocalPosition({0.3f, 0.2f, 0.5f});
    gun.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 1};
    auto& crate = engine.createObject("crate");
    crate.transform().setPosition({0, 4, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    // Two seconds of simulation let the crate fall and settle. The capsule's top is at 1.08 + 1 =
    // 2.08, and half the crate comes on top of that.
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, 2.08f + 0.5f, 0.05f) << "resting on the capsule's top";
    cc.Move({0.5f, -0.1f, 0});
    EXPECT_NEAR(x(cc), 0.5f, 1e-4f) << "its own gun does not block it";
    EXPECT_NEAR(y(cc), 1.08f, 1e-3f);
    EXPECT_EQ(cc.collisionFlags(), CollisionFlags::Below);
    // After the move the gun's centre is at x = 0.8 and its face at 0.9. At z = 0.9 the ray passes
    // outside the capsule's radius of 0.5, so only the gun can be hit there.
    auto hit = Physics::Raycast({5, 1.28f, 0.9f}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &gun) << "the gun it carries is found where it went";
    EXPECT_NEAR(hit->point.x, 0.9f, 1e-3f);
}

TEST_F(Controller, ADisabledControllerDoesNotMove) {
    ground();
    auto& cc = player();
    cc.setEnabled(false);
    EXPECT_EQ(cc.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(x(cc), 0.f);
    EXPECT_FALSE(Physics::Raycast({-3, 1, 0}, {1, 0, 0})) << "nor is it in the world";
}

TEST_F(Controller, WalksOnTriangleMeshes) {
    // A floor from x = -5 to 5 and a 30 degree ramp rising from x = 5, as level meshes would be.
    float rise = std::tan(30 * kDeg2Rad) * 5;
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-5, 0, -3}, {5, 0, -3}, {5, 0, 3}, {-5, 0, 3}, {10, rise, -3}, {10, rise, 3}};
    // Two triangles for the floor and two for the ramp, sharing the edge at x = 5. In each the
    // corners are ordered so that the cross product of the first two edges points up; keep that
    // order when adding more.
    mesh->triangles = {0, 3, 2, 0, 2, 1, 1, 2, 5, 1, 5, 4};
    engine.createObject("level").AddComponent<MeshCollider>().sharedMesh = mesh;
    auto& cc = player({0, 2, 0});
    cc.Move({0, -2, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(y(cc), 1.08f, 1e-3f);
    walk(cc, {0.1f, 0, 0}, 80);  // up the ramp to x = 8
    EXPECT_NEAR(x(cc), 8.f, 0.05f);
    // The slope is 3 tan 30 = 1.732 high at x = 8, the bottom sphere's centre is 0.58 / cos 30 =
    // 0.670 above it, and the capsule's centre another 0.5: about 2.90.
    EXPECT_NEAR(
        y(cc),
        std::tan(30 * kDeg2Rad) * 3 + 0.5f / std::cos(30 * kDeg2Rad) + 0.08f / std::cos(30 * kDeg2Rad) + 0.5f,
        0.1f);
    EXPECT_TRUE(cc.isGrounded());
}

}  // namespace
}  // namespace physics_test
