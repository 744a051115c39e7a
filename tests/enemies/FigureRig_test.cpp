// A character's figure as the mission builds it: posed by what the character does, and hit where it
// is drawn. The hit boxes ride on the joints, so a bullet at the drawn head is a head hit in every
// stance (standing, aiming, kneeling, walking), a bullet at the chest a body hit, and one just over
// the head a miss; a death topples the figure away from the shot.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/ShotEffects.h"
#include "enemies/EnemyRigs.h"
#include "platform/anim/Animator.h"
#include "platform/anim/FigureAnimator.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/core/Drawing.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Meshes.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
using anim::Motion;

class FigureRig : public testsupport::EngineFixture {
  protected:
    // Plain pointers to objects the engine owns; they are of no use once root has been destroyed.
    struct Rig {
        GameObject* root;
        anim::Animator* body;
        anim::Animator* legs;
        anim::FigureAnimator* fig;
    };
    Rig build(const std::string& controller) { return build(e, controller); }
    Rig build(Engine& e, const std::string& controller) {
        auto batch = e.batch();
        auto& root = e.createObject("Enemy");
        // Kinematic and without gravity, so the root goes only where a test puts it and does not
        // drop, as there is no floor here.
        root.AddComponent<physics::Rigidbody>([](physics::Rigidbody& rb) {
            rb.isKinematic = true;
            rb.useGravity = false;
        });
        auto& boxes = e.createObject("Hitboxes", &root.transform());
        auto& bodyObj = e.createObject("Body", &root.transform());
        auto& body = bodyObj.AddComponent<anim::Animator>([&](anim::Animator& a) {
            a.controllerName = controller;
            // The hit state names idle as its successor, so a wounded figure comes back to its
            // stance; death names none and stays.
            a.states = {{"idle", 1, true, ""}, {"hit", 0.35f, false, "idle"}, {"death", 0.8f, false, ""}};
        });
        render::PersonLook look;
        look.armed = true;
        GameObject& figure = render::buildPerson(e, look, &bodyObj.transform());
        auto& legs = e.createObject("Legs", &root.transform()).AddComponent<anim::Animator>();
        // The figure animator has to exist before the hit boxes, which are attached to its joints
        // on the next line.
        auto& fig = game::enemies::animateFigure(root, figure, {.body = &body, .legs = &legs});
        game::enemies::addFigureHitboxes(boxes, fig);
        return {&root, &body, &legs, &fig};
    }
    // Finds a drawn part by its path below Person and returns the middle of its mesh in the world.
    // A wrong path fails the test and gives the origin, so the test can go on and report the rest.
    Vec3 drawnCentre(GameObject& root, const char* path) {
        Transform* t = root.transform().find(std::string("Body/Person/") + path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject().GetComponent<render::MeshRenderer>()->bounds().center() : Vec3{};
    }
    // What a shot from 30 m in front of `at` strikes there.
    ballistics::BodyPart shotAt(Vec3 at) {
        // The ray runs toward -z and is 40 long, so it goes on 10 past the point. A ray that meets
        // nothing and one that meets something other than a hit box both count as None.
        const Vec3 from = at + Vec3{0, 0, 30};
        auto h = physics::Physics::Raycast(from, (at - from).normalized(), 40.f);
        if (!h) return ballistics::BodyPart::None;
        auto* box = ballistics::findHitbox(h->gameObject.get());
        return box ? box->part : ballistics::BodyPart::None;
    }
    // Where each attachment of a figure is, frame by frame, as it stands, aims, walks, is hit and dies,
    // in an engine of its own; with `carried`, a case hangs from its right hand.
    std::vector<std::array<float, 7>> attachmentsThroughALife(bool nothingDrawn, bool carried) {
        std::vector<std::array<float, 7>> seen;
        {
            // The inner scope ends this engine before the fixture's own is made current again, so
            // later code in the test does not work on an engine that is gone.
            Engine en;
            en.makeCurrent();
            live(en, nothingDrawn, carried, seen);
        }
        e.makeCurrent();
        return seen;
    }
    // Runs one fixed script of 270 frames and adds a sample for each attachment after each frame:
    // three numbers for position and four for rotation. Two runs can be compared entry by entry
    // only because script and attachment order are the same in both.
    void live(Engine& en, bool nothingDrawn, bool carried, std::vector<std::array<float, 7>>& seen) {
        // Set before the figure is built, so no frame of the run is stepped in the other mode.
        setNothingDraws(en, nothingDrawn);
        auto r = build(en, "enemyIdleFiring");
        if (carried)
            r.fig->attachments.push_back(
                {&en.createObject("Case", &r.root->transform()), anim::Joint::RightForearm, {0, -0.38f, 0}});
        auto frames = [&](int n, Vec3 walk = {}) {
            for (int i = 0; i < n; ++i) {
                // The root moves before the step, so the pose and the samples of a frame belong to
                // the new position.
                r.root->transform().setPosition(r.root->transform().position() + walk * testsupport::kFrame);
                en.step(testsupport::kFrame);
                for (const auto& a : r.fig->attachments) {
                    const Transform& t = a.object.get()->transform();
                    const Vec3 p = t.position();
                    const Quat q = t.rotation();
                    seen.push_back({p.x, p.y, p.z, q.x, q.y, q.z, q.w});
                }
            }
        };
        frames(20);
        r.body->SetBool("isfiring", true);
        frames(30);
        r.body->SetBool("isfiring", false);
        r.legs->Play("walk");
        frames(40, {1.2f, 0, 0});
        r.legs->Play("idle");
        r.body->Play("hit");
        frames(30);
        r.body->Play("death");
        r.fig->fall({0, 0, -1}, 1.f);
        frames(150);
    }
};

// Aims at the drawn parts rather than at fixed heights, so a hit box that does not follow its
// joint in some stance is missed by the shot and fails the test.
TEST_F(FigureRig, EachStanceIsHitWhereItIsDrawn) {
    struct Case {
        const char* controller;
        bool firing;
        float walk;  // metres per second
        Motion motion;
    } cases[] = {
        {"enemyIdleFiring", false, 0, Motion::Idle},    {"enemyIdleFiring", true, 0, Motion::IdleFiring},
        {"enemyIdleSitFiring", false, 0, Motion::Sit},  {"enemyIdleSitFiring", true, 0, Motion::SitFiring},
        {"enemyWalkFiring", false, 1.2f, Motion::Walk},
    };
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(anim::motionName(c.motion));
        Rig r = build(c.controller);
        r.root->transform().setPosition({x, 0, 0});
        r.root->transform().setEulerAngles({0, 180, 0});  // facing the shooter at +z
        x += 6;
        frame();
        r.body->SetBool("isfiring", c.firing);
        if (c.walk > 0) r.legs->Play("walk");
        // Forty frames, two thirds of a second, let the figure settle into its stance; the walker
        // covers 0.8 m meanwhile. The drawn centres are read after the last frame, so the shots
        // meet the same pose.
        for (int i = 0; i < 40; ++i) {
            r.root->transform().setPosition(r.root->transform().position() +
                                            Vec3{c.walk * testsupport::kFrame, 0, 0});
            frame();
        }
        EXPECT_EQ(r.fig->motion(), c.motion);
        const Vec3 head = drawnCentre(*r.root, "Pelvis/Spine/Neck/Head");
        const Vec3 chest = drawnCentre(*r.root, "Pelvis/Spine/Torso");
        EXPECT_EQ(shotAt(head), ballistics::BodyPart::Head) << "head drawn at y " << head.y;
        EXPECT_EQ(shotAt(chest), ballistics::BodyPart::Body);
        // This shot would strike a head box that is much too tall, which the shot at the middle of
        // the head cannot show.
        EXPECT_EQ(shotAt(head + Vec3{0, 0.3f, 0}), ballistics::BodyPart::None) << "over the head";
        if (c.motion == Motion::Sit || c.motion == Motion::SitFiring) {
            EXPECT_LT(head.y, 1.45f) << "a kneeling figure's head is lower";
        }
        e.destroy(*r.root);
    }
}

