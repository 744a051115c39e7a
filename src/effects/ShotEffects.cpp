/*
 * Turns hits, shots and explosions into particles and streaks, using objects that are created once
 * and reused. Awake builds a system per kind, a pool of looping fires and a pool of tracer lines,
 * then subscribes to the ballistics world. A hit runs through onHit, surfaceOf and impact to emit,
 * which moves the kind's shared system to the spot and fires a burst. explosion claims a fire
 * slot, which Update ages and keeps on its wreck. LateUpdate spots new shots by the rifle's shot
 * count and draws the tracers, while onLand tells a tracer to shrink away.
 */
#include "effects/ShotEffects.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/ballistics/SniperRifle.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

namespace game::effects {

namespace {

using eng::Vec3;
using eng::render::Color;
using eng::render::ParticleSystem;

// How a kind is drawn: a soft round sprite (puffs, smoke, flames) or a hard quad, added onto what
// is behind (fire, sparks), stretched along its motion (sparks, splinters, debris).
enum Style : unsigned { kSoft = 1, kAdditive = 2, kStreak = 4 };
constexpr unsigned kGlow = kSoft | kAdditive;  // fire
constexpr unsigned kSpark = kGlow | kStreak;   // hot streaks

// The look of one kind of particle, copied into a particle system by makeSystem. The tables below
// fill it by position, so a field added or moved here shifts the meaning of their columns.
struct KindLook {
    const char* name;
    Color color;
    float speed, size, lifetime, gravity, angle;
    int maxParticles;
    unsigned style;
    float endSize;  // times its start size when it dies
    Color endTint;  // times its colour when it dies (alpha 0: fades out)
};

// What a particle's colour turns to as it dies.
constexpr Color kFadeOut{1, 1, 1, 0};
constexpr Color kKeep{1, 1, 1, 1};
constexpr Color kCooling{1, 0.5f, 0.2f, 0};
constexpr Color kEmbers{0.7f, 0.25f, 0.1f, 0};
constexpr Color kFlameOut{0.8f, 0.2f, 0.05f, 0};

// One row per kind, in the order of ShotEffects::Kind.
constexpr KindLook kLooks[] = {
    {"SnowPuff", {0.95f, 0.97f, 1.f, 0.9f}, 2.2f, 0.2f, 0.9f, 0.5f, 40, 300, kSoft, 2.4f, kFadeOut},
    {"DustPuff", {0.62f, 0.6f, 0.56f, 0.85f}, 1.6f, 0.22f, 1.2f, 0.1f, 35, 300, kSoft, 2.8f, kFadeOut},
    {"Sparks", {1.f, 0.75f, 0.3f, 1.f}, 9.f, 0.04f, 0.35f, 1.f, 30, 300, kSpark, 0.3f, kCooling},
    {"Splinters", {0.45f, 0.3f, 0.16f, 1.f}, 4.f, 0.05f, 0.7f, 1.f, 35, 200, kStreak, 1.f, kKeep},
    {"Blood", {0.5f, 0.02f, 0.03f, 0.95f}, 2.6f, 0.1f, 0.6f, 1.f, 22, 300, kSoft, 1.8f, kFadeOut},
    {"MuzzleSmoke", {0.75f, 0.75f, 0.74f, 0.45f}, 0.8f, 0.2f, 1.6f, -0.02f, 12, 200, kSoft, 3.5f, kFadeOut},
    {"Blast", {1.f, 0.65f, 0.2f, 1.f}, 7.f, 0.9f, 0.5f, -0.2f, 70, 300, kGlow, 2.6f, kEmbers},
    {"Debris", {0.14f, 0.12f, 0.1f, 1.f}, 8.f, 0.09f, 1.1f, 1.2f, 55, 200, kStreak, 1.f, kKeep},
    {"BlastSmoke", {0.2f, 0.19f, 0.18f, 0.75f}, 2.5f, 1.4f, 4.f, -0.06f, 50, 200, kSoft, 3.2f, kFadeOut},
};
// The two looks of a burning fire stand outside kLooks because they loop and exist once per fire
// slot, not once per Kind.
constexpr KindLook kFlames{
    "Fire", {1.f, 0.55f, 0.15f, 0.9f}, 1.6f, 0.8f, 0.8f, -0.15f, 18, 120, kGlow, 0.35f, kFlameOut};
constexpr KindLook kFireSmoke{
    "FireSmoke", {0.13f, 0.12f, 0.11f, 0.55f}, 1.3f, 0.9f, 3.5f, -0.05f, 12, 120, kSoft, 3.5f, kFadeOut};

// A white disc whose alpha falls off smoothly to its rim, shared by every soft particle.
eng::render::TexturePtr softSprite() {
    // Built on the first call and kept for the rest of the run.
    static const eng::render::TexturePtr tex = [] {
        constexpr int n = 64;
        eng::render::Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres mapped to -1 to 1: column 0 gives about -0.98 and column 63 about
                // 0.98, so the disc is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                // One at the centre, zero from the rim outwards, so the corners stay clear.
                // Squaring it below softens the edge: half way out, k is 0.75 and the alpha 0.5625
                // * 255, rounded to 143.
                const float k = std::max(0.f, 1.f - (dx * dx + dy * dy));
                img.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(k * k * 255.f))});
            }
        auto t = std::make_shared<eng::render::Texture>(std::move(img), "SoftParticle");
        t->wrap = eng::render::WrapMode::Clamp;
        return t;
    }();
    return tex;
}

