#pragma once
// CPU-simulated particle systems and their renderer.
//
// A ParticleSystem keeps its live particles as a structure of arrays sized once from
// `main.maxParticles` (resized only when that number changes, at the next play, step, emission or
// write), so a steady frame allocates nothing. Each frame (LateUpdate, scaled time unless
// `main.useUnscaledTime`) it ages and moves the live particles (gravity, noise), drops the dead ones keeping
// the order of the rest, then emits: `emission.rateOverTime` per second and the `emission.bursts` as the
// system's clock passes their times. `emit(n)` emits at once, playing or not.
//
// Positions and velocities are in the simulation space: the system's local space (drawn through its
// transform) or world space. New particles start on the emitter shape, placed by the system's world
// transform (its scale included) or, for the mesh shapes, by the mesh renderer's world transform.
// The system's scale (the mean of its world scale's axes) also scales the start speed and size;
// gravity and noise are in world units and are not scaled.
//
// play / stop / clear / pause act on the particle systems of descendant objects too unless
// `withChildren` is false; disabling the system stops and clears it, and enabling it plays it again
// when `main.playOnAwake` is set.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Color.h"
#include "platform/render/Geometry.h"
#include "platform/render/Mesh.h"
#include "platform/render/Projection.h"
#include "platform/render/Renderer.h"

namespace eng::render {

enum class SimulationSpace { Local, World };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };
enum class ShapeType { Sphere, Box, Cone, MeshRenderer, SkinnedMeshRenderer };
enum class ParticleRenderMode { Billboard, Stretch };

// One live particle, copied in and out by getParticles / setParticles.
struct Particle {
    Vec3 position{}, velocity{};
    Color startColor = Color::white();
    float remainingLifetime = 0;  // a particle at or below 0 is dropped at the next simulation step
    float startLifetime = 0;
    float startSize = 1;
};

struct ParticleMainModule {
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;  // multiple of ParticleSystem::gravity
    int maxParticles = 1000;
    // Each particle's start size, speed and lifetime vary by up to this fraction either way (drawn
    // only when above 0), so a burst does not fly out as one even shell.
    float startSizeSpread = 0;
    float startSpeedSpread = 0;
    float startLifetimeSpread = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // When set, each start from the beginning reseeds the system's random source with a new seed;
    // otherwise with `randomSeed`, so two starts with the same seed emit the same particles (turn
    // this off when setting `randomSeed`).
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;
    bool useUnscaledTime = false;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;  // off: every particle starts at the system's origin, moving along +z
    ShapeType type = ShapeType::Cone;
    float radius = 1;          // sphere and cone
    float angle = 25;          // cone: degrees between +z and the directions at the rim
    Vec3 scale = Vec3::one();  // box: its size
    // Mesh shapes: particles start on the triangles of this renderer's mesh (area-weighted), moving
    // along the surface normal. The engine has no skinned meshes, so a SkinnedMeshRenderer shape
    // reads the mesh of the mesh renderer in `skinnedMeshRenderer` the same way.
    Ref<render::MeshRenderer> meshRenderer;
    Ref<render::MeshRenderer> skinnedMeshRenderer;
};

struct ParticleNoiseModule {
    bool enabled = false;
    float strength = 1;      // world units per second of displacement at full noise
    float frequency = 0.5f;  // noise cells per world unit
    float scrollSpeed = 0;   // how fast the field moves through time
};

// How a particle's colour and size change as it ages, applied where it is drawn: at birth its start
// colour times `startColor` and its start size times `startSize`, at death times `endColor` and
// `endSize`, in between along its age. Smoke swells and fades, sparks shrink.
struct ParticleOverLifetimeModule {
    bool enabled = false;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float startSize = 1;
    float endSize = 1;
    // 0 at birth, 1 at death, for a particle with that much life left of its lifetime.
    static float age(float remaining, float lifetime) {
        return lifetime > 0 ? std::clamp(1.f - remaining / lifetime, 0.f, 1.f) : 1.f;
    }
    Color color(float age) const { return enabled ? Color::lerp(startColor, endColor, age) : Color::white(); }
    float size(float age) const { return enabled ? startSize + (endSize - startSize) * age : 1.f; }
};

// The live particles' arrays, `count` entries each (valid until the next emission or step).
struct ParticleArrays {
    std::span<Vec3> position;
    std::span<Vec3> velocity;
    std::span<Color32> startColor;  // colours are kept at 8 bits per channel
    std::span<float> remainingLifetime;
    std::span<float> startLifetime;
    std::span<float> startSize;
    int count = 0;
};

