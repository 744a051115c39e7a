/*
 * Drives a particle system through the component's phases: birth positions are recorded, the
 * particles coast for the homing delay, then their velocities are steered until they rest at those
 * positions or at a shifted copy of them. SetUp configures one burst, addHoming attaches the
 * component, and frames advances the engine in fixed steps. Checks pair live particle k with
 * startPosition[k], so they depend on the particle order staying the same between reads.
 */
#include "effects/particleHomecoming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace eng;
using eng::render::Particle;
using eng::render::ParticleSystem;
using game::effects::particleHomecoming;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A burst of particles flying out of a sphere, in world space, with no gravity and long lives: on
// their own they would never come back.
class Homecoming : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.makeCurrent();
        auto& go = engine.createObject("dispersal");
        go.transform().setPosition({1, 2, 3});
        ps = &go.AddComponent<ParticleSystem>([](ParticleSystem& s) {
            s.main.maxParticles = 40;
            s.main.startSpeed = 3;
            s.main.startLifetime = 60;
            s.main.simulationSpace = render::SimulationSpace::World;
            // A fixed seed gives the same burst on each run, which keeps the distance thresholds
            // below repeatable.
            s.main.useAutoRandomSeed = false;
            s.main.randomSeed = 7;
            s.shape.type = render::ShapeType::Sphere;
            s.emission.rateOverTime = 0;
            s.emission.bursts = {{0, 30}};
            s.main.loop = false;  // one burst only
        });
    }
    particleHomecoming& addHoming(bool teleport = false) {
        return ps->gameObject().AddComponent<particleHomecoming>([&](particleHomecoming& h) {
            h.homingDelay = 0.5f;
            h.teleport = teleport;
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    std::vector<Particle> live() {
        // The buffer matches maxParticles, so a full system still fits; the returned count then
        // trims the unused tail.
        std::vector<Particle> out(40);
        out.resize(size_t(ps->getParticles(out)));
        return out;
    }
    // Every recorded particle sits at its birth position plus `shift`, at rest.
    void expectGathered(const particleHomecoming& h, Vec3 shift) {
        auto now = live();
        // Guards the indexing below. A failed ASSERT leaves only this helper, not the test that
        // called it.
        ASSERT_EQ(int(now.size()), h.numParticlesAlive);
        for (size_t k = 0; k < now.size(); ++k) {
            EXPECT_LT(distance(now[k].position, h.startPosition[k] + shift), 1e-3f) << k;
            EXPECT_LT(now[k].velocity.magnitude(), 1e-2f) << k;
        }
    }

    Engine engine;
    ParticleSystem* ps = nullptr;
};

TEST_F(Homecoming, ParticlesComeBackToWhereTheyWereBornAndStay) {
    auto& h = addHoming();
    // Six frames are 0.1 s: enough for the recording, but well before the 0.5 s homing delay is
    // over.
    frames(6);
    ASSERT_EQ(h.numParticlesAlive, 30) << "recorded shortly after the burst";
    frames(20);
    // In those 20 frames a particle at speed 3 covers 3 * 20 / 60 = 1 unit, twice the threshold.
    EXPECT_GT(distance(live()[0].position, h.startPosition[0]), 0.5f) << "flies off until steering begins";
    frames(280);
    expectGathered(h, {});
    // Two more seconds would reveal particles that only pass through their birth positions or
    // drift away again.
    frames(120);
    expectGathered(h, {});
    EXPECT_EQ(h.newPositionVector, (Vec3{1, 2, 3})) << "its own position is written back as the target";
}

TEST_F(Homecoming, TeleportGathersTheBirthPatternAtTheTarget) {
    auto& target = engine.createObject("target");
    target.transform().setPosition({6, 2, 3});  // 5 to the right of the system
    auto& h = addHoming(true);
    h.newPositionTransform = &target;
    frames(400);
    expectGathered(h, {5, 0, 0});
    EXPECT_EQ(h.newPositionVector, (Vec3{6, 2, 3}));
}

TEST_F(Homecoming, TeleportWithoutATargetObjectUsesTheTargetPoint) {
    auto& h = addHoming(true);
    // The system stands at z = 3, so a target at z = 13 shifts the birth pattern by 10 along z.
    h.newPositionVector = {1, 2, 13};
    frames(400);
    expectGathered(h, {0, 0, 10});
    EXPECT_EQ(h.newPositionVector, (Vec3{1, 2, 13})) << "left as given";
}

TEST_F(Homecoming, VelocityBlendsIntoTheSteeringOverTheFirstSecond) {
    auto& h = addHoming();
    h.maxSpeed = 1000;  // keep the limit out of the way
    // Velocity the steering aims for: the offset back to the birth position times speed, so it
    // shrinks as the particle gets close.
    auto desired = [&](const Particle& p, size_t k) { return (h.startPosition[k] - p.position) * h.speed; };
    int steered = -1;  // frames since steering began
    for (int f = 0; f < 200; ++f) {
        auto before = live();
        frames(1);
        auto after = live();
        if (h.startPosition.empty() || before.empty()) continue;               // not recorded yet
        // Nothing else alters the velocity while coasting, so the first change in particle 0 marks
        // the start of steering.
        if (steered < 0 && after[0].velocity == before[0].velocity) continue;  // still coasting
        ++steered;
        for (size_t k = 0; k < before.size(); ++k) {
            // The first steered frame has steered = 0 and a weight of 1/60. From steered = 59 on
            // the weight is 1 and the old velocity no longer counts.
            float t = std::min(1.f, float(steered + 1) * kFrame);
            Vec3 expected = before[k].velocity + (desired(before[k], k) - before[k].velocity) * t;
            EXPECT_LT(distance(after[k].velocity, expected), 1e-3f)
                << "frame " << steered << " particle " << k;
        }
    }
    // Without this the test could pass by skipping every frame through the continue statements
    // above.
    EXPECT_GT(steered, 70) << "steering started and ran past the first second";
}

TEST_F(Homecoming, NoParticleMovesFasterThanMaxSpeed) {
    for (float limit : {2.f, 50.f}) {
        SCOPED_TRACE(limit);
        // Each limit needs a fresh burst, since the particles of the previous pass were already
        // pulled towards the target.
        ps->stop(true, render::StopBehavior::StopEmittingAndClear);
        ps->play();
        auto& h = addHoming(true);
        h.maxSpeed = limit;
        // The target is about 199 units away, so the unclamped pull is near 199 * 40 = 7960, far
        // over both limits.
        h.speed = 40;
        h.newPositionVector = {200, 2, 3};
        float fastest = 0;
        for (int f = 0; f < 300; ++f) {
            frames(1);
            // The start speed of 3 already exceeds the limit of 2, so counting the coasting frames
            // would fail the first pass. Forty frames are 0.67 s, past the homing delay.
            if (f < 40) continue;  // before steering the particles keep their start speed
            for (const Particle& p : live()) fastest = std::max(fastest, p.velocity.magnitude());
        }
        EXPECT_LE(fastest, limit * 1.0001f);
        EXPECT_GT(fastest, limit * 0.99f) << "the pull is far above the limit";
        // Removed before the next pass, so that two components with different limits never steer
        // the same particles.
        engine.destroy(h);
        frames(1);
    }
}

TEST_F(Homecoming, RecordedCountIsWrittenBackAndTheRoutineEndsWithTheParticles) {
    auto& h = addHoming();
    frames(6);
    ASSERT_EQ(h.numParticlesAlive, 30);
    // Particles emitted after the recording are dropped by the next write-back.
    ps->emit(5);
    // By now 46 frames, or 0.77 s, have passed, so steering has begun and its write-back has cut
    // 35 particles to the 30 recorded.
    frames(40);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_EQ(engine.runningRoutines(), 1u);
    ps->clear();
    // Gives the routine a chance to run again, find no particles left and finish.
    frames(2);
    EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(Homecoming, ReEnablingRecordsNewBirthPositions) {
    auto& h = addHoming();
    frames(6);
    // Copied by value, because enabling the component again replaces the recorded positions.
    Vec3 first = h.startPosition.at(0);
    h.setEnabled(false);
    frames(30);  // the particles keep flying, unsteered
    EXPECT_EQ(engine.runningRoutines(), 0u);
    Vec3 drifted = live()[0].position;
    h.setEnabled(true);
    frames(6);
    // Thirty unsteered frames at speed 3 carry a particle 1.5 units, so a new recording must lie
    // more than 1 unit from the old one.
    EXPECT_GT(distance(h.startPosition.at(0), first), 1.f);
    // The six frames after re-enabling add at most 3 * 6 / 60 = 0.3 units, hence the 0.5 margin.
    EXPECT_LT(distance(h.startPosition.at(0), drifted), 0.5f);
}

}  // namespace
