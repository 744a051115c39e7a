/*
 * Drives particle systems through fixed 60 Hz steps and checks counts, positions and play state
 * against values worked out by hand. Most tests take a quiet system from the fixture, change the
 * few settings under test, emit or play, advance the engine and read the particles back as copies.
 * Others write particles in directly, or build the camera-facing quads and culling bounds without
 * a window. The long default lifetime matters throughout: unless a test shortens it, nothing dies,
 * so the count equals what was emitted.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Drawing.h"
#include "platform/core/Engine.h"
#include "platform/render/Meshes.h"
#include "support/AllocationCounter.h"

using namespace eng;
using namespace eng::render;

namespace {

// Sixty of these make one second, so the frame counts in the tests read as sixtieths: 30 frames
// are 0.5 s.
constexpr float kFrame = 1.f / 60.f;

class Particles : public ::testing::Test {
  protected:
    void SetUp() override { engine.makeCurrent(); }

    // A system that emits only when told: no rate, no bursts, long-lived particles at rest.
    ParticleSystem& quietSystem(const char* name = "ps", Transform* parent = nullptr) {
        auto& go = engine.createObject(name, parent);
        // Settings go in through the callback given to AddComponent, so that playOnAwake is
        // already off as the component is set up. A test that wants other values changes them on
        // the returned reference before it emits or plays.
        return go.AddComponent<ParticleSystem>([](ParticleSystem& ps) {
            ps.main.playOnAwake = false;
            ps.main.startSpeed = 0;
            ps.main.startLifetime = 100;
            ps.main.simulationSpace = SimulationSpace::World;
            ps.emission.rateOverTime = 0;
        });
    }
    // Steps the whole engine, so scaled time, object destruction and every live system advance
    // together.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Returns copies of this system's own particles; passing false keeps children out of the
    // count. The vector is sized first because getParticles fills what it is given, then cut to
    // the number really written.
    std::vector<Particle> particles(const ParticleSystem& ps) {
        std::vector<Particle> out(size_t(ps.particleCount(false)));
        out.resize(size_t(ps.getParticles(out)));
        return out;
    }

    Engine engine;
};

TEST_F(Particles, ParticlesDieWhenTheirLifetimeEnds) {
    auto& ps = quietSystem();
    // The two checks sit at 0.9 s and 1.1 s, well to either side of the one second lifetime, so
    // float rounding at exactly frame 60 cannot decide the result.
    ps.main.startLifetime = 1;
    ps.emit(5);
    frames(54);  // 0.9 s
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_NEAR(particles(ps)[0].remainingLifetime, 0.1f, 1e-3f);
    frames(12);  // 1.1 s
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive()) << "never played, and nothing left";
}

TEST_F(Particles, GravityModifierScalesWorldGravity) {
    for (float modifier : {0.f, 0.5f, 1.f}) {
        SCOPED_TRACE(modifier);
        auto& ps = quietSystem();
        // Without a shape the particle starts at the system's own position, here the origin, so
        // its position afterwards is purely how far it fell.
        ps.shape.enabled = false;
        ps.main.gravityModifier = modifier;
        ps.emit(1);
        frames(60);
        Particle p = particles(ps).at(0);
        EXPECT_NEAR(p.velocity.y, -9.81f * modifier, 1e-3f);
        // Half g t² after one second, within the step's error.
        EXPECT_NEAR(p.position.y, -0.5f * 9.81f * modifier, 0.1f);
        EXPECT_EQ(p.position.x, 0.f);
        engine.destroy(ps.gameObject());
        // Gives the destruction a step to take effect, so the next pass begins without this
        // system. The same pair of lines closes the other loops over cases.
        frames(1);
    }
}

TEST_F(Particles, EmissionFollowsRateBurstsAndCycles) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool loop;
        int frames;
        int expected;
    };
    // Particles outlive every case, so the expected number is all that was emitted. 150 frames are
    // 2.5 s: a one second cycle starts at 0, 1 and 2 s, and a burst of 4 gives 12. Without looping
    // the same burst fires once, and a rate of 10 ends after its one second with 10.
    const Case cases[] = {
        {"ten a second for a second", 10, {}, 5, true, 60, 10},
        {"ten a second for half a second", 10, {}, 5, true, 30, 5},
        {"burst at the start", 0, {{0, 7}}, 5, true, 1, 7},
        {"second burst not reached yet", 0, {{0, 5}, {0.5f, 3}}, 5, true, 15, 5},
        {"both bursts", 0, {{0, 5}, {0.5f, 3}}, 5, true, 45, 8},
        {"a burst every cycle", 0, {{0, 4}}, 1, true, 150, 12},
        {"one cycle only", 0, {{0, 4}}, 1, false, 150, 4},
        {"rate stops with the cycle", 10, {}, 1, false, 180, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ps = quietSystem();
        ps.emission.rateOverTime = c.rate;
        ps.emission.bursts = c.bursts;
        ps.main.duration = c.duration;
        ps.main.loop = c.loop;
        ps.play();
        frames(c.frames);
        EXPECT_EQ(ps.particleCount(), c.expected);
        engine.destroy(ps.gameObject());
        frames(1);
    }
}

TEST_F(Particles, NonLoopingSystemStopsPlayingWhenItsLastParticleDies) {
    auto& ps = quietSystem();
    ps.main.duration = 0.5f;
    ps.main.loop = false;
    ps.main.startLifetime = 1;
    ps.emission.bursts = {{0, 3}};
    ps.play();
    // At 0.67 s the 0.5 s cycle is over but the one second lives are not. Emitting and playing are
    // thus separate states: isPlaying holds until the last particle is gone, which the check at
    // 1.17 s confirms.
    frames(40);  // past the cycle, the particles still alive
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    frames(30);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(Particles, MaxParticlesCapsEveryWayOfAdding) {
    auto& ps = quietSystem();
    ps.main.maxParticles = 50;
    // Ten frames at this rate ask for about 167 particles, far beyond the cap of 50.
    ps.emission.rateOverTime = 1000;
    ps.play();
    frames(10);
    EXPECT_EQ(ps.particleCount(), 50);
    ps.emit(10);
    EXPECT_EQ(ps.particleCount(), 50);

    std::vector<Particle> many(80);
    // Particles written in from outside are cut at the cap too: of the 80 offered, 50 stay.
    ps.setParticles(many, 80);
    EXPECT_EQ(ps.particleCount(), 50);

    // Lowering the cap drops the particles beyond it at the next emission.
    ps.main.maxParticles = 20;
    ps.emit(1);
    EXPECT_EQ(ps.particleCount(), 20);
}

TEST_F(Particles, StopKeepsOrClearsTheParticles) {
    for (StopBehavior behavior : {StopBehavior::StopEmitting, StopBehavior::StopEmittingAndClear}) {
        bool clears = behavior == StopBehavior::StopEmittingAndClear;
        SCOPED_TRACE(clears ? "and clear" : "emitting only");
        auto& ps = quietSystem();
        ps.emission.rateOverTime = 60;
        ps.play();
        frames(30);
        // Compared with the count after stopping and again half a second later; the long lifetime
        // rules out deaths as a reason for a change.
        int before = ps.particleCount();
        ASSERT_GT(before, 0);
        ps.stop(true, behavior);
        EXPECT_FALSE(ps.isPlaying());
        EXPECT_FALSE(ps.isEmitting());
        EXPECT_EQ(ps.particleCount(), clears ? 0 : before);
        EXPECT_EQ(ps.isAlive(), !clears) << "alive while particles are left";
        frames(30);
        EXPECT_EQ(ps.particleCount(), clears ? 0 : before) << "nothing new after stopping";
        engine.destroy(ps.gameObject());
        frames(1);
    }
}

TEST_F(Particles, PauseFreezesAndPlayResumes) {
    auto& ps = quietSystem();
    ps.main.startSpeed = 1;
    ps.shape.enabled = false;  // straight along +z
    ps.emission.rateOverTime = 10;
    ps.play();
    frames(30);
    ps.pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive());
    // A copy, so the later comparison is against the state at the moment of pausing. Equality is
    // exact, since a paused system must not move its particles at all.
    auto frozen = particles(ps);
    frames(30);
    ASSERT_EQ(particles(ps).size(), frozen.size());
    EXPECT_EQ(particles(ps)[0].position, frozen[0].position);
    EXPECT_NEAR(ps.time(), 0.5f, 1e-4f);

    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    frames(30);
    // Time goes on from 0.5 to 1.0 instead of starting at zero, and ten a second over that one
    // second of play gives the 10 particles expected next.
    EXPECT_NEAR(ps.time(), 1.f, 1e-4f) << "resumed, not restarted";
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(Particles, ChildSystemsFollowTheirParentUnlessToldNot) {
    auto& parent = quietSystem("parent");
    auto& child = quietSystem("child", &parent.transform());
    auto& grandchild = quietSystem("grandchild", &child.transform());
    for (ParticleSystem* ps : {&parent, &child, &grandchild}) ps->emission.rateOverTime = 60;

    // The bool says whether children are included, both when playing and when asking; calls
    // without it cover the whole family.
    parent.play(false);
    EXPECT_TRUE(parent.isPlaying(false));
    EXPECT_FALSE(child.isPlaying());

    parent.play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());
    frames(30);
    EXPECT_EQ(parent.particleCount(false), 30);
    // Three systems at 60 a second for half a second: 30 each, 90 together.
    EXPECT_EQ(parent.particleCount(), 90);

    parent.stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_FALSE(parent.isAlive());

    // Only a child left alive keeps the family alive.
    grandchild.emit(1);
    EXPECT_FALSE(parent.isAlive(false));
    EXPECT_TRUE(parent.isAlive());
    parent.clear();
    EXPECT_FALSE(parent.isAlive());
}

TEST_F(Particles, DisablingClearsAndEnablingPlaysAgainOnAwake) {
    auto& ps = quietSystem();
    ps.main.playOnAwake = true;
    ps.emission.rateOverTime = 60;
    // The component was added with playOnAwake off, so the object is switched off and on to make
    // the changed setting act.
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    frames(30);
    EXPECT_EQ(ps.particleCount(), 30);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    // Enabling starts a fresh run at time zero rather than resuming the old one.
    EXPECT_NEAR(ps.time(), 0.f, 1e-6f);
}

TEST_F(Particles, ShapesPlaceParticlesOnOrInTheShape) {
    // An emitter surface for the mesh shapes: a 4 x 4 plane, lifted and tilted by its transform.
    auto& surface = engine.createObject("surface");
    surface.AddComponent<MeshFilter>().mesh = meshes::plane(1, 1);
    auto& meshRenderer = surface.AddComponent<MeshRenderer>();
    surface.transform().setPosition({0, 5, 0});
    surface.transform().setLocalScale({4, 1, 4});
    surface.transform().setRotation(Quat::euler(0, 0, 90));  // plane normal (0, 1, 0) turns to (-1, 0, 0)
    // The system stands at x = 10 while the surface is at x = 0, so in the mesh cases a particle
    // placed by the system instead of the surface is off by 10.
    const Vec3 origin{10, 0, 0};

    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> configure;
        std::function<void(const Particle&)> check;
    };
    const Case cases[] = {
        {"sphere",
         [](ParticleSystem& ps) {
             ps.shape.type = ShapeType::Sphere;
             ps.shape.radius = 2;
         },
         [&](const Particle& p) {
             Vec3 d = p.position - origin;
             EXPECT_LE(d.magnitude(), 2.f + 1e-4f);
             // Too close to the centre, the direction from it is dominated by rounding, so such
             // particles are checked for distance alone.
             if (d.magnitude() > 0.01f) {
                 EXPECT_GT(dot(d.normalized(), p.velocity.normalized()), 0.999f) << "outward";
             }
         }},
        {"box",
         [](ParticleSystem& ps) {
             ps.shape.type = ShapeType::Box;
             // The scale gives full edge lengths, so particles lie within 1, 2 and 3 of the
             // centre.
             ps.shape.scale = {2, 4, 6};
         },
         [&](const Particle& p) {
             Vec3 d = p.position - origin;
             EXPECT_LE(std::fabs(d.x), 1.f);
             EXPECT_LE(std::fabs(d.y), 2.f);
             EXPECT_LE(std::fabs(d.z), 3.f);
             EXPECT_NEAR(p.velocity.z, 1.f, 1e-5f);
         }},
        {"cone",
         [](ParticleSystem& ps) {
             ps.shape.type = ShapeType::Cone;
             ps.shape.radius = 1;
             ps.shape.angle = 30;
         },
         [&](const Particle& p) {
             Vec3 d = p.position - origin;
             // Birth positions lie on the flat base disc of radius 1. The angle limits the
             // direction instead: at unit speed the z part is at least cos 30, about 0.866.
             EXPECT_NEAR(d.z, 0.f, 1e-5f);
             EXPECT_LE(Vec2(d.x, d.y).magnitude(), 1.f + 1e-5f);
             EXPECT_GE(p.velocity.z, std::cos(30 * kDeg2Rad) - 1e-4f) << "inside the cone's angle";
         }},
        {"mesh renderer",
         [&](ParticleSystem& ps) {
             ps.shape.type = ShapeType::MeshRenderer;
             ps.shape.meshRenderer = &meshRenderer;
         },
         [&](const Particle& p) {
             // On the turned plane: x = 0, y within 5 +- 2, z within +-2, moving along its normal.
             EXPECT_NEAR(p.position.x, 0.f, 1e-4f);
             EXPECT_LE(std::fabs(p.position.y - 5.f), 2.f + 1e-4f);
             EXPECT_LE(std::fabs(p.position.z), 2.f + 1e-4f);
             EXPECT_NEAR(p.velocity.x, -1.f, 1e-4f);
         }},
        {"skinned mesh renderer",
         [&](ParticleSystem& ps) {
             ps.shape.type = ShapeType::SkinnedMeshRenderer;
             // The skinned slot is given the same plain renderer as the case before, so particles
             // must again land on the plane at x = 0.
             ps.shape.skinnedMeshRenderer = &meshRenderer;
         },
         [&](const Particle& p) { EXPECT_NEAR(p.position.x, 0.f, 1e-4f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ps = quietSystem();
        ps.transform().setPosition(origin);
        ps.main.startSpeed = 1;
        c.configure(ps);
        // No frame is stepped before reading, so positions and velocities are those given at
        // birth. Two hundred samples give each bound a fair chance to be broken.
        ps.emit(200);
        auto all = particles(ps);
        ASSERT_EQ(all.size(), 200u);
        for (const Particle& p : all) c.check(p);
        engine.destroy(ps.gameObject());
        frames(1);
    }
}

TEST_F(Particles, MeshShapeWithoutAMeshEmitsNothing) {
    auto& ps = quietSystem();
    // No meshRenderer is set for the shape. With no surface to place them on, the particles are
    // not made at all, rather than appearing at the origin.
    ps.shape.type = ShapeType::MeshRenderer;
    ps.emit(10);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, SystemScaleScalesShapeSpeedAndSize) {
    auto& ps = quietSystem();
    // A scale of 2 doubles everything measured here: the unit box reaches 1 instead of 0.5, speed
    // 3 becomes 6 and size 0.5 becomes 1.
    ps.transform().setLocalScale({2, 2, 2});
    ps.shape.type = ShapeType::Box;
    ps.shape.scale = {1, 1, 0};
    ps.main.startSpeed = 3;
    ps.main.startSize = 0.5f;
    ps.emit(100);
    bool reachedPastUnitBox = false;
    for (const Particle& p : particles(ps)) {
        EXPECT_LE(std::fabs(p.position.x), 1.f);
        // Staying within 1 would also hold for an unscaled box; at least one particle beyond 0.5
        // proves that the scale was applied.
        reachedPastUnitBox = reachedPastUnitBox || std::fabs(p.position.x) > 0.5f;
        EXPECT_NEAR(p.velocity.z, 6.f, 1e-4f);
        EXPECT_NEAR(p.startSize, 1.f, 1e-6f);
    }
    EXPECT_TRUE(reachedPastUnitBox);
}

TEST_F(Particles, LocalParticlesMoveWithTheSystemWorldParticlesDoNot) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        SCOPED_TRACE(space == SimulationSpace::Local ? "local" : "world");
        auto& ps = quietSystem();
        ps.main.simulationSpace = space;
        ps.shape.enabled = false;
        ps.emit(1);
        // The particle is born at the origin and at rest, and the system is moved afterwards. In
        // local space it comes along to y = 3; in world space it stays at 0.
        ps.transform().setPosition({0, 3, 0});
        frames(1);
        Bounds b = ps.bounds();
        EXPECT_NEAR(b.center().y, space == SimulationSpace::Local ? 3.f : 0.f, 1e-4f);
        engine.destroy(ps.gameObject());
        frames(1);
    }
}

TEST_F(Particles, SeededRunsRepeatAndOtherSeedsDiffer) {
    // Plays a system with a fixed seed for 20 frames, replays it and returns the first run's
    // particles. Shape and noise are both on, so placement, direction and drift must all repeat.
    auto run = [&](uint32_t seed) {
        auto& ps = quietSystem();
        ps.main.useAutoRandomSeed = false;
        ps.main.randomSeed = seed;
        ps.main.startSpeed = 2;
        ps.shape.type = ShapeType::Sphere;
        ps.noise.enabled = true;
        ps.emission.rateOverTime = 100;
        ps.play();
        frames(20);
        auto out = particles(ps);
        // Replaying the same system from the start repeats it too.
        ps.stop(true, StopBehavior::StopEmittingAndClear);
        ps.play();
        frames(20);
        auto again = particles(ps);
        // Non-fatal, because a gtest ASSERT cannot stand in a lambda that returns a value; the
        // loop below is therefore limited to the shorter of the two runs.
        EXPECT_EQ(out.size(), again.size());
        for (size_t i = 0; i < std::min(out.size(), again.size()); ++i)
            EXPECT_EQ(out[i].position, again[i].position);
        engine.destroy(ps.gameObject());
        frames(1);
        return out;
    };
    auto a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
    }
    EXPECT_NE(a[0].position, c[0].position);
}

TEST_F(Particles, GetAndSetRoundTripAndLifetimeZeroKills) {
    auto& ps = quietSystem();
    // Colours at 8-bit steps survive the 8-bit storage exactly.
    const std::vector<Particle> in = {
        {{1, 2, 3}, {0, 1, 0}, Color(1, 0, 0, 1), 3, 4, 0.5f},
        {{-1, 0, 5}, {2, 0, 0}, Color(0, 51 / 255.f, 102 / 255.f, 0), 0, 1, 1},
        {{0, 0, 0}, {0, 0, 0}, Color::white(), 1, 1, 2},
    };
    // Each entry holds position, velocity, colour, remaining lifetime, start lifetime and start
    // size, in that order. The second has no lifetime remaining, yet it is still there to read
    // back until a step removes it.
    ps.setParticles(in);
    auto out = particles(ps);
    ASSERT_EQ(out.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i].position, in[i].position);
        EXPECT_EQ(out[i].velocity, in[i].velocity);
        EXPECT_EQ(out[i].startColor, in[i].startColor);
        EXPECT_EQ(out[i].remainingLifetime, in[i].remainingLifetime);
        EXPECT_EQ(out[i].startLifetime, in[i].startLifetime);
        EXPECT_EQ(out[i].startSize, in[i].startSize);
    }
    // A short read copies only what fits.
    std::vector<Particle> two(2);
    // Three are alive but the target holds two; the return value tells how many were written.
    EXPECT_EQ(ps.getParticles(two), 2);

    // The one written with no lifetime left is gone after the next step; the order of the rest holds.
    frames(1);
    out = particles(ps);
    ASSERT_EQ(out.size(), 2u);
    // Sizes 0.5 and 2 identify the first and third entries, so removing the middle one did not
    // reorder the others.
    EXPECT_EQ(out[0].startSize, 0.5f);
    EXPECT_EQ(out[1].startSize, 2.f);

    // Writing fewer than there are leaves just those.
    ps.setParticles(in, 1);
    EXPECT_EQ(ps.particleCount(), 1);
}

TEST_F(Particles, DirectArraysSeeTheLiveParticles) {
    auto& ps = quietSystem();
    ps.emit(4);
    // The arrays are views into the system's storage, not copies: a velocity written here moves
    // the particles in the next step, 60 units a second for 1/60 s making 1 unit.
    ParticleArrays a = ps.arrays();
    ASSERT_EQ(a.count, 4);
    ASSERT_EQ(a.velocity.size(), 4u);
    for (Vec3& v : a.velocity) v = {0, 0, 60};
    frames(1);
    for (const Particle& p : particles(ps)) EXPECT_NEAR(p.position.z - 0.f, 1.f, 0.1f);
}

TEST_F(Particles, NoiseDisplacesParticlesAtMostByItsStrength) {
    auto& ps = quietSystem();
    ps.shape.type = ShapeType::Box;
    ps.shape.scale = {10, 10, 10};
    ps.noise.enabled = true;
    ps.noise.strength = 2;
    ps.noise.frequency = 0.7f;
    ps.emit(50);
    // Start speed is zero, so all movement from here on is the noise. Nothing dies in these 30
    // frames, so index i means the same particle in both lists.
    auto before = particles(ps);
    frames(30);
    auto after = particles(ps);
    float moved = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        Vec3 d = after[i].position - before[i].position;
        // Each axis moves at most strength per second: half a second here.
        EXPECT_LE(std::fabs(d.x), 1.f + 1e-4f);
        EXPECT_LE(std::fabs(d.y), 1.f + 1e-4f);
        EXPECT_LE(std::fabs(d.z), 1.f + 1e-4f);
        moved += d.magnitude();
    }
    // The limits above would also pass with noise doing nothing, so a minimum mean shift is
    // required as well.
    EXPECT_GT(moved / float(before.size()), 0.05f) << "the field does move them";
}

TEST_F(Particles, UnscaledTimeRunsWhileTheGameIsPaused) {
    auto& scaled = quietSystem("scaled");
    auto& unscaled = quietSystem("unscaled");
    unscaled.main.useUnscaledTime = true;
    for (ParticleSystem* ps : {&scaled, &unscaled}) {
        ps->emission.rateOverTime = 60;
        ps->play();
    }
    // Stops scaled time after both systems have begun playing; the engine still steps, and the
    // unscaled one emits its 60 a second for half a second.
    Time::setTimeScale(0);
    frames(30);
    EXPECT_EQ(scaled.particleCount(), 0);
    EXPECT_EQ(unscaled.particleCount(), 30);
}

TEST_F(Particles, FieldsAreSetByName) {
    auto& ps = quietSystem();
    // Nested settings are reached by dotted path, and enums travel as int32: 1 arrives as
    // SimulationSpace::World. particleCount can be read by name in the same way.
    const TypeInfo& type = ps.type();
    ASSERT_NE(type.field("main.maxParticles"), nullptr);
    type.field("main.maxParticles")->set(ps, Value(int32_t(3000)));
    type.field("noise.strength")->set(ps, Value(0.25f));
    type.field("main.simulationSpace")->set(ps, Value(int32_t(1)));
    EXPECT_EQ(ps.main.maxParticles, 3000);
    EXPECT_EQ(ps.noise.strength, 0.25f);
    EXPECT_EQ(ps.main.simulationSpace, SimulationSpace::World);
    ps.emit(3);
    EXPECT_EQ(std::get<int32_t>(type.field("particleCount")->get(ps)), 3);
}

TEST_F(Particles, QuadsFaceTheCameraOrStretchAlongTheMotion) {
    auto& ps = quietSystem();
    auto& r = ps.gameObject().AddComponent<ParticleSystemRenderer>();
    // One particle 10 ahead of the camera, size 2, moving at 3 along x. Its quad therefore spans
    // -1 to 1 in x and y.
    ps.setParticles(std::vector<Particle>{{{0, 0, 10}, {3, 0, 0}, Color::white(), 1, 1, 2}});
    CameraView view;  // at the origin looking along +z

    std::vector<ParticleVertex> quads;
    buildParticleQuads(ps, r, view, quads);
    // Two triangles of three vertices for each particle, without an index list.
    ASSERT_EQ(quads.size(), 6u);
    Bounds b;
    for (const ParticleVertex& v : quads) b.encapsulate(v.position);
    EXPECT_NEAR(b.min.x, -1, 1e-5f);
    EXPECT_NEAR(b.max.y, 1, 1e-5f);
    EXPECT_NEAR(b.size().z, 0, 1e-5f) << "flat towards the camera";

    // Stretched: length = size x lengthScale + speed x velocityScale along x, the size across.
    r.renderMode = ParticleRenderMode::Stretch;
    r.lengthScale = 2;
    r.velocityScale = 1;
    // Cleared, and the bounds reset below, so the measurement covers the stretched quad alone.
    quads.clear();
    buildParticleQuads(ps, r, view, quads);
    b = {};
    for (const ParticleVertex& v : quads) b.encapsulate(v.position);
    EXPECT_NEAR(b.size().x, 2 * 2 + 3 * 1, 1e-4f);
    EXPECT_NEAR(b.size().y, 2, 1e-4f);
    // The renderer's own bounds have to allow for stretching; were they built from the particle
    // size alone, a long streak could be culled while still in view.
    Bounds cull = r.bounds();
    for (Vec3 corner : {b.min, b.max}) {
        EXPECT_GE(corner.x, cull.min.x) << "the culling box holds the quad";
        EXPECT_LE(corner.x, cull.max.x);
    }
}

TEST_F(Particles, AgeingParticlesTakeOnTheirEndColourAndSize) {
    auto& ps = quietSystem();
    auto& r = ps.gameObject().AddComponent<ParticleSystemRenderer>();
    ps.overLifetime.enabled = true;
    ps.overLifetime.endColor = {1, 0.5f, 1, 0};
    // At half a life the values lie midway: size (1 + 3) / 2 = 2, green (1 + 0.5) / 2 = 0.75,
    // alpha 0.5.
    ps.overLifetime.endSize = 3;
    // Newborn, half way and at the end of a two-second life; size 1, white.
    ps.setParticles(std::vector<Particle>{{{0, 0, 10}, {}, Color::white(), 2, 2, 1},
                                          {{0, 0, 10}, {}, Color::white(), 1, 2, 1},
                                          {{0, 0, 10}, {}, Color::white(), 0.001f, 2, 1}});
    std::vector<ParticleVertex> quads;
    buildParticleQuads(ps, r, CameraView{}, quads);
    ASSERT_EQ(quads.size(), 18u);
    struct Expect {
        float size, green, alpha;
    } expect[] = {{1, 1, 1}, {2, 0.75f, 0.5f}, {3, 0.5f, 0}};
    // Quads come out in particle order, so particle i owns vertices 6i to 6i + 5. The last one has
    // 0.001 s left of 2, close enough to its end for a tolerance of 0.01.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Bounds b;
        for (size_t k = 0; k < 6; ++k) b.encapsulate(quads[i * 6 + k].position);
        EXPECT_NEAR(b.size().x, expect[i].size, 1e-2f);
        EXPECT_NEAR(quads[i * 6].color.g, expect[i].green, 1e-2f);
        EXPECT_NEAR(quads[i * 6].color.a, expect[i].alpha, 1e-2f);
    }
    Bounds cull = r.bounds();
    EXPECT_GE(cull.size().x, 3.f) << "the culling box holds the grown particle";
}

TEST_F(Particles, StartSpreadsVaryEachParticleWithinTheirFraction) {
    auto& ps = quietSystem();
    ps.main.startSize = 2;
    ps.main.startSpeed = 10;
    ps.main.startLifetime = 4;
    ps.main.startSizeSpread = 0.25f;
    ps.main.startSpeedSpread = 0.5f;
    ps.main.startLifetimeSpread = 0.1f;
    ps.emit(200);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {0, 0, 0};
    for (const Particle& p : particles(ps)) {
        const float v[3] = {p.startSize, p.velocity.magnitude(), p.startLifetime};
        for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], v[i]), hi[i] = std::max(hi[i], v[i]);
    }
    // Each spread is a fraction either way of its base value: 2 with 0.25 gives 1.5 to 2.5, 10
    // with 0.5 gives 5 to 15, and 4 with 0.1 gives 3.6 to 4.4.
    const float want[3][2] = {{1.5f, 2.5f}, {5, 15}, {3.6f, 4.4f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(lo[i], want[i][0] - 1e-3f);
        EXPECT_LE(hi[i], want[i][1] + 1e-3f);
        // Guards against a spread that is ignored or far too narrow: sizes, for example, must
        // cover more than 0.8 of their range of 1.
        EXPECT_GT(hi[i] - lo[i], (want[i][1] - want[i][0]) * 0.8f) << "spread over most of the range";
    }
}

TEST_F(Particles, WithNothingDrawingParticlesLiveAndDieAsDrawnButStayWhereTheyAreBorn) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> configure;
        bool endsEmpty;
    };
    const Case cases[] = {
        {"a steady flow that swirls and falls, each particle living its own time",
         [](ParticleSystem& ps) {
             ps.emission.rateOverTime = 300;
             ps.main.startLifetime = 0.4f;
             ps.main.startLifetimeSpread = 0.5f;
             ps.main.startSpeed = 3;
             ps.main.gravityModifier = 1;
             ps.noise.enabled = true;
             ps.shape.type = ShapeType::Sphere;
         },
         false},
        {"two bursts in one cycle that does not repeat",
         [](ParticleSystem& ps) {
             ps.emission.bursts = {{0, 200}, {0.3f, 50}};
             ps.main.duration = 0.5f;
             ps.main.loop = false;
             ps.main.startLifetime = 0.6f;
             ps.main.startLifetimeSpread = 0.3f;
             ps.main.startSpeed = 5;
         },
         true},
    };
    // What must agree in each frame between a drawn and an undrawn run. The defaulted comparison
    // lets whole vectors of frames be compared at once.
    struct Frame {
        int count;
        bool playing, alive;
        bool operator==(const Frame&) const = default;
    };
    // Runs a case for 90 frames with or without drawing and records its state after each. Both
    // runs use one seed, so random lifetimes match and any difference in the counts comes from the
    // undrawn path.
    auto run = [&](const Case& c, bool nothing) {
        setNothingDraws(engine, nothing);
        auto& ps = quietSystem();
        ps.main.useAutoRandomSeed = false;
        ps.main.randomSeed = 9;
        c.configure(ps);
        ps.play();
        std::vector<Frame> seen;
        for (int i = 0; i < 90; ++i) {
            const auto before = particles(ps);
            frames(1);
            seen.push_back({ps.particleCount(), ps.isPlaying(), ps.isAlive()});
            // Drawn particles really move, so the check that they stay put applies to the undrawn
            // run alone.
            if (!nothing) continue;
            // Each survivor of the frame is where it was; the bounds still hold them all.
            const Bounds b = ps.bounds();
            for (const Particle& p : particles(ps)) {
                EXPECT_TRUE(p.position.x >= b.min.x && p.position.y >= b.min.y && p.position.z >= b.min.z &&
                            p.position.x <= b.max.x && p.position.y <= b.max.y && p.position.z <= b.max.z);
                // A full remaining lifetime marks a newcomer, which has no counterpart in the list
                // taken before the frame.
                if (p.remainingLifetime == p.startLifetime) continue;  // born this frame
                // Searches by value instead of by index, because deaths during the frame shift the
                // positions in the list.
                const bool stayed = std::any_of(before.begin(), before.end(), [&](const Particle& q) {
                    return q.position == p.position && q.velocity == p.velocity &&
                           q.startLifetime == p.startLifetime;
                });
                EXPECT_TRUE(stayed) << "a particle moved in frame " << i;
            }
        }
        engine.destroy(ps.gameObject());
        frames(1);
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drawn = run(c, false);
        const auto undrawn = run(c, true);
        EXPECT_EQ(drawn, undrawn) << "the same number alive in every frame, playing and dying alike";
        const int most = std::max_element(drawn.begin(), drawn.end(), [](const Frame& a, const Frame& b) {
                             return a.count < b.count;
                         })->count;
        // Equal records would prove little if hardly anything had been emitted, so a fair crowd
        // must have been alive at some point.
        EXPECT_GT(most, 40);
        // The flow is still running at 1.5 s. The bursts end by 0.3 s and the longest life is 0.6
        // x 1.3 = 0.78 s, so that case is empty after about 1.08 s.
        EXPECT_EQ(drawn.back().count == 0, c.endsEmpty);
    }
    setNothingDraws(engine, false);
}

TEST_F(Particles, AMeshEmitterThatMovesBetweenEmissionsIsFollowed) {
    auto& surface = engine.createObject("surface");
    surface.AddComponent<MeshFilter>().mesh = meshes::plane(1, 1);
    auto& meshRenderer = surface.AddComponent<MeshRenderer>();
    auto& ps = quietSystem();
    ps.shape.type = ShapeType::MeshRenderer;
    ps.shape.meshRenderer = &meshRenderer;
    ps.main.startSpeed = 1;
    ps.emit(50);
    // The surface moves between two emissions without a frame in between, so its transform must be
    // read anew at each emission and not kept from the first.
    surface.transform().setPosition({0, 10, 0});
    surface.transform().setRotation(Quat::euler(90, 0, 0));  // the plane's normal turns to lie along z
    ps.emit(50);
    const auto all = particles(ps);
    ASSERT_EQ(all.size(), 100u);
    // The first 50 entries come from the flat plane at y = 0 and travel along y. The rest come
    // from the upright one around y = 10, reaching 0.5 up and down, and have no speed along y.
    for (size_t i = 0; i < all.size(); ++i) {
        const bool second = i >= 50;
        SCOPED_TRACE(i);
        EXPECT_NEAR(all[i].position.y, second ? 10.f : 0.f, 0.51f);
        EXPECT_NEAR(std::fabs(all[i].velocity.y), second ? 0.f : 1.f, 1e-4f) << "along the normal then";
    }
}

TEST_F(Particles, SteadyFramesDoNotAllocate) {
    auto& ps = quietSystem();
    auto& r = ps.gameObject().AddComponent<ParticleSystemRenderer>();
    ps.main.maxParticles = 3000;
    ps.main.startLifetime = 1;
    ps.main.startSpeed = 2;
    ps.main.gravityModifier = 0.5f;
    // With a life of one second this rate would keep 6000 alive, so the cap of 3000 is held under
    // constant dying and replacing, the busiest steady state.
    ps.emission.rateOverTime = 6000;
    ps.emission.bursts = {{0.2f, 100}};
    ps.main.duration = 0.5f;
    ps.shape.type = ShapeType::Sphere;
    ps.noise.enabled = true;
    ps.play();
    std::vector<ParticleVertex> quads;
    CameraView view;
    // These 90 frames warm things up: buffers grow to their final size here, before counting
    // starts. The system is stepped directly, which leaves the rest of the engine out of the first
    // measurement.
    for (int i = 0; i < 90; ++i) {
        ps.step(kFrame);
        quads.clear();
        buildParticleQuads(ps, r, view, quads);
    }
    ASSERT_GT(ps.particleCount(), 2500) << "dying and replaced at the cap";
    // Must come before the comparison, because a count that never changes would pass for the wrong
    // reason.
    if (!testsupport::countingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    long before = testsupport::allocationCount();
    for (int i = 0; i < 60; ++i) {
        ps.step(kFrame);
        quads.clear();
        buildParticleQuads(ps, r, view, quads);
    }
    EXPECT_EQ(testsupport::allocationCount() - before, 0);

    // Nor does a whole engine frame that simulates it.
    frames(5);
    before = testsupport::allocationCount();
    frames(30);
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

}  // namespace
