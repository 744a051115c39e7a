#include "enemies/BulletFly.h"

#include <algorithm>

#include "enemies/AIShoot.h"
#include "enemies/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "state/Progress.h"

namespace game {

namespace {
// A uniform value between a and b, whichever is larger.
float between(float a, float b) {
    return eng::Random::range(std::min(a, b), std::max(a, b));
}
}  // namespace

void BulletFly::Start() {
    const int mode = progress::mode();
    if (!(mode != 1 && progress::level() == 4)) {
        _target = nullptr;
        if (eng::GameObject* enemy = gameObject().engine().findWithTag("Enemy"))
            _target = enemy->GetComponent<AIShoot>();
    }
    gameObject().engine().destroy(gameObject(), 3.f);
    auto* line = lineRend.get();
    if (line && _target) {
        line->setEnabled(true);
        if (line->positionCount() < 2) line->setPositionCount(2);
        if (eng::GameObject* s = starrtPos.get()) line->setPosition(0, s->transform().position());
        if (mode == 1)
            if (eng::GameObject* t = _target->target.get())
                line->setPosition(1, t->transform().position() + eng::Vec3{0, 1.1f, 0});
        Invoke("disable", 0.2f);
    }
}

void BulletFly::Fly(eng::Transform& shootPoint, float speed, float xRange, float yRange, int dmg) {
    damage = dmg;
    eng::Vec3 f = shootPoint.forward();
    _direction = {between(f.x, f.x + xRange), between(f.y, f.y + yRange), f.z};
    if (auto* rb = gameObject().GetComponent<eng::physics::Rigidbody>())
        rb->AddForce(_direction * speed * 100.f);
}

void BulletFly::disable() {
    if (auto* line = lineRend.get()) line->setEnabled(false);
}

void BulletFly::FixedUpdate() {
    if (spent_) return;
    auto* rb = gameObject().GetComponent<eng::physics::Rigidbody>();
    if (!rb) return;
    eng::Vec3 v = rb->velocity();
    float step = v.magnitude() * eng::Time::fixedDeltaTime();
    if (step <= 0) return;
    float radius = 0.05f;
    if (auto* sphere = gameObject().GetComponent<eng::physics::SphereCollider>()) radius = sphere->radius;
    // A ray from the centre: it does not see the bullet's own collider, which it starts inside.
    auto h = eng::physics::Physics::Raycast(transform().position(), v / v.magnitude(), step + radius,
                                            eng::physics::kDefaultRaycastLayers,
                                            eng::physics::QueryTriggerInteraction::Ignore);
    if (h && h->gameObject.get() != &gameObject()) hit(h->gameObject.get());
}

void BulletFly::OnCollisionEnter(const eng::Contact& c) {
    hit(c.other);
}

void BulletFly::hit(eng::GameObject* other) {
    if (spent_) return;
    spent_ = true;
    gameObject().engine().destroy(gameObject());
    if (other && other->CompareTag("Player")) {
        eng::Log::info("Killed");
        if (auto* h = other->GetComponent<Health>()) h->DamagePlayer(static_cast<float>(damage));
    }
}

}  // namespace game