// Compares the drawn hands with the grip points in every stance, then checks that the grip is
// given up in death.
TEST_F(FigureRig, AnArmedFigureHoldsItsRifleInBothHandsInEveryStanceAndLetsGoAsItDies) {
    struct Case {
        const char* controller;
        bool firing;
        const char* legs;
        float speed;  // metres per second
        Motion motion;
    } cases[] = {
        {"enemyIdleFiring", false, "idle", 0, Motion::Idle},
        {"enemyIdleFiring", true, "idle", 0, Motion::IdleFiring},
        {"enemyIdleSitFiring", false, "idle", 0, Motion::Sit},
        {"enemyIdleSitFiring", true, "idle", 0, Motion::SitFiring},
        {"enemyWalkFiring", false, "walk", 1.2f, Motion::Walk},
        {"enemyWalkFiring", false, "Running", 4.f, Motion::Run},
    };
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(anim::motionName(c.motion));
        Rig r = build(c.controller);
        r.root->transform().setPosition({x, 0, 0});
        x += 6;
        frame();
        r.body->SetBool("isfiring", c.firing);
        r.legs->Play(c.legs);
        for (int i = 0; i < 40; ++i) {
            r.root->transform().setPosition(r.root->transform().position() +
                                            Vec3{0, 0, c.speed * testsupport::kFrame});
            frame();
        }
        ASSERT_EQ(r.fig->motion(), c.motion);
        const Transform* weapon = r.fig->joint(anim::Joint::Weapon);
        // The grips are stored relative to the weapon joint, so they are turned into world points
        // before being compared with the hands.
        const Vec3 rightGrip = weapon->transformPoint(r.fig->rightGrip);
        const Vec3 leftGrip = weapon->transformPoint(r.fig->leftGrip);
        const Vec3 rightHand = drawnCentre(*r.root, "Pelvis/Spine/RightArm/RightForearm/RightHand");
        const Vec3 leftHand = drawnCentre(*r.root, "Pelvis/Spine/LeftArm/LeftForearm/LeftHand");
        EXPECT_LT(distance(rightHand, rightGrip), 0.03f) << "the right hand on the grip";
        // The left hand is allowed twice the error of the right, because the arm may be too short
        // to reach the fore-end fully.
        EXPECT_LT(distance(leftHand, leftGrip), 0.06f) << "the left under the fore-end, as far as it reaches";

        r.body->Play("death");
        r.fig->fall({0, 0, -1}, 1.f);
        // Half a second into the fall the hold must be exactly zero, not merely small.
        frame(30);
        EXPECT_EQ(r.fig->hold(), 0.f) << "a falling figure lets its rifle go";
        e.destroy(*r.root);
        frame();
    }
}