// Creates a child object of `parent` with a particle system and its renderer, set up from one
// look. A system that does not loop stays silent until emit() asks it for a burst; a looping one
// starts by itself and gets its rate from the caller.
ParticleSystem& makeSystem(eng::GameObject& parent, const KindLook& l, bool looping = false) {
    auto& go = parent.engine().createObject(l.name, &parent.transform());
    auto& ps = go.AddComponent<ParticleSystem>([&](ParticleSystem& p) {
        p.main.loop = looping;
        p.main.playOnAwake = looping;
        p.main.duration = 1;
        p.main.startLifetime = l.lifetime;
        p.main.startSpeed = l.speed;
        p.main.startSize = l.size;
        p.main.startColor = l.color;
        p.main.gravityModifier = l.gravity;
        p.main.maxParticles = l.maxParticles;
        p.main.startSizeSpread = 0.35f;
        p.main.startSpeedSpread = 0.4f;
        p.main.startLifetimeSpread = 0.3f;
        p.main.simulationSpace = eng::render::SimulationSpace::World;
        // Their own seeds: effects leave the game's random numbers (the guns' spread) alone.
        p.main.useAutoRandomSeed = false;
        // The seed comes from the name, so systems of the same look share it.
        p.main.randomSeed = static_cast<uint32_t>(std::hash<std::string_view>{}(l.name));
        p.emission.rateOverTime = 0;
        p.shape.type = eng::render::ShapeType::Cone;
        p.shape.angle = l.angle;
        p.shape.radius = 0.05f;
        // Streaks fly straight; puffs, smoke and flames are stirred by the noise.
        p.noise.enabled = !(l.style & kStreak);
        p.noise.strength = 0.4f;
        p.noise.frequency = 1.5f;
        p.overLifetime.enabled = true;
        p.overLifetime.endSize = l.endSize;
        p.overLifetime.endColor = l.endTint;
    });
    auto& r = go.AddComponent<eng::render::ParticleSystemRenderer>();
    const bool streak = l.style & kStreak;
    r.renderMode =
        streak ? eng::render::ParticleRenderMode::Stretch : eng::render::ParticleRenderMode::Billboard;
    r.lengthScale = 1;
    // Streaks grow longer with speed, so a slowing spark also shortens.
    r.velocityScale = streak ? 0.03f : 0.f;
    const auto kind =
        l.style & kAdditive ? eng::render::ShaderKind::Additive : eng::render::ShaderKind::Transparent;
    auto material = eng::render::makeMaterial({1, 1, 1}, kind, l.name);
    // Without the sprite a particle stays a plain quad, as splinters and debris are.
    if (l.style & kSoft) material->setMainTexture(softSprite());
    r.setSharedMaterial(std::move(material));
    return ps;
}

