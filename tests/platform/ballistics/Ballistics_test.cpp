// Bullet flight through the physics world and the hit path.
#include "BallisticsFixture.h"
#include "platform/ballistics/HitMarker.h"

namespace ballistics_test {
namespace {

using Flight = RangeTest;

TEST_F(Flight, BulletsDropAlongTheirPathAndStopAtAThinWall) {
    box("wall", {0, 0, 50}, {20, 40, 0.1f});  // thinner than one step of flight
    auto& w = BallisticsWorld::of(e);
    BulletSpec s;
    s.origin = {0, 10, 0};
    s.velocity = {0, 0, 100};  // 2 units per fixed step
    w.fire(s);
    seconds(1.f);
    ASSERT_TRUE(w.lastHit().valid);
    EXPECT_EQ(w.lastHit().hit.gameObject->name, "wall");
    // Half a second of fall: 0.5 × 9.81 × 0.5².
    EXPECT_NEAR(w.lastHit().hit.point.y, 10.f - 0.5f * 9.81f * 0.25f, 0.02f);
    // Measured from where the shot began: counted from the start of the last step it could not be
    // more than about 2.
    EXPECT_NEAR(w.lastHit().hit.distance, 50.f, 0.05f);
    EXPECT_TRUE(w.bullets().empty());

    // The shot has already landed, so the prediction starts again from the same spec and has to
    // find the same point by itself.
    auto predicted = w.predict(s);
    ASSERT_TRUE(predicted);
    EXPECT_NEAR(predicted->hit.point.y, w.lastHit().hit.point.y, 1e-3f) << "prediction flies the same path";
}

TEST_F(Flight, ABulletThatHitsNothingExpires) {
    auto& w = BallisticsWorld::of(e);
    BulletSpec s;
    s.velocity = {0, 0, 300};
    s.maxLifetime = 0.5f;
    w.fire(s);
    // At 0.4 s the bullet is still within its lifetime of 0.5 s; the further 0.2 s take it to 0.6
    // s, past the limit.
    seconds(0.4f);
    EXPECT_EQ(w.bullets().size(), 1u);
    seconds(0.2f);
    EXPECT_TRUE(w.bullets().empty());
    EXPECT_FALSE(w.lastHit().valid);
}

TEST_F(Flight, WindDriftsTheBullet) {
    box("wall", {0, 0, 100}, {60, 60, 1});
    auto& w = BallisticsWorld::of(e);
    // With gravity off and no sideways speed in the shot, wind is what can move the bullet along
    // x. The wall reaches 30 units to each side, so a drifting bullet still meets it.
    w.gravity = {};
    w.wind = {5, 0, 0};
    w.windFactor = 1;
    BulletSpec s;
    s.velocity = {0, 0, 200};
    w.fire(s);
    seconds(1.f);
    ASSERT_TRUE(w.lastHit().valid);
    EXPECT_GT(w.lastHit().hit.point.x, 0.5f);
}

TEST_F(Flight, TheShootersOwnRigIsFlownThrough) {
    auto& rig = box("rig", {0, 0, 1}, {2, 2, 2});
    box("wall", {0, 0, 20}, {10, 10, 1});
    auto& w = BallisticsWorld::of(e);
    BulletSpec s;
    // The rig fills z from 0 to 2, so the bullet starts outside it and has to cross the whole box
    // on its way to the wall.
    s.origin = {0, 0, -2};
    s.velocity = {0, 0, 200};
    s.ignoreRoot = &rig;
    w.fire(s);
    seconds(0.3f);
    ASSERT_TRUE(w.lastHit().valid);
    EXPECT_EQ(w.lastHit().hit.gameObject->name, "wall");
}

TEST_F(Flight, APredictionLooksPastTheObjectItPassesThroughAndSaysWhereItLands) {
    man("enemy", {0, 0, 30});
    box("wall", {0, 0, 60}, {10, 10, 1});
    auto& w = BallisticsWorld::of(e);
    // Without gravity the path stays at 1.55, the middle of the head box, which makes the landing
    // points below exact.
    w.gravity = {};
    BulletSpec s;
    s.origin = {0, 1.55f, 0};
    s.velocity = {0, 0, 300};
    std::optional<BulletHit> landing;
    w.trajectory(s, 512, &landing);
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->hit.gameObject->name, "head");
    EXPECT_EQ(landing->part, BodyPart::Head);

    // Takes the root of the man, though the colliders sit on its children: the whole hierarchy is
    // passed through.
    s.passThrough = e.find("enemy");
    const auto path = w.trajectory(s, 512, &landing);
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->hit.gameObject->name, "wall");
    // The wall is 1 thick and centred at 60, so its near face is at 59.5.
    EXPECT_NEAR(landing->hit.distance, 59.5f, 0.05f);
    EXPECT_NEAR(path.back().z, 59.5f, 0.05f) << "the path ends where it lands";

    box("far", {0, 0, 200}, {10, 10, 1});
    // Starts behind the first wall, which ends at 60.5, with about 138 units to go to the far one.
    s.origin = {0, 1.55f, 61};
    // At 300 units a second a fixed step covers 6 units, so a limit of 3 ends the path long before
    // the wall. The variable still holds the previous landing, so the call must also empty it.
    w.trajectory(s, 3, &landing);
    EXPECT_FALSE(landing) << "a path cut short lands nowhere";
}

