#include "enemies/ExplosiveBarrel.h"

#include "effects/dispersalSetup.h"
#include "enemies/explosionForce.h"

namespace game {

void ExplosiveBarrel::Damage(float amount) {
    health -= amount;
    if (health <= 0) Explode();
}

void ExplosiveBarrel::Explode() {
    if (exploded_) return;
    exploded_ = true;
    detonate(gameObject().engine(), transform().position(),
             {.radius = radius, .power = power, .damage = damage, .waitTime = waitTime});
    // It breaks into particles; its colliders go off at once, so the blast of the next frame does
    // not hurt it, and the object is destroyed once the particles are gone.
    effects::disperseAndDestroy(gameObject());
}

}  // namespace game