TEST_F(FigureRig, ADeathTopplesTheFigureAwayFromTheShot) {
    struct Case {
        // The direction the body should fall, which is the way the shot travels. The third is not
        // quite of unit length, so it is normalised before the head's travel is measured along it.
        Vec3 away;
    } cases[] = {{{0, 0, -1}}, {{1, 0, 0}}, {{-0.7f, 0, 0.7f}}};
    for (const auto& c : cases) {
        Rig r = build("enemyIdleFiring");
        frame();
        const Vec3 headBefore = drawnCentre(*r.root, "Pelvis/Spine/Neck/Head");
        r.body->Play("death");
        r.fig->fall(c.away, 1.f);
        frame(12);  // 0.2 s
        // The angle after the first 0.2 s. At a steady speed the next 0.2 s would add the same
        // again, so a larger gain shows that the fall speeds up.
        const float early = r.fig->fallAngle();
        frame(12);
        const float later = r.fig->fallAngle();
        EXPECT_GT(later - early, early) << "it tips slowly, then faster";
        // Makes 114 frames since the shot, or 1.9 s, by when the figure must lie at a quarter
        // turn, in radians.
        frame(90);
        EXPECT_NEAR(r.fig->fallAngle(), kPi / 2, 1e-3f) << "it ends lying down";
        EXPECT_EQ(r.fig->motion(), Motion::Death);
        const Vec3 head = drawnCentre(*r.root, "Pelvis/Spine/Neck/Head");
        EXPECT_LT(head.y, 0.6f);
        // Only movement along the shot's direction counts, so a head that drops straight down or
        // lands sideways does not pass.
        EXPECT_GT(dot(head - headBefore, c.away.normalized()), 1.f) << "the head lands away from the shot";
        e.destroy(*r.root);
        frame();
    }
}