TEST_F(Flight, HitsReachTheRecordTheListenersAndThenTheReceiver) {
    std::vector<std::string> log;
    Dummy& d = man("enemy", {0, 0, 30});
    d.log = &log;
    auto& w = BallisticsWorld::of(e);
    w.gravity = {};
    w.addHitListener([&](const BulletHit& h) {
        log.push_back("listener");
        EXPECT_TRUE(w.lastHit().valid) << "the record is filled before the listeners run";
        EXPECT_EQ(h.part, BodyPart::Head);
    });
    BulletSpec s;
    s.origin = {0, 1.55f, 0};
    s.velocity = {0, 0, 300};
    // Times the head box's multiplier of 4 this makes the 120 expected below.
    s.damage = 30;
    w.fire(s);
    seconds(0.3f);
    // The order matters as well as the contents: listeners hear of a hit before the receiver
    // changes its health.
    EXPECT_EQ(log, (std::vector<std::string>{"listener", "receiver"}));
    ASSERT_EQ(d.hits.size(), 1u);
    EXPECT_EQ(d.hits[0].part, BodyPart::Head);
    EXPECT_FLOAT_EQ(d.hits[0].damage, 120.f) << "the head box multiplies the damage";
    EXPECT_NEAR(d.hits[0].direction.z, 1.f, 1e-4f);
    EXPECT_EQ(w.lastHit().part, BodyPart::Head);
}

TEST_F(Flight, ADirectHitTakesTheAskedPartAndTheSamePath) {
    Dummy& d = man("enemy", {3, 0, 30});
    auto& w = BallisticsWorld::of(e);
    int heard = 0;
    w.addHitListener([&](const BulletHit&) { ++heard; });
    struct Case {
        BodyPart want;
        float damage;
    } cases[] = {{BodyPart::Body, 100}, {BodyPart::Head, 400}};
    for (const auto& c : cases) {
        // Builds the hit without flying a bullet and leaves the target untouched until it is
        // delivered. The multiplier is already applied: 100 becomes 400 on the head.
        BulletHit h = w.directHit(d.gameObject(), c.want, {0, 1.6f, 0}, 100);
        EXPECT_EQ(h.part, c.want);
        EXPECT_FLOAT_EQ(h.damage, c.damage);
        EXPECT_TRUE(h.direct);
        // The body hit kills because 100 is equal to the dummy's full health; a head hit kills
        // whatever the health, which the first delivery has already brought to 0.
        EXPECT_TRUE(BallisticsWorld::wouldKill(h));
        w.deliver(h);
    }
    EXPECT_EQ(heard, 2);
    ASSERT_EQ(d.hits.size(), 2u);
    EXPECT_EQ(w.lastHit().hit.gameObject->name, "head");
}

TEST_F(Flight, ASceneLoadDropsTheBulletsInFlight) {
    e.sceneList().define("empty", 0, [](Engine& en) { en.createObject("root"); });
    auto& w = BallisticsWorld::of(e);
    BulletSpec s;
    s.velocity = {0, 0, 10};
    w.fire(s);
    // No frame runs between the shot and the load, so the bullet cannot have gone by landing or by
    // running out of lifetime.
    e.loadSceneNow("empty");
    EXPECT_TRUE(w.bullets().empty());
}

TEST_F(Flight, TheHitMarkerTellsHitsFromKillsOfThePlayersBulletsOnly) {
    Dummy& d = man("enemy", {0, 0, 30});
    box("wall", {5, 0, 30}, {1, 4, 1});
    auto& player = e.createObject("player");
    // A child of the player: the marker is given the player as its root and must recognise shots
    // that name the rifle.
    auto& rifle = e.createObject("rifle", &player.transform());
    auto& other = e.createObject("other gun");
    auto& hit = e.createObject("hit");
    auto& kill = e.createObject("kill");
    auto& marker = e.createObject("hud").AddComponent<HitMarker>([&](HitMarker& m) {
        m.hitMark = &hit;
        m.killMark = &kill;
        m.shooterRoot = &player;
    });
    auto& w = BallisticsWorld::of(e);
    // The rows share one dummy and run in order. The other gun's head hit already takes 120 from
    // the remaining 70, yet the last row still counts as a kill, since for the dummy a head hit
    // always is one.
    struct Case {
        const char* what;
        GameObject* shooter;
        GameObject* target;
        BodyPart part;
        float damage;
        bool hitShown, killShown;
    } cases[] = {
        {"a wounding hit", &rifle, &d.gameObject(), BodyPart::Body, 30, true, false},
        {"someone else's bullet", &other, &d.gameObject(), BodyPart::Head, 30, false, false},
        {"a wall", &rifle, e.find("wall"), BodyPart::Body, 30, false, false},
        {"a kill", &rifle, &d.gameObject(), BodyPart::Head, 30, false, true},
    };
    for (const auto& c : cases) {
        w.deliver(w.directHit(*c.target, c.part, {0, 1.6f, 0}, c.damage, c.shooter));
        EXPECT_EQ(hit.activeSelf(), c.hitShown) << c.what;
        EXPECT_EQ(kill.activeSelf(), c.killShown) << c.what;
        // Lets the mark time out, so the next row starts with both hidden.
        seconds(0.3f);
        EXPECT_FALSE(hit.activeSelf() || kill.activeSelf()) << c.what << ": gone after a moment";
    }
    // The kill counts as a hit too, although only the kill mark is shown for it; the other gun and
    // the wall add nothing.
    EXPECT_EQ(marker.hits(), 2);
    EXPECT_EQ(marker.kills(), 1);
}

}  // namespace
}  // namespace ballistics_test
