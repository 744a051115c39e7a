// Paths and the reactions to a kill: the alert and the run.
#include "EnemiesFixture.h"
#include "enemies/EnemyReactions.h"
#include "enemies/pathobject.h"
#include "platform/anim/Animator.h"

namespace enemies_test {
namespace {

class Reactions : public MissionWorld {
  protected:
    // An enemy with the child layout of the scenes: 0 hit boxes, 1 body (animator of the kind, with
    // a fourth child), 2 legs (animator).
    GameObject& enemy(const std::string& name, const std::string& kind, bool withPath = true,
                      bool withGun = true) {
        auto& root = e.createObject(name);
        root.tag = "Enemy";
        // Creation order fixes the child indexes. Hitboxes must come first, or bodyAnim and
        // legsAnim would read the wrong children.
        e.createObject("Hitboxes", &root.transform());
        auto& body = e.createObject("Body", &root.transform());
        body.AddComponent<anim::Animator>().controllerName = kind;
        // The fourth part, index 3, starts inactive so that a test can see whether the alert
        // brings it out.
        for (int i = 0; i < 4; ++i)
            e.createObject("Part" + std::to_string(i), &body.transform()).SetActive(i != 3);
        e.createObject("Legs", &root.transform()).AddComponent<anim::Animator>();
        if (withPath) {
            // One point, ten units along x, is the whole path. At speed 20 it is reached in half a
            // second.
            auto& p = e.createObject(name + "Point");
            p.transform().setPosition({10, 0, 0});
            root.AddComponent<game::pathobject>([&](game::pathobject& path) { path.Movepoints = {&p}; });
        }
        if (withGun) root.AddComponent<game::AIShoot>();
        return root;
    }
    // Both helpers dereference without a check, so they fit only objects built by enemy(), which
    // puts an Animator on children 1 and 2.
    static anim::Animator& bodyAnim(GameObject& g) {
        return *g.transform().child(1)->gameObject().GetComponent<anim::Animator>();
    }
    static anim::Animator& legsAnim(GameObject& g) {
        return *g.transform().child(2)->gameObject().GetComponent<anim::Animator>();
    }
};

TEST_F(Reactions, APathIsWalkedAtItsSpeedAndLoops) {
    mission(1, 0);
    auto& walker = e.createObject("Walker");
    std::vector<ObjRef> pts;
    for (Vec3 p : {Vec3{2, 0, 0}, Vec3{2, 0, 2}}) {
        auto& o = e.createObject("P");
        o.transform().setPosition(p);
        pts.push_back(&o);
    }
    // At speed 2 the first leg of 2 units ends after 1 s and the second after 2 s. The checks at
    // about 0.5, 1.5 and 2.6 s therefore fall halfway along the first leg, on the second, and
    // after the return to point 0.
    auto& path = walker.AddComponent<game::pathobject>([&](game::pathobject& p) {
        p.Movepoints = pts;
        p.speed = 2;
    });
    frames(1);
    seconds(0.5f);
    EXPECT_NEAR(walker.transform().position().x, 1.f, 0.05f);
    EXPECT_GT(walker.transform().forward().x, 0.99f) << "it faces the point it walks to";
    seconds(1.f);
    EXPECT_EQ(path.currentPoint(), 1);
    seconds(1.1f);
    EXPECT_EQ(path.currentPoint(), 0) << "a path without a runner loops";
    EXPECT_TRUE(path.enabled());
}

TEST_F(Reactions, ARunnerStopsAtTheEndAndWalksOn) {
    struct Case {
        int mode, level;
        const char* state;
    } cases[] = {{2, 13, "walk"}, {2, 17, "idle"}};
    for (const auto& c : cases) {
        mission(c.mode, c.level);
        auto& g = enemy("Runner", "enemyIdleFiring");
        auto* path = g.GetComponent<game::pathobject>();
        path->isRunningEnemy = true;
        path->speed = 20;
        frames(1);
        // Starting from the running state shows that the walk or idle found later was set by the
        // end of the path.
        legsAnim(g).Play("Running");
        // Twice the time the 10 units need at speed 20, so the runner has arrived and its path
        // component has switched itself off.
        seconds(1.f);
        EXPECT_FALSE(path->enabled()) << c.level;
        EXPECT_EQ(legsAnim(g).currentState(), c.state) << c.level;
        e.destroy(g);
        frames(1);
    }
}

// The outcome depends on kind and mode together: enemyIdleFiring3 stays passive in mode 1 but
// fires in mode 2.
TEST_F(Reactions, TheAlertSwitchesOnTheGunsOfFiringKindsOnly) {
    struct Case {
        const char* kind;
        int mode;
        bool fires;
    } cases[] = {
        {"enemyIdleFiring", 1, true},  {"enemyIdleSitFiring", 1, true}, {"enemyIdleFiring3", 1, false},
        {"enemyIdleFiring3", 2, true}, {"civilianWalk", 2, false},      {"enemyWalkFiring", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        mission(c.mode, 0);
        auto& g = enemy("Soldier", c.kind);
        frames(1);
        // The effects are checked straight after the call with no frame between, so the alert has
        // to apply them at once.
        game::alertEnemies(e, c.mode);
        EXPECT_EQ(g.GetComponent<game::AIShoot>()->isFireStart, c.fires);
        EXPECT_EQ(bodyAnim(g).GetBool("isfiring"), c.fires);
        Transform& body = *g.transform().child(1);
        // The alert turns the body to 45 degrees about y. Comparing the test's result with the
        // flag also demands that a passive kind is not left at that angle.
        EXPECT_EQ(std::fabs(body.localEulerAngles().y - 45.f) < 0.01f, c.fires);
        EXPECT_EQ(body.child(3)->gameObject().activeSelf(), c.fires && c.mode != 1)
            << "the rifle comes out in the city";
        // Only the walking kind that fires loses its path. Standing kinds that fire keep theirs
        // enabled, and so do passive ones.
        EXPECT_EQ(g.GetComponent<game::pathobject>()->enabled(),
                  !(c.fires && std::string(c.kind) == "enemyWalkFiring"));
        e.destroy(g);
        frames(1);
    }
}

TEST_F(Reactions, TheRunSetsEveryoneButCiviliansOnTheirPaths) {
    mission(2, 30);
    auto& soldier = enemy("Soldier", "enemyIdleFiring");
    auto& civilian = enemy("public", "civilianWalk", true, false);
    // This one has no path component, so the run must cope with an enemy it can only animate.
    auto& still = enemy("Guard", "enemyIdleFiring", false);
    // The paths start switched off, so an enabled one afterwards is the work of the run.
    for (auto* g : {&soldier, &civilian}) g->GetComponent<game::pathobject>()->setEnabled(false);
    frames(1);
    game::runEnemies(e, 30);
    EXPECT_TRUE(soldier.GetComponent<game::pathobject>()->enabled());
    // The run also sets the speed, since nothing in this test assigns 0.7.
    EXPECT_FLOAT_EQ(soldier.GetComponent<game::pathobject>()->speed, 0.7f);
    EXPECT_FALSE(civilian.GetComponent<game::pathobject>()->enabled());
    // The legs run for the civilian too, although its path stays off, and for the guard that has
    // none.
    for (auto* g : {&soldier, &civilian, &still}) EXPECT_EQ(legsAnim(*g).currentState(), "Running");
}

}  // namespace
}  // namespace enemies_test
