/*
 * Fly() resets the state of one flight and shows the tracer; FixedUpdate then ages the bullet,
 * casts a ray over the coming step, and either moves it or ends the flight. Contact and old age
 * both end in retire(), which gives the object back to its pool or destroys it. While spent_ is
 * true, before Fly() and after retire(), the bullet stays inert. Because the object may be reused,
 * Fly() has to reset every value that belongs to a single flight.
 */
#include "enemies/BulletFly.h"

#include <algorithm>

#include "enemies/AIShoot.h"
#include "enemies/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "state/Progress.h"

namespace game {

namespace {
// A uniform value between a and b, whichever is larger.
float between(float a, float b) {
    // The bounds are put in order first, because a negative spread makes the second one the
    // smaller.
    return eng::Random::range(std::min(a, b), std::max(a, b));
}
}  // namespace

void BulletFly::Fly(eng::Transform& shootPoint, float speed, float xRange, float yRange, int dmg,
                    const eng::ObjectTemplate* pool) {
    damage = dmg;
    pool_ = pool;
    spent_ = false;
    age_ = 0;
    eng::Vec3 f = shootPoint.forward();
    // The spread is added along the world's x and y axes, and the result is not normalised again.
    _direction = {between(f.x, f.x + xRange), between(f.y, f.y + yRange), f.z};
    // A power of 1 gives about 40 m/s, or 0.8 m in a 0.02 s step.
    velocity_ = _direction * (speed * kSpeedPerPower);
    showTracer();
}

// The tracer runs from the bullet to where its gun aims, for a moment after the shot.
void BulletFly::showTracer() {
    const int mode = progress::mode();
    if (!(mode != 1 && progress::level() == 4)) {
        // A reused bullet may still hold the gun of an earlier flight, so the reference is emptied
        // before the search.
        _target = nullptr;
        if (eng::GameObject* enemy = gameObject().engine().findWithTag("Enemy"))
            _target = enemy->GetComponent<AIShoot>();
    }
    tracerShown_ = false;
    auto* line = lineRend.get();
    if (!line || !_target) return;
    line->setEnabled(true);
    if (line->positionCount() < 2) line->setPositionCount(2);
    if (eng::GameObject* s = starrtPos.get()) line->setPosition(0, s->transform().position());
    eng::Vec3 end{};
    if (mode == 1)
        if (eng::GameObject* t = _target->target.get())
            end = t->transform().position() + eng::Vec3{0, 1.1f, 0};
    line->setPosition(1, end);
    tracerShown_ = true;
}

void BulletFly::disable() {
    if (auto* line = lineRend.get()) line->setEnabled(false);
}

void BulletFly::FixedUpdate() {
    if (spent_) return;
    const float dt = eng::Time::fixedDeltaTime();
    age_ += dt;
    if (tracerShown_ && age_ >= kTracerSeconds) {
        tracerShown_ = false;
        disable();
    }
    // Checked before the move, so a bullet that has reached its age limit neither travels nor hits
    // anything in this step.
    if (age_ >= kLifetime) return retire();
    const float speed = velocity_.magnitude();
    if (speed <= 0) return;
    const eng::Vec3 dir = velocity_ / speed;
    const float step = speed * dt;
    const eng::Vec3 from = transform().position();
    // Looking ahead over the whole step keeps a fast bullet from jumping through a thin wall. The
    // radius is added for the bullet's front: at 40 m/s and 0.02 s the ray is 0.88 m long.
    auto h = eng::physics::Physics::Raycast(from, dir, step + kRadius, eng::physics::kDefaultRaycastLayers,
                                            eng::physics::QueryTriggerInteraction::Ignore);
    if (h) return hit(h->gameObject.get());
    transform().setPosition(from + dir * step);
}

void BulletFly::hit(eng::GameObject* other) {
    if (other && other->CompareTag("Player")) {
        eng::Log::info("Killed");
        if (auto* h = other->GetComponent<Health>()) h->DamagePlayer(static_cast<float>(damage));
    }
    retire();
}

void BulletFly::retire() {
    spent_ = true;
    tracerShown_ = false;
    // The line may still be on if the bullet lands within 0.2 s, and would otherwise stay on when
    // the object is reused.
    disable();
    if (pool_)
        eng::ObjectPool::of(gameObject().engine()).give(*pool_, gameObject());
    else
        gameObject().engine().destroy(gameObject());
}

}  // namespace game
