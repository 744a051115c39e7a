/*
 * Simulates particles on the CPU and turns them into triangles for drawing. Each LateUpdate steps
 * the system: living particles age and move first, then the clock advances and emits new ones from
 * bursts and the rate, so a newborn is not moved until the next step. Particles sit in parallel
 * arrays, packed without gaps in the first count_ slots, and whatever moves or adds them also
 * maintains the bounds, largest size and top speed used for culling. Positions are in local or
 * world space depending on the simulation space, which decides whether the transform's scale is
 * applied at birth or at drawing.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Drawing.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace eng::render {

namespace {

// Mean of the world scale's axes: how much the system's transform enlarges its particles.
float uniformScale(const Transform& t) {
    // Absolute values keep a mirrored axis from cancelling the others: a scale of (-1, 2, 3) gives
    // 2.
    Vec3 s = t.lossyScale();
    return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.f;
}

// Signed noise in [-1, 1] per axis, from three decorrelated slices of the 2D noise.
Vec3 noiseAt(Vec3 p, float frequency, float scroll) {
    auto n = [](float x, float y) { return mathf::perlinNoise(x, y) * 2.f - 1.f; };
    Vec3 q = p * frequency;
    // Each component samples the plane of the other two axes and so does not change along its own,
    // which leaves the field without divergence: it swirls particles rather than gathering them.
    // The offsets keep the three slices apart.
    return {n(q.y + scroll, q.z + 17.3f), n(q.z + scroll + 31.7f, q.x), n(q.x + scroll + 71.1f, q.y + 5.9f)};
}

// The colour conversions of Color.h, here where the compiler can inline them into the loops.
inline Color unpack(Color32 c) {
    return {float(c.r) / 255.f, float(c.g) / 255.f, float(c.b) / 255.f, float(c.a) / 255.f};
}
inline uint8_t packChannel(float v) {
    // Clamped before the cast, since a float outside the range of uint8_t has no defined
    // conversion; components above 1 are therefore cut to 1. Adding 0.5 rounds to nearest, so 0.5
    // becomes 128.
    return static_cast<uint8_t>((v < 0.f ? 0.f : v > 1.f ? 1.f : v) * 255.f + 0.5f);
}
inline Color32 pack(Color c) {
    return {packChannel(c.r), packChannel(c.g), packChannel(c.b), packChannel(c.a)};
}

// Depth first, parents before their children, and without visiting t itself. The recursion goes on
// through objects that have no particle system, so systems deeper down are still reached.
void forEachDescendant(const Transform& t, const auto& f) {
    for (int i = 0; i < t.childCount(); ++i) {
        const Transform& c = *t.child(i);
        if (auto* ps = c.gameObject().GetComponent<ParticleSystem>()) f(*ps);
        forEachDescendant(c, f);
    }
}

// Settings of the nested modules, registered by name as "module.field".
template <class Mod, class M>
void nested(TypeBuilder<ParticleSystem>& b, std::string_view name, Mod ParticleSystem::*mod, M Mod::*member) {
    // The two member pointers are captured by value and applied in turn, first the module and then
    // its field, so one pair of lambdas serves any setting of any module.
    b.field(
        name, detail::kindFor<M>(),
        [mod, member](const ParticleSystem& ps) { return detail::toValue((ps.*mod).*member); },
        [mod, member](ParticleSystem& ps, const Value& v) { (ps.*mod).*member = detail::fromValue<M>(v); });
}

}  // namespace

// ---- control

template <class F>
void ParticleSystem::forEachSystem(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) forEachDescendant(transform(), f);
}

template <class F>
void ParticleSystem::forEachSystem(bool withChildren, F&& f) const {
    f(*this);
    // The walk finds non-const systems even from a const one; the wrapper passes them on as const
    // so that a query cannot change them.
    if (withChildren) forEachDescendant(transform(), [&](const ParticleSystem& ps) { f(ps); });
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& ps) {
        // Resuming a paused system that was playing must not restart it, or its clock and random
        // sequence would begin again. One that was paused while stopped falls through and starts
        // afresh.
        if (ps.paused_) {
            ps.paused_ = false;
            if (ps.playing_) return;
        }
        // A one-shot system that has finished emitting but still has particles alive is playing
        // without emitting, so playing it again restarts it.
        if (ps.playing_ && ps.emitting_) return;
        ps.restart();
    });
}

// Starts a new cycle from time 0 with a fresh random sequence. Living particles are kept, so a
// restart adds to what is already in the air; clear() is what removes them.
void ParticleSystem::restart() {
    ensureCapacity();
    uint32_t seed = main.useAutoRandomSeed ? static_cast<uint32_t>(Random::generator()()) : main.randomSeed;
    // PCG32 seeding: a fixed stream, the seed mixed into the state.
    rng_ = 0;
    // The order of these steps matters: advancing once from 0 brings in the increment, and the
    // second advance, after the seed is added, spreads the seed through the state so that nearby
    // seeds soon diverge.
    nextRandom();
    rng_ += seed;
    nextRandom();
    time_ = 0;
    rateCarry_ = 0;
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    forEachSystem(withChildren, [behavior](ParticleSystem& ps) {
        // Only emission and the clock end here. step() moves particles whether or not the system
        // is playing, so the remaining ones live out their time unless they are cleared. Lifting
        // the pause lets them do so.
        ps.playing_ = false;
        ps.emitting_ = false;
        ps.paused_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps.killAll();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& ps) { ps.killAll(); });
}

void ParticleSystem::pause(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& ps) { ps.paused_ = true; });
}

bool ParticleSystem::isAlive(bool withChildren) const {
    bool alive = false;
    forEachSystem(withChildren,
                  [&](const ParticleSystem& ps) { alive = alive || ps.playing_ || ps.count_ > 0; });
    return alive;
}

bool ParticleSystem::isPlaying(bool withChildren) const {
    bool any = false;
    forEachSystem(withChildren, [&](const ParticleSystem& ps) { any = any || (ps.playing_ && !ps.paused_); });
    return any;
}

int ParticleSystem::particleCount(bool withChildren) const {
    int n = 0;
    forEachSystem(withChildren, [&](const ParticleSystem& ps) { n += ps.count_; });
    return n;
}

void ParticleSystem::OnEnable() {
    // Only this system is started, not its children: each child system gets its own OnEnable and
    // follows its own playOnAwake.
    if (main.playOnAwake) play(false);
}

void ParticleSystem::OnDisable() {
    stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::LateUpdate() {
    const TimeState& t = gameObject().engine().time();
    step(main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// ---- storage

void ParticleSystem::ensureCapacity() {
    int cap = std::max(0, main.maxParticles);
    if (cap == capacity_) return;
    auto size = static_cast<size_t>(cap);
    position_.resize(size);
    velocity_.resize(size);
    color_.resize(size);
    remaining_.resize(size);
    lifetime_.resize(size);
    size_.resize(size);
    capacity_ = cap;
    count_ = std::min(count_, cap);
}

int ParticleSystem::getParticles(std::span<Particle> out) const {
    // Copies as many as fit in the caller's buffer and returns that number; the slots beyond it
    // are left untouched.
    int n = std::min(count_, static_cast<int>(out.size()));
    const Vec3 *pos = position_.data(), *vel = velocity_.data();
    const Color32* col = color_.data();
    const float *rem = remaining_.data(), *life = lifetime_.data(), *size = size_.data();
    Particle* o = out.data();
    for (size_t k = 0; k < static_cast<size_t>(n); ++k)
        o[k] = {pos[k], vel[k], unpack(col[k]), rem[k], life[k], size[k]};
    return n;
}

void ParticleSystem::setParticles(std::span<const Particle> in, int count) {
    ensureCapacity();
    // The count is limited by the capacity and by the input's length, and a negative one becomes
    // 0. The new particles replace all the old ones.
    int n = std::clamp(count, 0, std::min(capacity_, static_cast<int>(in.size())));
    Bounds b;
    float maxSize = 0, maxSpeedSq = 0;
    Vec3 *pos = position_.data(), *vel = velocity_.data();
    Color32* col = color_.data();
    float *rem = remaining_.data(), *life = lifetime_.data(), *size = size_.data();
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        const Particle& p = in[k];
        pos[k] = p.position;
        vel[k] = p.velocity;
        col[k] = pack(p.startColor);
        rem[k] = p.remainingLifetime;
        life[k] = p.startLifetime;
        size[k] = p.startSize;
        b.encapsulate(p.position);
        maxSize = std::max(maxSize, p.startSize);
        maxSpeedSq = std::max(maxSpeedSq, p.velocity.sqrMagnitude());
    }
    // The bounds and maxima come from the same pass over the input, so no updateBounds() is needed
    // afterwards.
    count_ = n;
    bounds_ = b;
    maxSize_ = maxSize;
    maxSpeed_ = std::sqrt(maxSpeedSq);
}

// Views of the living particles only. Writing through them leaves bounds_, maxSize_ and maxSpeed_
// as they were, so call updateBounds() after changing positions, velocities or sizes.
ParticleArrays ParticleSystem::arrays() {
    auto n = static_cast<size_t>(count_);
    return {std::span(position_.data(), n),
            std::span(velocity_.data(), n),
            std::span(color_.data(), n),
            std::span(remaining_.data(), n),
            std::span(lifetime_.data(), n),
            std::span(size_.data(), n),
            count_};
}

// ---- random source (PCG32: small, fast and the same on every platform)

uint32_t ParticleSystem::nextRandom() {
    uint64_t old = rng_;
    // The state advances by a 64-bit linear step, while the output is mixed from the old state:
    // its upper bits are folded together, then rotated by the top five bits.
    rng_ = old * 6364136223846793005ull + 1442695040888963407ull;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for a 32-bit value, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float ParticleSystem::random01() {
    // Keeps the top 24 bits, as many as a float holds exactly, so the largest result is
    // 16777215/16777216 and 1 is never returned.
    return static_cast<float>(nextRandom() >> 8) * (1.f / 16777216.f);
}

Vec3 ParticleSystem::randomInSphere() {
    // Draws points in the enclosing cube until one falls inside the sphere. About 52% do, so the
    // number of draws varies from call to call.
    for (;;) {
        Vec3 p{random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

// ---- emission

bool ParticleSystem::shapePoint(Vec3& pos, Vec3& dir) {
    if (!shape.enabled) {
        pos = {};
        dir = Vec3::forward();
        return true;
    }
    switch (shape.type) {
        case ShapeType::Sphere: {
            Vec3 p = randomInSphere();
            pos = p * shape.radius;
            // A point almost at the centre has no usable direction of its own, so it goes forward.
            dir = p.sqrMagnitude() > 1e-8f ? p.normalized() : Vec3::forward();
            return true;
        }
        case ShapeType::Box:
            pos = {(random01() - 0.5f) * shape.scale.x, (random01() - 0.5f) * shape.scale.y,
                   (random01() - 0.5f) * shape.scale.z};
            dir = Vec3::forward();
            return true;
        case ShapeType::Cone: {
            // A point on the base disc; its direction leans out with its distance from the axis, by
            // the full angle at the rim.
            float u = std::sqrt(random01());
            float theta = random01() * 2.f * kPi;
            float c = std::cos(theta), s = std::sin(theta);
            pos = Vec3{c, s, 0} * (u * shape.radius);
            // With an angle of 30 degrees, a point halfway to the rim leans out by 15.
            float a = shape.angle * kDeg2Rad * u;
            dir = {std::sin(a) * c, std::sin(a) * s, std::cos(a)};
            return true;
        }
        case ShapeType::MeshRenderer:
        case ShapeType::SkinnedMeshRenderer: {
            const auto& ref =
                shape.type == ShapeType::MeshRenderer ? shape.meshRenderer : shape.skinnedMeshRenderer;
            const render::MeshRenderer* mr = ref.get();
            return mr && meshPoint(*mr, pos, dir);
        }
    }
    return false;
}

// Picks a point spread evenly over the mesh's surface, with its normal as direction, both in world
// space. A triangle is drawn with probability proportional to its area, then a point within it.
// Areas are measured in mesh space, before the renderer's transform.
bool ParticleSystem::meshPoint(const render::MeshRenderer& mr, Vec3& pos, Vec3& dir) {
    MeshPtr mesh = mr.mesh();
    if (!mesh || mesh->triangleCount() == 0) return false;
    if (mesh != cdfMesh_ || mesh->version() != cdfVersion_) {
        // Rebuilt only when the mesh changes.
        triangleCdf_.resize(mesh->triangleCount());
        float total = 0;
        for (size_t t = 0; t < mesh->triangleCount(); ++t) {
            Vec3 a = mesh->positions[mesh->indices[t * 3]], b = mesh->positions[mesh->indices[t * 3 + 1]],
                 c = mesh->positions[mesh->indices[t * 3 + 2]];
            total += cross(b - a, c - a).magnitude() * 0.5f;
            // Running totals: triangles of area 1 and 3 store 1 and 4, so a draw of 0.5 looks up 2
            // and lands in the second.
            triangleCdf_[t] = total;
        }
        cdfMesh_ = mesh;
        cdfVersion_ = mesh->version();
    }
    float total = triangleCdf_.back();
    // Every triangle is degenerate, so there is no surface to choose from.
    if (total <= 0) return false;
    // Finding the first total strictly above the draw skips triangles of zero area, whose total
    // equals the one before. Rounding can bring the product up to the total itself, hence the
    // clamp to the last triangle below.
    size_t t =
        static_cast<size_t>(std::upper_bound(triangleCdf_.begin(), triangleCdf_.end(), random01() * total) -
                            triangleCdf_.begin());
    t = std::min(t, triangleCdf_.size() - 1);
    uint32_t ia = mesh->indices[t * 3], ib = mesh->indices[t * 3 + 1], ic = mesh->indices[t * 3 + 2];
    float u = random01(), v = random01();
    // A pair beyond the diagonal lies in the other half of the parallelogram and is mirrored back:
    // (0.7, 0.6) becomes (0.3, 0.4). This keeps the spread even without drawing again.
    if (u + v > 1.f) {
        u = 1.f - u;
        v = 1.f - v;
    }
    const auto& P = mesh->positions;
    Vec3 local = P[ia] + (P[ib] - P[ia]) * u + (P[ic] - P[ia]) * v;
    Vec3 n = cross(P[ib] - P[ia], P[ic] - P[ia]);
    // Vertex normals are blended with the point's barycentric weights when there is one per
    // position; otherwise the face normal from the cross product stands.
    if (mesh->normals.size() == P.size()) {
        const auto& N = mesh->normals;
        n = N[ia] * (1.f - u - v) + N[ib] * u + N[ic] * v;
    }
    // Filled by the first particle of an emit() call and reused by the rest, which is why emit()
    // resets it before and after its loop.
    if (!meshPlacement_.valid) meshPlacement_ = {true, worldMatrix(mr.transform())};
    const Mat4& m = meshPlacement_.world;
    if (!meshPlacement_.haveNormals) {
        // Normals need the inverse transpose: under uneven scaling the plain matrix would tilt
        // them away from the surface.
        meshPlacement_.normals = m.inverse().transposed();
        meshPlacement_.haveNormals = true;
    }
    pos = m.transformPoint(local);
    dir = meshPlacement_.normals.transformVector(n).normalized();
    return true;
}

// Adds one particle at the end of the arrays, converted to the simulation space. The caller must
// have made sure that count_ is below capacity_, as nothing here checks it. If the shape yields no
// point, nothing is added.
void ParticleSystem::emitOne(const Mat4& world, float scale) {
    Vec3 pos, dir;
    if (!shapePoint(pos, dir)) return;
    bool meshShape = shape.enabled &&
                     (shape.type == ShapeType::MeshRenderer || shape.type == ShapeType::SkinnedMeshRenderer);
    bool local = main.simulationSpace == SimulationSpace::Local;
    Vec3 p, v;
    // A spread of 0.2 gives factors from 0.8 up to 1.2. A spread of 0 draws no random number, so
    // turning one on shifts the sequence for everything after it.
    auto spread = [this](float f) { return f > 0 ? 1.f + f * (2.f * random01() - 1.f) : 1.f; };
    float size = main.startSize * spread(main.startSizeSpread);
    const float speed = main.startSpeed * spread(main.startSpeedSpread);
    const float life = main.startLifetime * spread(main.startLifetimeSpread);
    if (local) {
        // Local particles are drawn through the transform, which applies its scale.
        if (meshShape) {
            p = transform().inverseTransformPoint(pos);
            dir = transform().inverseTransformDirection(dir);
        } else {
            p = pos;
        }
        v = dir * speed;
    } else {
        if (meshShape) {
            p = pos;
        } else {
            p = world.transformPoint(pos);
            dir = transform().transformDirection(dir);
        }
        // World particles are drawn without the transform, so its scale goes into speed and size
        // now, once. Later changes of scale do not affect those already born.
        v = dir * (speed * scale);
        size *= scale;
    }
    auto k = static_cast<size_t>(count_++);
    position_[k] = p;
    velocity_[k] = v;
    color_[k] = pack(main.startColor);
    remaining_[k] = life;
    lifetime_[k] = life;
    size_[k] = size;
    // Extends the bounds and maxima rather than recomputing them, so they cover the newborn in the
    // same frame.
    bounds_.encapsulate(p);
    maxSize_ = std::max(maxSize_, size);
    maxSpeed_ = std::max(maxSpeed_, v.magnitude());
}

void ParticleSystem::emit(int count) {
    ensureCapacity();
    if (count <= 0 || count_ >= capacity_) return;
    Mat4 world = worldMatrix(transform());
    float scale = uniformScale(transform());
    // Nothing moves while one call emits: a mesh shape's placement is worked out once for all.
    meshPlacement_ = {};
    // Emission stops at capacity and the remainder is dropped, not held over. An attempt for which
    // the shape gives no point still uses up one of the count.
    for (int i = 0; i < count && count_ < capacity_; ++i) emitOne(world, scale);
    meshPlacement_ = {};
}

void ParticleSystem::emitFromRate(float seconds) {
    if (!emission.enabled || emission.rateOverTime <= 0) return;
    // The carry holds the fraction of a particle still owed. At 10 per second and steps of 0.03 s
    // it reaches 0.3, 0.6, 0.9 and 1.2; the fourth step emits one and keeps 0.2.
    rateCarry_ += double(emission.rateOverTime) * double(seconds);
    // The small allowance keeps a whole number of particles per second from losing one to rounding.
    auto n = static_cast<int>(std::floor(rateCarry_ + 1e-6));
    // The allowance can round up a carry just short of a whole number, which would leave it
    // slightly negative.
    rateCarry_ = std::max(0.0, rateCarry_ - n);
    emit(n);
}

void ParticleSystem::fireBursts(float from, float to) {
    if (!emission.enabled) return;
    for (const ParticleBurst& b : emission.bursts)
        if (b.time >= from && b.time < to) emit(b.count);
}

// Splits the step at the ends of cycles so that bursts fire in the right one. With a duration of
// 1, a clock at 0.9 and a step of 0.3, it covers 0.9 to 1.0, wraps, then covers 0 to 0.2. Without
// looping, emission ends at the duration and the rest of the step is ignored.
void ParticleSystem::advanceClock(float dt) {
    // The floor keeps a zero or negative duration from producing spans that make no progress.
    const float duration = std::max(main.duration, 1e-3f);
    float left = dt;
    // A frame longer than many cycles only replays a bounded number of them.
    for (int cycles = 0; emitting_ && left > 0 && cycles < 64; ++cycles) {
        bool reachesEnd = left >= duration - time_;
        float span = reachesEnd ? duration - time_ : left;
        fireBursts(time_, time_ + span);
        emitFromRate(span);
        left -= span;
        time_ = reachesEnd ? duration : time_ + span;
        if (reachesEnd) {
            if (main.loop) {
                time_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
}

// ---- simulation

void ParticleSystem::step(float dt) {
    if (paused_ || dt <= 0) return;
    ensureCapacity();
    simulate(dt);
    if (playing_) {
        // Runs after simulate(), which has just freed the slots of dead particles for new ones.
        advanceClock(dt);
        // A one-shot system finishes only when its last particle is gone; until then isPlaying()
        // stays true.
        if (!emitting_ && count_ == 0) playing_ = false;
    }
}

void ParticleSystem::simulate(float dt) {
    if (nothingDraws(gameObject().engine())) {
        age(dt);
        return;
    }
    Vec3 g = gravity * (main.gravityModifier * dt);
    // Velocities are kept in the simulation space, so world gravity is turned into the local frame
    // for local particles.
    if (main.simulationSpace == SimulationSpace::Local) g = transform().inverseTransformDirection(g);
    const bool useNoise = noise.enabled && noise.strength != 0;
    if (useNoise) noiseTime_ += double(dt) * double(noise.scrollSpeed);
    const float scroll = static_cast<float>(noiseTime_);
    const float noiseStep = noise.strength * dt;

    Bounds b;
    float maxSize = 0, maxSpeedSq = 0;
    int w = 0;
    // Compacts in place while moving: w never passes i, so a slot is overwritten only after it has
    // been read. The dead are skipped and the survivors keep their order.
    for (int i = 0; i < count_; ++i) {
        auto k = static_cast<size_t>(i);
        float r = remaining_[k] - dt;
        if (r <= 0) continue;
        Vec3 v = velocity_[k] + g;
        // Uses the velocity already changed by gravity. Noise then shifts the position alone, so
        // it never builds up in the velocity.
        Vec3 p = position_[k] + v * dt;
        if (useNoise) p += noiseAt(p, noise.frequency, scroll) * noiseStep;
        auto o = static_cast<size_t>(w++);
        position_[o] = p;
        velocity_[o] = v;
        remaining_[o] = r;
        color_[o] = color_[k];
        lifetime_[o] = lifetime_[k];
        size_[o] = size_[k];
        b.encapsulate(p);
        maxSize = std::max(maxSize, size_[o]);
        maxSpeedSq = std::max(maxSpeedSq, v.sqrMagnitude());
    }
    count_ = w;
    bounds_ = b;
    maxSize_ = maxSize;
    maxSpeed_ = std::sqrt(maxSpeedSq);
}

// Without a picture the particles only age and die, so that their number, and everything that
// counts them, stays as it would be; they keep the place and speed they were born with. The bounds
// of their birth places still hold them all.
void ParticleSystem::age(float dt) {
    int w = 0;
    for (int i = 0; i < count_; ++i) {
        auto k = static_cast<size_t>(i);
        float r = remaining_[k] - dt;
        if (r <= 0) continue;
        auto o = static_cast<size_t>(w++);
        // Until the first death the slots coincide and only the remaining time has to be written.
        if (o != k) {
            position_[o] = position_[k];
            velocity_[o] = velocity_[k];
            color_[o] = color_[k];
            lifetime_[o] = lifetime_[k];
            size_[o] = size_[k];
        }
        remaining_[o] = r;
    }
    count_ = w;
}

void ParticleSystem::updateBounds() {
    Bounds b;
    float maxSize = 0, maxSpeedSq = 0;
    for (size_t k = 0; k < static_cast<size_t>(count_); ++k) {
        b.encapsulate(position_[k]);
        maxSize = std::max(maxSize, size_[k]);
        maxSpeedSq = std::max(maxSpeedSq, velocity_[k].sqrMagnitude());
    }
    bounds_ = b;
    maxSize_ = maxSize;
    maxSpeed_ = std::sqrt(maxSpeedSq);
}

// World bounds of the particles, padded by half the largest size at its greatest growth over a
// lifetime, plus what the renderer asks for. Local bounds are padded before they are transformed,
// so the padding is scaled too. With no particles the result is an empty Bounds.
Bounds ParticleSystem::bounds(float extra) const {
    if (count_ == 0 || bounds_.empty()) return {};
    const float grow =
        overLifetime.enabled ? std::max({overLifetime.startSize, overLifetime.endSize, 0.f}) : 1.f;
    Vec3 pad = Vec3::one() * (maxSize_ * grow * 0.5f + extra);
    Bounds b{bounds_.min - pad, bounds_.max + pad};
    if (main.simulationSpace == SimulationSpace::Local) b = transformBounds(b, worldMatrix(transform()));
    return b;
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& b) {
    using PS = ParticleSystem;
    nested(b, "main.duration", &PS::main, &ParticleMainModule::duration);
    nested(b, "main.loop", &PS::main, &ParticleMainModule::loop);
    nested(b, "main.playOnAwake", &PS::main, &ParticleMainModule::playOnAwake);
    nested(b, "main.startLifetime", &PS::main, &ParticleMainModule::startLifetime);
    nested(b, "main.startSpeed", &PS::main, &ParticleMainModule::startSpeed);
    nested(b, "main.startSize", &PS::main, &ParticleMainModule::startSize);
    nested(b, "main.gravityModifier", &PS::main, &ParticleMainModule::gravityModifier);
    nested(b, "main.maxParticles", &PS::main, &ParticleMainModule::maxParticles);
    nested(b, "main.startSizeSpread", &PS::main, &ParticleMainModule::startSizeSpread);
    nested(b, "main.startSpeedSpread", &PS::main, &ParticleMainModule::startSpeedSpread);
    nested(b, "main.startLifetimeSpread", &PS::main, &ParticleMainModule::startLifetimeSpread);
    nested(b, "main.simulationSpace", &PS::main, &ParticleMainModule::simulationSpace);
    nested(b, "main.useAutoRandomSeed", &PS::main, &ParticleMainModule::useAutoRandomSeed);
    nested(b, "main.randomSeed", &PS::main, &ParticleMainModule::randomSeed);
    nested(b, "main.useUnscaledTime", &PS::main, &ParticleMainModule::useUnscaledTime);
    nested(b, "emission.enabled", &PS::emission, &ParticleEmissionModule::enabled);
    nested(b, "emission.rateOverTime", &PS::emission, &ParticleEmissionModule::rateOverTime);
    nested(b, "shape.enabled", &PS::shape, &ParticleShapeModule::enabled);
    nested(b, "shape.shapeType", &PS::shape, &ParticleShapeModule::type);
    nested(b, "shape.radius", &PS::shape, &ParticleShapeModule::radius);
    nested(b, "shape.angle", &PS::shape, &ParticleShapeModule::angle);
    nested(b, "noise.enabled", &PS::noise, &ParticleNoiseModule::enabled);
    nested(b, "noise.strength", &PS::noise, &ParticleNoiseModule::strength);
    nested(b, "noise.frequency", &PS::noise, &ParticleNoiseModule::frequency);
    nested(b, "noise.scrollSpeed", &PS::noise, &ParticleNoiseModule::scrollSpeed);
    nested(b, "overLifetime.enabled", &PS::overLifetime, &ParticleOverLifetimeModule::enabled);
    nested(b, "overLifetime.startSize", &PS::overLifetime, &ParticleOverLifetimeModule::startSize);
    nested(b, "overLifetime.endSize", &PS::overLifetime, &ParticleOverLifetimeModule::endSize);
    // These three have a getter and no setter, and they report on this system alone, leaving out
    // its children.
    b.field("particleCount", ValueKind::Int,
            [](const PS& ps) { return Value(int32_t(ps.particleCount(false))); })
        .field("isPlaying", ValueKind::Bool, [](const PS& ps) { return Value(ps.isPlaying(false)); })
        .field("isAlive", ValueKind::Bool, [](const PS& ps) { return Value(ps.isAlive(false)); });
}

// ---- drawing

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = gameObject().GetComponent<ParticleSystem>();
    if (!ps) return {};
    // Half the longest possible streak, built from the largest size and top speed with the same
    // formula buildParticleQuads() uses for each particle's length.
    float extra =
        renderMode == ParticleRenderMode::Stretch
            ? ps->maxParticleSize() * lengthScale * 0.5f + ps->maxParticleSpeed() * velocityScale * 0.5f
            : 0.f;
    return ps->bounds(extra);
}

void ParticleSystemRenderer::reflect(TypeBuilder<ParticleSystemRenderer>& b) {
    reflectRenderer(b);
    b.field("renderMode", &ParticleSystemRenderer::renderMode)
        .field("lengthScale", &ParticleSystemRenderer::lengthScale)
        .field("velocityScale", &ParticleSystemRenderer::velocityScale);
}

// Appends two triangles per particle, in world space, to what out already holds. Billboards take
// the camera's right and up axes; stretched particles lie along their velocity and turn about it
// to face the camera.
void buildParticleQuads(const ParticleSystem& ps, const ParticleSystemRenderer& r, const CameraView& view,
                        std::vector<ParticleVertex>& out) {
    const int n = ps.particleCount(false);
    if (n == 0) return;
    auto* self = const_cast<ParticleSystem*>(&ps);  // read only: arrays() hands out mutable spans
    ParticleArrays a = self->arrays();
    const bool local = ps.main.simulationSpace == SimulationSpace::Local;
    const Mat4 world = local ? worldMatrix(ps.transform()) : Mat4::identity();
    // World particles already had the scale applied by emitOne(); applying it here as well would
    // count it twice.
    const float sizeScale = local ? uniformScale(ps.transform()) : 1.f;
    Color tint = Color::white();
    if (MaterialPtr m = r.sharedMaterial()) tint = m->getColor("_Color") * m->getColor("_TintColor");
    const Vec3 camRight = view.rotation * Vec3::right(), camUp = view.rotation * Vec3::up(),
               camForward = view.rotation * Vec3::forward();
    const bool stretch = r.renderMode == ParticleRenderMode::Stretch;

    const size_t first = out.size();
    // Sized once and then filled through a raw pointer, so each pass of the loop below must write
    // exactly one quad.
    out.resize(first + static_cast<size_t>(n) * 6);
    ParticleVertex* w = out.data() + first;
    auto quad = [&w](Vec3 c, Vec3 du, Vec3 dv, Color col) {
        // Corners c - du - dv, c + du - dv, c + du + dv, c - du + dv; uv across du and up dv.
        Vec3 a = c - du - dv, b = c + du - dv, d = c + du + dv, e = c - du + dv;
        w[0] = {a, {0, 0}, col};
        w[1] = {b, {1, 0}, col};
        w[2] = {d, {1, 1}, col};
        w[3] = {a, {0, 0}, col};
        w[4] = {d, {1, 1}, col};
        w[5] = {e, {0, 1}, col};
        w += 6;
    };

    const ParticleOverLifetimeModule& life = ps.overLifetime;
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        Vec3 p = local ? world.transformPoint(a.position[k]) : a.position[k];
        const float age = ParticleOverLifetimeModule::age(a.remainingLifetime[k], a.startLifetime[k]);
        float size = a.startSize[k] * sizeScale * life.size(age);
        Color col = unpack(a.startColor[k]) * tint * life.color(age);
        float half = size * 0.5f;
        if (stretch) {
            Vec3 v = local ? world.transformVector(a.velocity[k]) : a.velocity[k];
            float speed = v.magnitude();
            // Under an orthographic camera all sight lines are parallel, so the direction is the
            // same for every particle.
            Vec3 toCam = view.orthographic ? -camForward : (view.position - p).normalized();
            if (speed > 1e-5f) {
                Vec3 axis = v / speed;
                Vec3 side = cross(axis, toCam);
                float sl = side.magnitude();
                // Both vectors are of unit length, so sl is the sine of the angle between motion
                // and sight line. Near 0 the particle moves straight along the view and no side
                // can be derived, so it falls back to a billboard, as one that hardly moves does.
                if (sl > 1e-4f) {
                    // Centred on the particle, along its motion.
                    float len = size * r.lengthScale + speed * r.velocityScale;
                    quad(p, side * (half / sl), axis * (len * 0.5f), col);
                    continue;
                }
            }
        }
        quad(p, camRight * half, camUp * half, col);
    }
}

}  // namespace eng::render