// A rotation whose +z (the cone's axis) points along `dir`.
eng::Quat facing(Vec3 dir) {
    // A vector of almost no length has no direction to normalise, so the axis points straight up.
    if (dir.sqrMagnitude() < 1e-8f) return eng::Quat::lookRotation(Vec3::up(), Vec3::forward());
    dir = dir.normalized();
    // Within about 18 degrees of the vertical, world up is nearly parallel to `dir` and would
    // leave the roll undefined, so forward serves as the reference instead.
    const Vec3 up = std::fabs(dir.y) > 0.95f ? Vec3::forward() : Vec3::up();
    return eng::Quat::lookRotation(dir, up);
}

const MaterialType* materialOf(eng::GameObject* go) {
    // Climbs to the parents, as a collider may be a child of the object that carries the marker.
    for (eng::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (auto* m = t->gameObject().GetComponent<MaterialType>()) return m;
    return nullptr;
}

// How long a landed tracer takes to run into the point it struck.
constexpr float kTracerFadeSeconds = 0.06f;

}  // namespace

// Reduces the ten materials to the few surfaces that have their own particles. Snow never comes
// from a material; it can only be the `ground` passed to the other overload.
Surface surfaceOf(MaterialTypeEnum m) {
    switch (m) {
        case MaterialTypeEnum::Metall:
            return Surface::Metal;
        case MaterialTypeEnum::Wood:
        case MaterialTypeEnum::Folliage:
            return Surface::Wood;
        case MaterialTypeEnum::Plaster:
        case MaterialTypeEnum::Rock:
        case MaterialTypeEnum::Brick:
        case MaterialTypeEnum::Concrete:
        case MaterialTypeEnum::Dirt:
        case MaterialTypeEnum::Glass:
        case MaterialTypeEnum::Water:
            break;
    }
    return Surface::Concrete;
}

// Hit boxes are tested before materials, so a target bleeds whatever its object is marked as.
// `ground` stands for objects with no marker on them or their parents.
Surface surfaceOf(const eng::ballistics::BulletHit& h, Surface ground) {
    eng::GameObject* go = h.hit.gameObject.get();
    if (eng::ballistics::findHitbox(go)) return Surface::Flesh;
    if (const MaterialType* m = materialOf(go)) return surfaceOf(m->TypeOfMaterial);
    return ground;
}

ShotEffects* ShotEffects::find(eng::Engine& e) {
    return e.findObjectOfType<ShotEffects>();
}

void ShotEffects::Awake() {
    // Rows of kLooks are taken by index and system() looks them up by Kind, so a new Kind needs a
    // row at the same place.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i] = &makeSystem(gameObject(), kLooks[i]);
    for (Fire& f : fires_) {
        for (const KindLook* look : {&kFlames, &kFireSmoke}) {
            ParticleSystem& ps = makeSystem(gameObject(), *look, true);
            // At 40 a second and a lifetime of about 0.8 s some 32 flames are alive at once; the
            // smoke's 10 a second over 3.5 s gives about 35. Both stay below the limit of 120.
            ps.emission.rateOverTime = look == &kFlames ? 40.f : 10.f;
            // Looping systems play on awake, so they are stopped here until an explosion claims
            // them.
            ps.stop();
            (look == &kFlames ? f.flames : f.smoke) = &ps;
        }
    }
    for (Tracer& t : tracers_) {
        auto& go = gameObject().engine().createObject("Tracer", &transform());
        // Point 0 is the tail and point 1 the head; the tail's colour is fully transparent, so the
        // streak fades out backwards.
        auto& line = go.AddComponent<eng::render::LineRenderer>([](eng::render::LineRenderer& l) {
            l.setPositionCount(2);
            l.startColor = {1.f, 0.8f, 0.45f, 0.f};
            l.endColor = {1.f, 0.92f, 0.65f, 0.95f};
        });
        line.setEnabled(false);
        t.line = &line;
    }
    auto& world = eng::ballistics::BallisticsWorld::of(gameObject().engine());
    // The callbacks capture `this`, so the ids are kept for OnDestroy to remove them before the
    // component is gone.
    listener_ = world.addHitListener([this](const eng::ballistics::BulletHit& h) { onHit(h); });
    landListener_ = world.addLandListener(
        [this](eng::ballistics::BulletId id, const eng::ballistics::BulletHit* hit) { onLand(id, hit); });
}

void ShotEffects::OnDestroy() {
    if (auto* w = eng::ballistics::BallisticsWorld::find(gameObject().engine())) {
        w->removeHitListener(listener_);
        w->removeLandListener(landListener_);
    }
}