TEST_F(FigureRig, AHitThatDoesNotKillFlinchesAndReturnsToTheStance) {
    Rig r = build("enemyIdleFiring");
    // Stays set through the hit, which is why the figure must come back to IdleFiring and not to
    // Idle.
    r.body->SetBool("isfiring", true);
    frame(30);
    const float spine = r.fig->pose()[anim::Joint::Spine].x;
    r.body->Play("hit");
    // Ten frames are about 0.17 s, still inside the 0.35 s hit. The 40 that follow bring it to
    // 0.83 s, leaving nearly half a second after the hit for the spine to return.
    frame(10);
    EXPECT_LT(r.fig->pose()[anim::Joint::Spine].x, spine - 8) << "the chest is knocked back";
    frame(40);
    EXPECT_EQ(r.fig->motion(), Motion::IdleFiring);
    EXPECT_NEAR(r.fig->pose()[anim::Joint::Spine].x, spine, 2.f);
}

// Plays the same life twice, each time in a new engine, once with drawing and once without, and
// compares the samples exactly. Work skipped when nothing draws must therefore not change where a
// bullet would strike.
TEST_F(FigureRig, HitBoxesAreWhereTheyWouldBeWhetherOrNotAnythingDraws) {
    for (bool carried : {false, true}) {
        SCOPED_TRACE(carried ? "with a case in the hand" : "hit boxes only");
        const auto drawn = attachmentsThroughALife(false, carried);
        const auto undrawn = attachmentsThroughALife(true, carried);
        // Checked apart from the contents, so that a run with a different number of samples is
        // reported as such.
        ASSERT_EQ(drawn.size(), undrawn.size());
        EXPECT_TRUE(drawn == undrawn) << "to the last bit, in every frame";
    }
}

