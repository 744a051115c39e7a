#pragma once
// What shots and kills look like: a puff where a bullet strikes, by the surface struck (snow,
// concrete dust, metal sparks, wood splinters, blood on a target's hit box), smoke at the muzzles,
// and the fire, smoke and debris of an explosion.
//
// Each kind is one world-space particle system made when the component wakes, sized once; an effect
// moves its system's emitter to the spot and emits a burst there, so any number of effects share the
// system's particles and a steady frame allocates nothing. The fire of an explosion burns on for a
// while from one of a few fire emitters, reused in turn.
#include <array>

#include "effects/MaterialType.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace eng::ballistics {
struct BulletHit;
}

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

    Surface ground = Surface::Concrete;  // what untagged surfaces are
    float fireSeconds = 6.f;             // how long an explosion's fire burns

    // The scene's effects, if it has them.
    static ShotEffects* find(eng::Engine& e);

    void impact(Surface s, eng::Vec3 at, eng::Vec3 normal);
    void muzzle(eng::Vec3 at, eng::Vec3 forward, float scale = 1.f);
    void explosion(eng::Vec3 at);

    // The system of a kind, for tests and the inspector.
    enum class Kind { Snow, Dust, Sparks, Splinters, Blood, Smoke, Blast, Debris, BlastSmoke, Count };
    eng::render::ParticleSystem* system(Kind k) const;
    eng::render::ParticleSystem* fire(int i) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void reflect(eng::TypeBuilder<ShotEffects>& b);

  private:
    void emit(Kind k, eng::Vec3 at, eng::Vec3 dir, int count);
    void onHit(const eng::ballistics::BulletHit& h);
    std::array<eng::Ref<eng::render::ParticleSystem>, static_cast<size_t>(Kind::Count)> systems_{};
    std::array<eng::Ref<eng::render::ParticleSystem>, kFires> fires_{};
    std::array<float, kFires> fireLeft_{};
    int nextFire_ = 0;
    int listener_ = 0;
    int shotsSeen_ = 0;
};

}  // namespace game::effects