ParticleSystem* ShotEffects::system(Kind k) const {
    return systems_[static_cast<size_t>(k)].get();
}

// An index outside the pool gives null, as in fireSmoke and tracer; system() has no such check and
// relies on a valid Kind.
ParticleSystem* ShotEffects::fire(int i) const {
    return i >= 0 && i < kFires ? fires_[static_cast<size_t>(i)].flames.get() : nullptr;
}

ParticleSystem* ShotEffects::fireSmoke(int i) const {
    return i >= 0 && i < kFires ? fires_[static_cast<size_t>(i)].smoke.get() : nullptr;
}

eng::render::LineRenderer* ShotEffects::tracer(int i) const {
    return i >= 0 && i < kTracers ? tracers_[static_cast<size_t>(i)].line.get() : nullptr;
}

// Each kind has one system for the whole scene. Moving it for every burst works because its
// particles are simulated in world space: those of earlier bursts stay where they are.
void ShotEffects::emit(Kind k, Vec3 at, Vec3 dir, int count, float scale) {
    ParticleSystem* ps = system(k);
    if (!ps) return;
    eng::Transform& t = ps->transform();
    t.setPosition(at);
    t.setRotation(facing(dir));
    // The system's scale sizes what it emits now (its shape, speed and size); its particles keep
    // that once emitted, so the scale goes back at once.
    t.setLocalScale(Vec3::one() * scale);
    ps->emit(count);
    t.setLocalScale(Vec3::one());
}

// The normal becomes the axis of the cone, so particles spray away from the surface. Concrete and
// wood mix two kinds.
void ShotEffects::impact(Surface s, Vec3 at, Vec3 normal) {
    switch (s) {
        case Surface::Snow:
            emit(Kind::Snow, at, normal, 14);
            break;
        case Surface::Concrete:
            emit(Kind::Dust, at, normal, 12);
            emit(Kind::Debris, at, normal, 3);
            break;
        case Surface::Metal:
            emit(Kind::Sparks, at, normal, 16);
            break;
        case Surface::Wood:
            emit(Kind::Splinters, at, normal, 10);
            emit(Kind::Dust, at, normal, 4);
            break;
        case Surface::Flesh:
            emit(Kind::Blood, at, normal, 18);
            break;
    }
}

void ShotEffects::muzzle(Vec3 at, Vec3 forward, float scale) {
    // The count is cut to a whole number and is at least one: scale 0.6 gives 3.6, so 3 puffs. The
    // scale changes only the number here, not the size of the puffs.
    emit(Kind::Smoke, at, forward, std::max(1, static_cast<int>(6 * scale)));
}

void ShotEffects::explosion(Vec3 at, float scale, float burnSeconds, eng::GameObject* burning) {
    // The floor keeps a zero or negative scale from collapsing or mirroring the effect.
    scale = std::max(0.1f, scale);
    // Half scale gives 30, 8 and 12 particles for the three bursts below; at the floor of 0.1 the
    // debris still gets one.
    auto count = [scale](int n) { return std::max(1, static_cast<int>(static_cast<float>(n) * scale)); };
    emit(Kind::Blast, at + Vec3{0, 0.3f * scale, 0}, Vec3::up(), count(60), scale);
    emit(Kind::Debris, at + Vec3{0, 0.3f * scale, 0}, Vec3::up(), count(16), scale);
    emit(Kind::BlastSmoke, at + Vec3{0, 0.6f * scale, 0}, Vec3::up(), count(24), scale);
    // Slots are taken in turn, so when more than kFires explosions overlap, the oldest fire is
    // moved to the new place.
    Fire& f = fires_[static_cast<size_t>(nextFire_)];
    nextFire_ = (nextFire_ + 1) % kFires;
    f.follow = burning;
    f.following = burning != nullptr;
    // Kept in the wreck's own space, so the fire turns and moves with it.
    f.offset = burning ? burning->transform().inverseTransformPoint(at) : Vec3{};
    // A negative time selects the component's fireSeconds.
    f.left = burnSeconds >= 0 ? burnSeconds : fireSeconds;
    for (ParticleSystem* ps : {f.flames.get(), f.smoke.get()}) {
        if (!ps) continue;
        ps->transform().setPosition(at + Vec3{0, ps == f.smoke.get() ? 0.8f * scale : 0.f, 0});
        ps->transform().setRotation(facing(Vec3::up()));
        // This scale stays on the system while it burns; Update reads it back to find how high the
        // smoke sits.
        ps->transform().setLocalScale(Vec3::one() * scale);
        ps->play();
    }
}

