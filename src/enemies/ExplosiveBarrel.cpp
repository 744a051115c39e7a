#include "enemies/ExplosiveBarrel.h"

#include "effects/ShotEffects.h"
#include "effects/dispersalSetup.h"
#include "enemies/explosionForce.h"
#include "platform/audio/AudioSource.h"

namespace game {

namespace {
// Three blasts; the explosion never picks the first, so it is the quiet fallback.
const eng::audio::AudioClip kBlasts[3] = {
    {"explosion_far", 2.5f}, {"explosion_1", 2.2f}, {"explosion_2", 2.6f}};
}  // namespace

void ExplosiveBarrel::Damage(float amount) {
    health -= amount;
    if (health <= 0) Explode();
}

void ExplosiveBarrel::Explode() {
    if (exploded_) return;
    exploded_ = true;
    eng::Engine& e = gameObject().engine();
    if (auto* fx = effects::ShotEffects::find(e)) fx->explosion(transform().position());
    {
        auto batch = e.batch();
        auto& blast = e.createObject("Explosion");
        blast.transform().setPosition(transform().position());
        blast.AddComponent<eng::audio::AudioSource>();
        blast.AddComponent<explosionForce>([&](explosionForce& x) {
            x.radius = radius;
            x.power = power;
            x.damage = damage;
            x.waitTime = waitTime;
            x.explodeSounds = {&kBlasts[0], &kBlasts[1], &kBlasts[2]};
        });
    }
    // It breaks into particles; its colliders go off at once, so the blast of the next frame does
    // not hurt it, and the object is destroyed once the particles are gone.
    effects::disperseAndDestroy(gameObject());
}

}  // namespace game
