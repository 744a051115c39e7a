#pragma once
// What shots and kills look like: a puff where a bullet strikes, by the surface struck (snow,
// concrete dust, metal sparks, wood splinters, blood on a target's hit box), smoke at the muzzles,
// a tracer along each of the player's bullets, and the fire, smoke and debris of an explosion.
//
// Each kind is one world-space particle system made when the component wakes, sized once; an effect
// moves its system's emitter to the spot and emits a burst there, so any number of effects share the
// system's particles and a steady frame allocates nothing. Puffs, smoke and flames are soft round
// sprites that swell and fade as they age. The fire of an explosion burns on for a while from one
// of a few fire emitters, reused in turn, and may follow what burns (a wreck that rolls on).
//
// Tracers: a bright streak runs behind each bullet the player's rifle fires, from the muzzle of the
// rifle in the hands (below the eye) into the line of sight within the first metres, so it shows
// through the scope as a streak running out to the target; it ends at the point struck.
#include <array>

#include "effects/MaterialType.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace game::effects {

enum class Surface { Snow, Concrete, Metal, Wood, Flesh };

// The surface a bullet hit struck: a target's hit box is flesh, a MaterialType on the object hit or
// its parents says what it is made of, anything else is `ground`.
Surface surfaceOf(const eng::ballistics::BulletHit& h, Surface ground);
Surface surfaceOf(MaterialTypeEnum m);

class ShotEffects : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ShotEffects";
    static constexpr int kFires = 4;
    static constexpr int kTracers = 3;

    Surface ground = Surface::Concrete;  // what untagged surfaces are
    float fireSeconds = 6.f;             // how long an explosion's fire burns
    float tracerLength = 7.f;            // metres of streak behind the bullet
    float tracerWidth = 0.035f;          // at the head
    float tracerConverge = 25.f;         // metres after which the streak runs on the line of sight

    // The scene's effects, if it has them.
    static ShotEffects* find(eng::Engine& e);

    void impact(Surface s, eng::Vec3 at, eng::Vec3 normal);
    void muzzle(eng::Vec3 at, eng::Vec3 forward, float scale = 1.f);
    // A blast at `at` (its base), `scale` times a barrel's; its fire burns `burnSeconds` (the
    // default when negative) and stays on `burning` while that exists.
    void explosion(eng::Vec3 at, float scale = 1.f, float burnSeconds = -1.f,
                   eng::GameObject* burning = nullptr);

    // The system of a kind, for tests and the inspector.
    enum class Kind { Snow, Dust, Sparks, Splinters, Blood, Smoke, Blast, Debris, BlastSmoke, Count };
    eng::render::ParticleSystem* system(Kind k) const;
    eng::render::ParticleSystem* fire(int i) const;       // the flames of fire i
    eng::render::ParticleSystem* fireSmoke(int i) const;  // and the smoke that rises from them
    eng::render::LineRenderer* tracer(int i) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    static void reflect(eng::TypeBuilder<ShotEffects>& b);

  private:
    struct Tracer {
        eng::Ref<eng::render::LineRenderer> line;
        eng::ballistics::BulletId bullet = 0;
        eng::Vec3 origin{}, offset{}, direction{};  // the bullet's start, the muzzle's offset from it
        eng::Vec3 head{};
        float travelled = 0;
        bool landed = false;
        float fade = 0;  // seconds left of a tracer whose bullet has landed
    };
    struct Fire {
        eng::Ref<eng::render::ParticleSystem> flames, smoke;
        eng::ObjRef follow;  // what burns, when it may move
        bool following = false;
        eng::Vec3 offset{};  // where on it
        float left = 0;      // seconds
    };
    void emit(Kind k, eng::Vec3 at, eng::Vec3 dir, int count, float scale = 1.f);
    void onHit(const eng::ballistics::BulletHit& h);
    void onLand(eng::ballistics::BulletId id, const eng::ballistics::BulletHit* hit);
    void startTracer(const eng::ballistics::BulletSpec& shot, eng::ballistics::BulletId id,
                     eng::Vec3 muzzleAt);
    void drawTracer(Tracer& t, float dt);
    std::array<eng::Ref<eng::render::ParticleSystem>, static_cast<size_t>(Kind::Count)> systems_{};
    std::array<Fire, kFires> fires_{};
    std::array<Tracer, kTracers> tracers_{};
    int nextFire_ = 0;
    int nextTracer_ = 0;
    int listener_ = 0;
    int landListener_ = 0;
    eng::Ref<eng::ballistics::SniperRifle> rifle_;
    bool rifleMissing_ = false;      // the last look found none
    uint64_t rifleEnablesSeen_ = 0;  // SniperRifle::enables() then
    int shotsSeen_ = 0;
};

}  // namespace game::effects
