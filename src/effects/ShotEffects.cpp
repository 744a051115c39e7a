#include "effects/ShotEffects.h"

#include <functional>
#include <string_view>

#include "platform/ballistics/Ballistics.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

namespace game::effects {

namespace {

using eng::Vec3;
using eng::render::Color;
using eng::render::ParticleSystem;

struct KindLook {
    const char* name;
    Color color;
    float speed, size, lifetime, gravity, angle;
    int maxParticles;
    bool additive;
    bool stretch;
};

// One row per kind, in the order of ShotEffects::Kind.
constexpr KindLook kLooks[] = {
    {"SnowPuff", {0.95f, 0.97f, 1.f, 0.9f}, 2.2f, 0.16f, 0.9f, 0.5f, 40, 300, false, false},
    {"DustPuff", {0.62f, 0.6f, 0.56f, 0.85f}, 1.6f, 0.18f, 1.1f, 0.15f, 35, 300, false, false},
    {"Sparks", {1.f, 0.75f, 0.3f, 1.f}, 9.f, 0.035f, 0.35f, 1.f, 30, 300, true, true},
    {"Splinters", {0.45f, 0.3f, 0.16f, 1.f}, 4.f, 0.05f, 0.7f, 1.f, 35, 200, false, true},
    {"Blood", {0.5f, 0.02f, 0.03f, 0.95f}, 2.6f, 0.08f, 0.6f, 1.f, 22, 300, false, false},
    {"MuzzleSmoke", {0.75f, 0.75f, 0.74f, 0.45f}, 0.8f, 0.22f, 1.4f, -0.02f, 12, 200, false, false},
    {"Blast", {1.f, 0.6f, 0.15f, 1.f}, 7.f, 0.9f, 0.45f, -0.2f, 70, 300, true, false},
    {"Debris", {0.12f, 0.1f, 0.08f, 1.f}, 11.f, 0.12f, 1.6f, 1.f, 40, 200, false, true},
    {"BlastSmoke", {0.18f, 0.17f, 0.16f, 0.7f}, 2.5f, 1.6f, 4.f, -0.06f, 50, 200, false, false},
};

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
        p.main.simulationSpace = eng::render::SimulationSpace::World;
        // Their own seeds: effects leave the game's random numbers (the guns' spread) alone.
        p.main.useAutoRandomSeed = false;
        p.main.randomSeed = static_cast<uint32_t>(std::hash<std::string_view>{}(l.name));
        p.emission.rateOverTime = 0;
        p.shape.type = eng::render::ShapeType::Cone;
        p.shape.angle = l.angle;
        p.shape.radius = 0.05f;
        p.noise.enabled = !l.stretch;
        p.noise.strength = 0.4f;
        p.noise.frequency = 1.5f;
    });
    auto& r = go.AddComponent<eng::render::ParticleSystemRenderer>();
    r.renderMode =
        l.stretch ? eng::render::ParticleRenderMode::Stretch : eng::render::ParticleRenderMode::Billboard;
    r.lengthScale = 1;
    r.velocityScale = l.stretch ? 0.03f : 0.f;
    r.setSharedMaterial(eng::render::makeMaterial(
        {1, 1, 1}, l.additive ? eng::render::ShaderKind::Additive : eng::render::ShaderKind::Transparent,
        l.name));
    return ps;
}

// A rotation whose +z (the cone's axis) points along `dir`.
eng::Quat facing(Vec3 dir) {
    if (dir.sqrMagnitude() < 1e-8f) return eng::Quat::lookRotation(Vec3::up(), Vec3::forward());
    dir = dir.normalized();
    const Vec3 up = std::fabs(dir.y) > 0.95f ? Vec3::forward() : Vec3::up();
    return eng::Quat::lookRotation(dir, up);
}

const MaterialType* materialOf(eng::GameObject* go) {
    for (eng::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (auto* m = t->gameObject().GetComponent<MaterialType>()) return m;
    return nullptr;
}

}  // namespace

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
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i] = &makeSystem(gameObject(), kLooks[i]);
    const KindLook fireLook{"Fire", {1.f, 0.5f, 0.12f, 0.9f}, 1.6f, 0.7f, 0.7f, -0.15f, 18, 120, true, false};
    for (auto& f : fires_) {
        ParticleSystem& ps = makeSystem(gameObject(), fireLook, true);
        ps.emission.rateOverTime = 40;
        ps.stop();
        f = &ps;
    }
    listener_ = eng::ballistics::BallisticsWorld::of(gameObject().engine())
                    .addHitListener([this](const eng::ballistics::BulletHit& h) { onHit(h); });
}

void ShotEffects::OnDestroy() {
    if (auto* w = eng::ballistics::BallisticsWorld::find(gameObject().engine()))
        w->removeHitListener(listener_);
}

ParticleSystem* ShotEffects::system(Kind k) const {
    return systems_[static_cast<size_t>(k)].get();
}

ParticleSystem* ShotEffects::fire(int i) const {
    return i >= 0 && i < kFires ? fires_[static_cast<size_t>(i)].get() : nullptr;
}

void ShotEffects::emit(Kind k, Vec3 at, Vec3 dir, int count) {
    ParticleSystem* ps = system(k);
    if (!ps) return;
    ps->transform().setPosition(at);
    ps->transform().setRotation(facing(dir));
    ps->emit(count);
}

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
    emit(Kind::Smoke, at, forward, std::max(1, static_cast<int>(6 * scale)));
}

void ShotEffects::explosion(Vec3 at) {
    emit(Kind::Blast, at + Vec3{0, 0.3f, 0}, Vec3::up(), 60);
    emit(Kind::Debris, at + Vec3{0, 0.3f, 0}, Vec3::up(), 30);
    emit(Kind::BlastSmoke, at + Vec3{0, 0.6f, 0}, Vec3::up(), 24);
    const int i = nextFire_;
    nextFire_ = (nextFire_ + 1) % kFires;
    if (ParticleSystem* f = fire(i)) {
        f->transform().setPosition(at);
        f->transform().setRotation(facing(Vec3::up()));
        f->play();
        fireLeft_[static_cast<size_t>(i)] = fireSeconds;
    }
}

void ShotEffects::Update() {
    const float dt = eng::Time::deltaTime();
    for (int i = 0; i < kFires; ++i) {
        float& left = fireLeft_[static_cast<size_t>(i)];
        if (left <= 0) continue;
        left -= dt;
        if (left <= 0)
            if (ParticleSystem* f = fire(i)) f->stop();
    }
    // The player's shots: smoke at the muzzle of the rifle in the hands.
    if (auto* rifle = eng::ballistics::SniperRifle::active(gameObject().engine())) {
        const int shots = rifle->shotsFired();
        if (shots > shotsSeen_) {
            eng::GameObject* flash = rifle->muzzleFlash.get();
            const eng::Transform& at = flash ? flash->transform() : rifle->transform();
            muzzle(at.position(), rifle->transform().forward(), 0.6f);
        }
        shotsSeen_ = shots;
    }
}

void ShotEffects::onHit(const eng::ballistics::BulletHit& h) {
    if (!enabled()) return;
    Vec3 normal = h.hit.normal;
    if (normal.sqrMagnitude() < 1e-6f) normal = h.direction * -1.f;
    impact(surfaceOf(h, ground), h.hit.point, normal);
}

void ShotEffects::reflect(eng::TypeBuilder<ShotEffects>& b) {
    b.field("fireSeconds", &ShotEffects::fireSeconds);
}

}  // namespace game::effects