void ShotEffects::Update() {
    const float dt = eng::Time::deltaTime();
    for (Fire& f : fires_) {
        // Burnt-out slots are skipped, so the stop below runs once, in the frame where the time
        // crosses zero.
        if (f.left <= 0) continue;
        f.left -= dt;
        // A fire on a wreck stays on it; once the wreck is gone it burns out where it was.
        eng::GameObject* on = f.following ? f.follow.get() : nullptr;
        for (ParticleSystem* ps : {f.flames.get(), f.smoke.get()}) {
            if (!ps) continue;
            if (on) {
                // The same lift as in explosion: 0.8 times the scale, which is now read from the
                // system's transform.
                const float rise = ps == f.smoke.get() ? 0.8f * ps->transform().localScale().y : 0.f;
                ps->transform().setPosition(on->transform().transformPoint(f.offset) + Vec3{0, rise, 0});
            }
            if (f.left <= 0) ps->stop();
        }
    }
}

void ShotEffects::LateUpdate() {
    // The player's shots: a tracer behind the bullet and, unless the view is through the scope,
    // smoke at the muzzle of the rifle in the hands. Late, so a shot fired this frame shows now.
    // The rifle in the hands, looked for again only when it is put away (a weapon change).
    // After a look that found none in hand, the next waits until a rifle is taken up.
    using eng::ballistics::SniperRifle;
    eng::Engine& e = gameObject().engine();
    SniperRifle* rifle = rifle_.get();
    // Two conditions guard the search: the known rifle is gone or inactive, and either the last
    // search succeeded or the enable count has changed since. This spares a scene without a rifle
    // a search every frame.
    if ((!rifle || !rifle->isActiveAndEnabled()) &&
        (!rifleMissing_ || SniperRifle::enables(e) != rifleEnablesSeen_)) {
        rifleEnablesSeen_ = SniperRifle::enables(e);
        rifle = SniperRifle::active(e);
        rifle_ = rifle;
        rifleMissing_ = rifle == nullptr;
        // Shots the rifle fired before it was taken up count as seen, so changing weapons does not
        // replay smoke or a tracer.
        if (rifle) shotsSeen_ = rifle->shotsFired();
    }
    if (rifle) {
        const int shots = rifle->shotsFired();
        // Compares counts instead of listening for shots; if several were fired since the last
        // frame, only the last bullet gets a tracer.
        if (shots > shotsSeen_) {
            eng::GameObject* flash = rifle->muzzleFlash.get();
            const eng::Transform& at = flash ? flash->transform() : rifle->transform();
            if (eng::ballistics::SniperScope::zoomLevel == 0)
                muzzle(at.position(), rifle->transform().forward(), 0.6f);
            auto& world = eng::ballistics::BallisticsWorld::of(gameObject().engine());
            // The bullet may no longer be in the world, and then there is nothing to trace.
            if (const eng::ballistics::Bullet* b = world.bullet(rifle->lastBullet()))
                startTracer(b->params, b->id, at.position());
        }
        // Copied even when the count went down, so a reset counter does not hide the next shots.
        shotsSeen_ = shots;
    }
    const float dt = eng::Time::deltaTime();
    for (Tracer& t : tracers_) drawTracer(t, dt);
}

void ShotEffects::startTracer(const eng::ballistics::BulletSpec& shot, eng::ballistics::BulletId id,
                              Vec3 muzzleAt) {
    // Reuses the slots in turn, cutting short the oldest streak when all are busy.
    Tracer& t = tracers_[static_cast<size_t>(nextTracer_)];
    nextTracer_ = (nextTracer_ + 1) % kTracers;
    t.bullet = id;
    t.origin = shot.origin;
    t.direction = shot.velocity.normalized();
    // Only the muzzle's offset across the flight: along it, the streak starts where the bullet is.
    t.offset = muzzleAt - shot.origin;
    // Removes the part of the offset along the flight. With direction (0, 0, 1), an offset of
    // (0.1, -0.1, 0.5) becomes (0.1, -0.1, 0).
    t.offset = t.offset - t.direction * eng::dot(t.offset, t.direction);
    t.head = shot.origin;
    t.travelled = 0;
    t.fade = 0;
    t.landed = false;
}