class ParticleSystem : public Component {
  public:
    static constexpr std::string_view kTypeName = "ParticleSystem";
    // World gravity that `main.gravityModifier` scales.
    static constexpr Vec3 gravity{0, -9.81f, 0};

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleNoiseModule noise;
    ParticleOverLifetimeModule overLifetime;

    // Starts from the beginning (or resumes a paused system).
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void clear(bool withChildren = true);  // removes every live particle
    void pause(bool withChildren = true);  // freezes the particles and the clock
    // Emitting, or with live particles (a paused system with particles is alive).
    bool isAlive(bool withChildren = true) const;
    bool isPlaying(bool withChildren = true) const;
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const { return emitting_; }
    int particleCount(bool withChildren = true) const;
    float time() const { return time_; }  // seconds into the current cycle

    // Emits `count` particles now (as many as fit under maxParticles).
    void emit(int count);

    // Copies up to out.size() live particles; returns how many.
    int getParticles(std::span<Particle> out) const;
    // The live particles become the first `count` entries of `in` (at most in.size() and
    // maxParticles).
    void setParticles(std::span<const Particle> in, int count);
    void setParticles(std::span<const Particle> in) { setParticles(in, static_cast<int>(in.size())); }

    // Direct access to the live particles.
    ParticleArrays arrays();
    // World-space box around the live particles (their sizes and `extra` included) as of the last
    // step or change; empty without particles.
    Bounds bounds(float extra = 0) const;
    float maxParticleSize() const { return maxSize_; }  // as of the last step or change
    float maxParticleSpeed() const { return maxSpeed_; }

    // Advances this system alone by `dt` seconds (the frame calls it with the frame time).
    void step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void reflect(TypeBuilder<ParticleSystem>& b);

  private:
    template <class F>
    void forEachSystem(bool withChildren, F&& f);
    template <class F>
    void forEachSystem(bool withChildren, F&& f) const;
    void ensureCapacity();
    void restart();
    void emitOne(const Mat4& world, float scale);
    void advanceClock(float dt);
    void emitFromRate(float seconds);
    void fireBursts(float from, float to);
    void simulate(float dt);
    void age(float dt);
    void updateBounds();
    void killAll() {
        count_ = 0;
        updateBounds();
    }
    uint32_t nextRandom();
    float random01();
    Vec3 randomInSphere();
    bool shapePoint(Vec3& pos, Vec3& dir);  // in the system's local space (mesh shapes: world)
    bool meshPoint(const render::MeshRenderer& mr, Vec3& pos, Vec3& dir);

    // Live particles, capacity_ entries each, the first count_ live.
    std::vector<Vec3> position_, velocity_;
    std::vector<Color32> color_;
    std::vector<float> remaining_, lifetime_, size_;
    int capacity_ = 0;
    int count_ = 0;

    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0;
    double rateCarry_ = 0;
    double noiseTime_ = 0;
    uint64_t rng_ = 0x853c49e6748fea9bull;
    Bounds bounds_{};  // of the positions, in the simulation space
    float maxSize_ = 0, maxSpeed_ = 0;

    // Area-weighted triangle table of the mesh last emitted from.
    MeshPtr cdfMesh_;
    uint64_t cdfVersion_ = 0;
    std::vector<float> triangleCdf_;
    // The mesh renderer's world matrix (and the one for its normals) during one emission.
    struct MeshPlacement {
        bool valid = false;
        Mat4 world{};
        bool haveNormals = false;
        Mat4 normals{};
    } meshPlacement_;
};

// Draws the ParticleSystem on the same object as camera-facing quads, in the blended pass after the
// meshes: Billboard squares of the particle's size, or Stretch quads along the velocity, length
// size × lengthScale + speed × velocityScale. Colour is the particle's colour times the material's
// "_Color" and "_TintColor"; "_MainTex" textures it; an Additive material adds, any other blends.
class ParticleSystemRenderer : public Renderer {
  public:
    static constexpr std::string_view kTypeName = "ParticleSystemRenderer";
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2;
    float velocityScale = 0;

    Bounds bounds() const override;
    void OnEnable() override;
    void OnDisable() override;
    static void reflect(TypeBuilder<ParticleSystemRenderer>& b);

  private:
    Listed<ParticleSystemRenderer> listed_;
};

// One corner of a particle quad, ready to draw as triangles.
struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Appends six vertices (two triangles) per live particle of `ps` as seen from `view`, in world
// space. Reuses `out`'s storage: a warmed-up vector does not allocate.
void buildParticleQuads(const ParticleSystem& ps, const ParticleSystemRenderer& r, const CameraView& view,
                        std::vector<ParticleVertex>& out);

}  // namespace eng::render
