// Whether the rifle's next shot reaches a target: what stands in its way, what a miss could hit,
// and the turn that brings the bullet through the hit box, with the lead a walking target needs.
#include "autoplay/Shot.h"

#include "RangeFixture.h"
#include "autoplay/Aim.h"
#include "platform/ballistics/Ballistics.h"

namespace autoplaytest {
namespace {

using eng::ballistics::BodyPart;
using game::autoplay::AimControl;
using game::autoplay::checkShot;
using game::autoplay::MotionTracker;
using game::autoplay::ShotCheck;

class ShotTest : public Range {
  protected:
    void SetUp() override {
        Range::SetUp();
        game::player::setTouchSensitivityValue(0.057f);
        frame();
    }
    // Aims by the checks' corrections, as the bot does, for up to `frames` frames; the last check.
    ShotCheck aimAt(game::EnemyHealth& target, BodyPart part, int frames = 120) {
        AimControl aim(e);
        auto centre = game::autoplay::partCentre(target.gameObject(), part);
        EXPECT_TRUE(centre);
        if (auto want = aim.anglesTo(*centre))
            for (int i = 0; i < 600 && aim.turnToward(*want) > 0.01f; ++i) step();
        ShotCheck c;
        for (int i = 0; i < frames; ++i) {
            c = checkShot(e, *rifle, aim, target, part, motion, people());
            if (c.miss < game::autoplay::hitTolerance(part) * 0.3f) break;
            const auto v = aim.view();
            aim.turnToward({v.yaw + c.correction.yaw, v.pitch + c.correction.pitch});
            step();
        }
        aim.hold();
        return c;
    }
    void step() {
        frame();
        motion.observe(e, people());
    }
    std::vector<game::EnemyHealth*> people() { return e.findObjectsOfType<game::EnemyHealth>(); }
    MotionTracker motion;
};

TEST_F(ShotTest, AStillTargetInTheOpenIsReachedAtTheHead) {
    auto& target = person("Enemy1", {2, 0, 70});
    const ShotCheck c = aimAt(target, BodyPart::Head);
    EXPECT_LT(c.miss, game::autoplay::hitTolerance(BodyPart::Head));
    EXPECT_FALSE(c.blocked);
    EXPECT_TRUE(c.safe);
    EXPECT_GT(c.flightTime, 0.1f);
}

struct Hazard {
    const char* name;
    bool wallInFront;
    Vec3 civilian;  // feet; none when y < 0
    bool blocked, safe;
};

class HazardTest : public ShotTest, public ::testing::WithParamInterface<Hazard> {};

TEST_P(HazardTest, TheCheckSaysWhatTheShotWouldMeet) {
    const Hazard h = GetParam();
    auto& target = person("Enemy1", {0, 0, 60});
    if (h.wallInFront) wall({0, 1, 30}, {4, 2, 0.5f});
    if (h.civilian.y >= 0) person("public", h.civilian);
    const ShotCheck c = aimAt(target, BodyPart::Body, 20);
    EXPECT_EQ(c.blocked, h.blocked) << c.blockedBy;
    if (h.blocked) {
        EXPECT_EQ(c.blockedBy, "Wall");
    }
    EXPECT_EQ(c.safe, h.safe) << c.danger;
}

INSTANTIATE_TEST_SUITE_P(
    Shot, HazardTest,
    ::testing::Values(Hazard{"NothingInTheWay", false, {0, -1, 0}, false, true},
                      Hazard{"AWallBeforeTheTarget", true, {0, -1, 0}, true, true},
                      // Halfway there, its chest a hand's breadth from the line.
                      Hazard{"ACivilianBesideTheLine", false, {0.35f, 0, 30}, false, false},
                      // A bodyguard at the target's shoulder: a sure shot passes him.
                      Hazard{"ACivilianCloseButClear", false, {0.9f, 0, 58.8f}, false, true},
                      // Where a miss would land.
                      Hazard{"ACivilianBehindTheTarget", false, {0, 0, 68}, false, false},
                      Hazard{"ACivilianWellAside", false, {6, 0, 40}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A walker crossing the line at 2 units a second, 60 away: the bullet flies 0.14 s, in which the
// head moves 0.28, twice its radius.
class Walker : public ShotTest {
  protected:
    game::EnemyHealth& walker() {
        auto& t = person("Enemy1", {-3, 0, 60});
        t.gameObject().AddComponent<Walk>([](Walk& w) { w.velocity = {2, 0, 0}; });
        // The tracker sees it move.
        step();
        step();
        return t;
    }
    // Fires and waits for the bullet: the part it hit on the target, if any.
    BodyPart fire(game::EnemyHealth& t) {
        BodyPart hit = BodyPart::None;
        auto& w = eng::ballistics::BallisticsWorld::of(e);
        const int id = w.addHitListener([&](const eng::ballistics::BulletHit& h) {
            if (game::autoplay::targetOf(h.hit.gameObject.get()) == &t) hit = h.part;
        });
        EXPECT_TRUE(rifle->Fire());
        frame(30);
        w.removeHitListener(id);
        return hit;
    }
};

TEST_F(Walker, TheCheckLeadsAWalkerAndTheShotTakesItsHead) {
    auto& t = walker();
    const ShotCheck c = aimAt(t, BodyPart::Head);
    ASSERT_LT(c.miss, game::autoplay::hitTolerance(BodyPart::Head));
    EXPECT_EQ(fire(t), BodyPart::Head);
}

TEST_F(Walker, AimingStraightAtAWalkersHeadMissesIt) {
    auto& t = walker();
    AimControl aim(e);
    for (int i = 0; i < 600; ++i) {
        auto want = aim.anglesTo(*game::autoplay::partCentre(t.gameObject(), BodyPart::Head));
        ASSERT_TRUE(want);
        if (aim.turnToward(*want) < 0.005f) break;
        step();
    }
    EXPECT_GT(checkShot(e, *rifle, aim, t, BodyPart::Head, motion, people()).miss,
              game::autoplay::hitTolerance(BodyPart::Head));
    EXPECT_NE(fire(t), BodyPart::Head);
}

}  // namespace
}  // namespace autoplaytest