// Moves the matching tracer from flight to fading. A null `hit` means the bullet ended without
// striking anything, and the head then stays where it was last drawn.
void ShotEffects::onLand(eng::ballistics::BulletId id, const eng::ballistics::BulletHit* hit) {
    for (Tracer& t : tracers_) {
        if (t.bullet != id || t.landed) continue;
        if (hit) {
            // The distance is measured from the origin to the point struck, and max keeps the
            // travelled length from shrinking.
            t.travelled = std::max(t.travelled, eng::distance(t.origin, hit->hit.point));
            t.head = hit->hit.point;
        }
        t.landed = true;
        t.fade = kTracerFadeSeconds;
    }
}

// Places one streak for this frame. In flight it follows the live bullet; after landing it keeps
// the head fixed and shortens until the slot is free again. Bullet id 0 marks a free slot.
void ShotEffects::drawTracer(Tracer& t, float dt) {
    eng::render::LineRenderer* line = t.line.get();
    if (!line || t.bullet == 0) return;
    float length = tracerLength;
    if (!t.landed) {
        auto* world = eng::ballistics::BallisticsWorld::find(gameObject().engine());
        const eng::ballistics::Bullet* b = world ? world->bullet(t.bullet) : nullptr;
        if (!b) {
            // Gone without a word (the bullets were cleared): no streak to finish.
            t.bullet = 0;
            line->setEnabled(false);
            return;
        }
        t.head = b->position;
        t.travelled = b->travelled;
        // A bullet without speed keeps the last direction, as a zero vector cannot be normalised.
        if (b->velocity.sqrMagnitude() > 0) t.direction = b->velocity.normalized();
    } else {
        // The tail runs on into the point struck.
        length *= std::max(0.f, t.fade / kTracerFadeSeconds);
        t.fade -= dt;
        if (t.fade <= 0) {
            t.bullet = 0;
            line->setEnabled(false);
            return;
        }
    }
    // Off the muzzle's line at first, on the line of sight once `tracerConverge` metres out.
    auto offsetAt = [&](float travelled) {
        // Falls evenly from 1 at the muzzle to 0. If tracerConverge were 20, a point 5 m out would
        // keep 0.75 of the offset; zero or less turns the offset off.
        const float k = tracerConverge > 0 ? std::max(0.f, 1.f - travelled / tracerConverge) : 0.f;
        return t.offset * k;
    };
    // Stops the tail at the muzzle: a streak 12 m long whose bullet has gone 5 m starts at 0, not
    // at -7.
    const float tailTravelled = std::max(0.f, t.travelled - length);
    const Vec3 head = t.head + offsetAt(t.travelled);
    // The tail lies straight back along the current direction and gets its own offset, larger than
    // the head's because it is nearer the muzzle.
    const Vec3 tail = t.head - t.direction * (t.travelled - tailTravelled) + offsetAt(tailTravelled);
    line->setPosition(0, tail);
    line->setPosition(1, head);
    // Thin near the eye, full width farther out, where it is seen through the scope.
    const float w = tracerWidth * std::clamp(t.travelled / 30.f, 0.15f, 1.f);
    line->endWidth = w;
    line->startWidth = w * 0.3f;
    line->setEnabled(true);
}

void ShotEffects::onHit(const eng::ballistics::BulletHit& h) {
    // Disabling the component silences impacts only here, since the listener itself stays
    // registered.
    if (!enabled()) return;
    Vec3 normal = h.hit.normal;
    // A hit without a usable normal sprays back towards where the bullet came from.
    if (normal.sqrMagnitude() < 1e-6f) normal = h.direction * -1.f;
    impact(surfaceOf(h, ground), h.hit.point, normal);
}

void ShotEffects::reflect(eng::TypeBuilder<ShotEffects>& b) {
    b.field("fireSeconds", &ShotEffects::fireSeconds)
        .field("tracerLength", &ShotEffects::tracerLength)
        .field("tracerWidth", &ShotEffects::tracerWidth);
}

}  // namespace game::effects