// Disturbs a figure that has come to rest, where a pose might no longer be worked out each frame,
// and checks that one frame is enough for its hit boxes to be right again. Moving the root must
// carry the boxes along, while a turned leg or a shifted box must be put back.
TEST_F(FigureRig, AStillFigureFollowsWhatMovesItFromOutside) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> disturb;
        Vec3 shift;  // how far the hit boxes should have gone
    } cases[] = {
        {"carried off by what it lies on",
         [](Rig& r) {
             r.root->transform().translate({5, 0, 0}, true);
         },
         {5, 0, 0}},
        {"a leg turned by something else",
         [](Rig& r) { r.fig->joint(anim::Joint::LeftLeg)->setLocalRotation(Quat::euler(40, 0, 0)); },
         {}},
        {"a hit box moved by something else",
         [](Rig& r) {
             // Takes the second attachment as the head, so this depends on the order in which
             // addFigureHitboxes adds the boxes.
             Transform& head = r.fig->attachments[1].object.get()->transform();
             head.setPosition(head.position() + Vec3{0, 1, 0});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r = build("enemyIdleFiring");
        frame();
        r.body->Play("death");
        r.fig->fall({0, 0, -1}, 1.f);
        frame(150);  // lying still
        // Taken after the fall has ended and before the disturbance, so any difference comes from
        // the disturbance alone.
        std::vector<Vec3> before;
        for (const auto& a : r.fig->attachments) before.push_back(a.object.get()->transform().position());
        c.disturb(r);
        frame();
        for (size_t i = 0; i < before.size(); ++i) {
            const Vec3 now = r.fig->attachments[i].object.get()->transform().position();
            EXPECT_LT(distance(now, before[i] + c.shift), 1e-4f) << r.fig->attachments[i].object.get()->name;
        }
        e.destroy(*r.root);
        frame();
    }
}

// Sets up a busy scene, lets it run for 60 frames, then requires that 120 more allocate nothing.
// What is allocated while buffers first fill is left out of the count on purpose, as only the
// steady state has to be free of it.
TEST_F(FigureRig, SteadyFramesOfPosingAndEffectsDoNotAllocate) {
    auto& fx = e.createObject("ShotEffects").AddComponent<game::effects::ShotEffects>();
    struct Figure {
        const char* controller;
        bool firing;
        const char* legs;
        float speed;
    } figures[] = {{"enemyIdleFiring", false, "idle", 0},      {"enemyIdleFiring", true, "idle", 0},
                   {"enemyIdleSitFiring", true, "idle", 0},    {"enemyWalkFiring", false, "walk", 1.2f},
                   {"enemyWalkFiring", false, "Running", 4.f}, {"enemyIdleFiring", false, "idle", 0}};
    std::vector<Rig> rigs;
    float x = 0;
    for (const Figure& f : figures) {
        rigs.push_back(build(f.controller));
        rigs.back().root->transform().setPosition({x, 0, 0});
        x += 4;
    }
    // A flash that comes and goes, so the aiming figure's rifle kicks.
    auto& flash = e.createObject("Muzzleflash", &rigs[1].root->transform());
    // Entry 1 is the standing figure that fires, so this index has to follow the figures table.
    rigs[1].fig->muzzleFlash = &flash;
    frame();
    for (size_t i = 0; i < rigs.size(); ++i) {
        rigs[i].body->SetBool("isfiring", figures[i].firing);
        rigs[i].legs->Play(figures[i].legs);
    }
    // The last one falls; two wrecks burn; smoke, blood and dust hang in the air.
    rigs.back().body->Play("death");
    rigs.back().fig->fall({0, 0, -1}, 0.3f);
    fx.explosion({0, 0, 20});
    // The second explosion is given a figure's root; its fire is the one looked at below as
    // fire(1).
    fx.explosion({10, 0, 20}, 1.8f, 30.f, rigs[0].root);
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // rigs and figures run in step, so entry k of one gives the speed for entry k of the
            // other.
            for (size_t k = 0; k < rigs.size(); ++k)
                rigs[k].root->transform().setPosition(rigs[k].root->transform().position() +
                                                      Vec3{0, 0, figures[k].speed * testsupport::kFrame});
            // On for 3 frames in every 20, so a measured run holds six flashes and their recoil.
            flash.SetActive(i % 20 < 3);
            // Flesh and concrete impacts take turns 7 or 8 frames apart. Over 120 frames that
            // makes 8 of each, so new particles keep starting while others fade.
            if (i % 15 == 0) fx.impact(game::effects::Surface::Flesh, {0, 1.5f, 0}, {0, 0, -1});
            if (i % 15 == 7) fx.impact(game::effects::Surface::Concrete, {4, 0, 3}, {0, 1, 0});
            frame();
        }
    };
    step(60);
    // Makes sure the counted frames are worth counting: the last figure must still be falling and
    // the second wreck burning, or a zero would prove little.
    ASSERT_TRUE(rigs.back().fig->falling());
    ASSERT_GT(fx.fire(1)->particleCount(false), 0);
    // Comes after the scene checks, so they run even in a build that cannot count allocations.
    if (!testsupport::countingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    const long before = testsupport::allocationCount();
    step(120);
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

}  // namespace
