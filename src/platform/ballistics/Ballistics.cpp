/*
 * Simulates bullets as points that move by fixed steps and are tested against colliders along each
 * step's segment. advance() and sweep() are shared by the live step() and by predict() and
 * trajectory(), so forecasts follow the same rules as real flight. step() first moves the bullets
 * and collects those that ended, then removes them one by one, tells the land listeners and passes
 * hits to deliver(). directHit() builds a hit without any flight. Callbacks may change the bullet
 * and listener lists, and the code's copies and repeated lookups exist for that.
 */
#include "platform/ballistics/Ballistics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace eng::ballistics {

const char* bodyPartName(BodyPart p) {
    switch (p) {
        case BodyPart::Body:
            return "body";
        case BodyPart::Head:
            return "head";
        case BodyPart::Limb:
            return "limb";
        case BodyPart::None:
            // Leaves the switch to share the final return, which also covers values outside the
            // enumerators.
            break;
    }
    return "none";
}

// Climbs from the struck object to the root, so a collider on a child reaches a receiver on its
// parent. The nearest receiver wins, components being destroyed are passed over, and a null object
// gives null.
BulletReceiver* findReceiver(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (Component* c : t->gameObject().components())
            if (!c->isDestroying())
                if (auto* r = dynamic_cast<BulletReceiver*>(c)) return r;
    return nullptr;
}

Hitbox* findHitbox(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (auto* h = t->gameObject().GetComponent<Hitbox>()) return h;
    return nullptr;
}

// Both hooks capture this, so the destructor has to remove them before the object goes away.
BallisticsWorld::BallisticsWorld(Engine& e) : engine_(e) {
    fixedHook_ = e.fixedStepHooks().add([this] { step(engine_.time().fixedDeltaTime); });
    unloadHook_ = e.sceneUnloadHooks().add([this] { clear(); });
}

BallisticsWorld::~BallisticsWorld() {
    engine_.fixedStepHooks().remove(fixedHook_);
    engine_.sceneUnloadHooks().remove(unloadHook_);
}

BallisticsWorld& BallisticsWorld::of(Engine& e) {
    return e.service<BallisticsWorld>();
}
BallisticsWorld* BallisticsWorld::find(const Engine& e) {
    return e.findService<BallisticsWorld>();
}

void BallisticsWorld::advance(Vec3& pos, Vec3& vel, float dt) const {
    // Constant acceleration over the step, so the path does not depend on the step length.
    Vec3 acc = gravity + wind * windFactor;
    // Position moves by the mean of old and new velocity. From rest with an acceleration of -10
    // and dt 0.1, velocity becomes -1 and the move is -0.05.
    Vec3 next = vel + acc * dt;
    // The floor at 0 keeps strong drag from reversing the bullet: airDrag 20 with dt 0.1 would
    // give a factor of -1.
    if (airDrag > 0) next *= std::max(0.f, 1.f - airDrag * dt);
    pos += (vel + next) * (0.5f * dt);
    vel = next;
}

// Gives the first acceptable hit on the segment and where the movement ends: the hit point, or
// `to` when nothing is struck. It takes hits in the order RaycastAll returns them, so it relies on
// the nearest coming first.
BallisticsWorld::Sweep BallisticsWorld::sweep(Vec3 from, Vec3 to, const BulletSpec& params) const {
    Sweep s{std::nullopt, to};
    Vec3 d = to - from;
    float len = d.magnitude();
    // Also keeps the division by len below away from zero.
    if (len <= 1e-6f) return s;
    auto hits = physics::Physics::RaycastAll(from, d / len, len, params.layerMask,
                                             physics::QueryTriggerInteraction::Ignore);
    GameObject* ignore = params.ignoreRoot.get();
    GameObject* through = params.passThrough.get();
    // True for the root itself and anything beneath it, so ignoring a shooter ignores its child
    // colliders too. A null root matches nothing.
    auto under = [](GameObject* go, GameObject* root) {
        return root && (go == root || go->transform().isChildOf(root->transform()));
    };
    for (auto& h : hits) {
        GameObject* go = h.gameObject.get();
        if (!go) continue;
        if (under(go, ignore) || under(go, through)) continue;
        s.hit = h;
        s.end = h.point;
        break;
    }
    return s;
}

BulletHit BallisticsWorld::makeHit(const physics::RaycastHit& h, Vec3 velocity, const BulletSpec& params,
                                   float age) const {
    BulletHit b;
    b.hit = h;
    b.velocity = velocity;
    b.direction = velocity.normalized();
    Hitbox* box = findHitbox(h.gameObject.get());
    // Without a hitbox the hit still counts, with no part and a multiplier of 1. Damage 20 on a
    // box with multiplier 1.5 gives 30.
    b.part = box ? box->part : BodyPart::None;
    b.damage = params.damage * (box ? box->damageMultiplier : 1.f);
    b.impulse = params.impulse;
    b.shooter = params.shooter;
    b.flightTime = age;
    return b;
}

// Flies a bullet to its end at once without adding it to the world. The result matches a later
// shot only while colliders, wind and the other settings stay the same. The flight time counts
// whole fixed steps, including the one in which the hit falls.
std::optional<BulletHit> BallisticsWorld::predict(const BulletSpec& params, float* flightTime) const {
    const float dt = engine_.time().fixedDeltaTime;
    Vec3 pos = params.origin, vel = params.velocity;
    float age = 0, travelled = 0;
    // Limits are checked between steps, so the last step may overshoot: at 3 units a step and a
    // maxDistance of 100, flight ends at 102.
    while (age < params.maxLifetime && travelled < params.maxDistance) {
        Vec3 from = pos;
        advance(pos, vel, dt);
        age += dt;
        Sweep s = sweep(from, pos, params);
        if (s.hit) {
            physics::RaycastHit h = *s.hit;
            // The sweep measures from the start of this step; adding the earlier steps gives the
            // distance flown since the origin.
            h.distance = travelled + h.distance;
            if (flightTime) *flightTime = age;
            return makeHit(h, vel, params, age);
        }
        travelled += distance(from, pos);
    }
    if (flightTime) *flightTime = age;
    return std::nullopt;
}

// Same flight as predict(), keeping one point per step. The list starts with the origin, even when
// maxPoints is 0, and ends at the impact point if something is struck. `landing` is emptied first,
// so it stays empty when the path ends without a hit.
std::vector<Vec3> BallisticsWorld::trajectory(const BulletSpec& params, int maxPoints,
                                              std::optional<BulletHit>* landing) const {
    const float dt = engine_.time().fixedDeltaTime;
    if (landing) landing->reset();
    std::vector<Vec3> pts{params.origin};
    Vec3 pos = params.origin, vel = params.velocity;
    float age = 0, travelled = 0;
    while (static_cast<int>(pts.size()) < maxPoints && age < params.maxLifetime &&
           travelled < params.maxDistance) {
        Vec3 from = pos;
        advance(pos, vel, dt);
        age += dt;
        Sweep s = sweep(from, pos, params);
        pts.push_back(s.end);
        if (s.hit) {
            if (landing) {
                physics::RaycastHit h = *s.hit;
                h.distance = travelled + h.distance;
                *landing = makeHit(h, vel, params, age);
            }
            break;
        }
        travelled += distance(from, pos);
    }
    return pts;
}

// The bullet stays at its origin until the next step(). With zero velocity there is no direction
// to look along, so the visual keeps the default rotation.
BulletId BallisticsWorld::fire(const BulletSpec& params) {
    Bullet b;
    b.id = nextId_++;
    b.params = params;
    b.position = params.origin;
    b.velocity = params.velocity;
    if (params.visual) {
        Quat rot = params.velocity.sqrMagnitude() > 0 ? Quat::lookRotation(params.velocity) : Quat{};
        b.visual = &engine_.instantiate(*params.visual, params.origin, rot);
    }
    bullets_.push_back(std::move(b));
    return bullets_.back().id;
}

const Bullet* BallisticsWorld::bullet(BulletId id) const {
    for (const auto& b : bullets_)
        if (b.id == id) return &b;
    return nullptr;
}

// Drops bullets without calling the land listeners.
void BallisticsWorld::clear() {
    for (auto& b : bullets_)
        if (GameObject* v = b.visual.get()) engine_.destroy(*v);
    bullets_.clear();
}

void BallisticsWorld::step(float dt) {
    if (bullets_.empty()) return;
    struct Landing {
        BulletId id;
        std::optional<BulletHit> hit;
    };
    // Landings are handled after the loop because callbacks may call fire() or clear(), which
    // would invalidate the iteration over bullets_.
    std::vector<Landing> landed;
    for (auto& b : bullets_) {
        Vec3 from = b.position;
        advance(b.position, b.velocity, dt);
        b.age += dt;
        Sweep s = sweep(from, b.position, b.params);
        if (s.hit) {
            physics::RaycastHit h = *s.hit;
            h.distance = b.travelled + h.distance;
            b.position = h.point;
            landed.push_back({b.id, makeHit(h, b.velocity, b.params, b.age)});
        } else {
            b.travelled += distance(from, b.position);
            // Only a bullet that struck nothing can expire, so a hit in its last permitted step
            // still counts.
            if (b.age >= b.params.maxLifetime || b.travelled >= b.params.maxDistance)
                landed.push_back({b.id, {}});
        }
        if (GameObject* v = b.visual.get()) {
            v->transform().setPosition(b.position);
            if (b.velocity.sqrMagnitude() > 0) v->transform().setRotation(Quat::lookRotation(b.velocity));
        }
    }
    for (auto& l : landed) {
        // Looked up again by id, since an earlier callback may have moved or removed bullets. If
        // one called clear(), the remaining landings are skipped.
        auto it =
            std::find_if(bullets_.begin(), bullets_.end(), [&](const Bullet& b) { return b.id == l.id; });
        if (it == bullets_.end()) continue;
        if (GameObject* v = it->visual.get()) engine_.destroy(*v);
        // Erased before the callbacks, so bullet(id) already returns null inside them.
        bullets_.erase(it);
        // Iterating a copy lets a listener add or remove listeners. One removed during the round
        // is still called in it.
        auto listeners = landListeners_;
        // The pointer is null for an expired bullet, and otherwise points into the local list, so
        // a listener must copy the hit to keep it.
        for (auto& [id, fn] : listeners) fn(l.id, l.hit ? &*l.hit : nullptr);
        if (l.hit) deliver(*l.hit);
    }
}

// Uses the same receiver lookup as deliver() but applies nothing; false when no receiver is found.
bool BallisticsWorld::wouldKill(const BulletHit& hit) {
    BulletReceiver* r = findReceiver(hit.hit.gameObject.get());
    return r && r->wouldKill(hit);
}

// The order is fixed: the last hit is stored, then listeners run, then the receiver reacts, and
// the physical push comes last. The push needs a non-kinematic rigidbody and a positive impulse.
void BallisticsWorld::deliver(const BulletHit& hit) {
    last_ = {true, hit.hit, hit.direction, hit.part};
    auto listeners = hitListeners_;
    for (auto& [id, fn] : listeners) fn(hit);
    if (BulletReceiver* r = findReceiver(hit.hit.gameObject.get())) r->OnBulletHit(hit);
    if (physics::Rigidbody* rb = hit.hit.rigidbody.get(); rb && !rb->isKinematic && hit.impulse > 0)
        rb->AddForceAtPosition(hit.direction * hit.impulse, hit.hit.point, physics::ForceMode::Impulse);
}

// Picks the first hitbox of the wanted part, else the first hitbox of all, else the target itself.
// The reported part and multiplier are those of the box chosen, so asking for a head on a target
// with only a body box gives a body hit.
BulletHit BallisticsWorld::directHit(GameObject& target, BodyPart part, Vec3 from, float damage,
                                     ObjRef shooter) const {
    std::vector<Hitbox*> boxes;
    target.GetComponentsInChildren<Hitbox>(boxes);
    Hitbox* box = nullptr;
    for (Hitbox* b : boxes)
        if (b->part == part) {
            box = b;
            break;
        }
    if (!box && !boxes.empty()) box = boxes.front();
    GameObject* at = box ? &box->gameObject() : &target;
    physics::RaycastHit h;
    h.gameObject = at;
    Vec3 point = at->transform().position();
    if (auto* col = at->GetComponent<physics::Collider>()) {
        h.collider = col;
        h.rigidbody = col->attachedRigidbody();
        physics::Bounds bb = col->bounds();
        // Aims at the middle of the collider; bounds of zero size fall back to the transform's
        // position.
        if (bb.size().sqrMagnitude() > 0) point = bb.center();
    }
    Vec3 dir = (point - from).normalized();
    // When `from` lies on the point there is no direction, so forward stands in and the normal
    // stays usable.
    if (dir.sqrMagnitude() == 0) dir = Vec3::forward();
    h.point = point;
    h.normal = -dir;
    h.distance = distance(from, point);
    BulletHit b;
    b.hit = h;
    b.direction = dir;
    // A unit vector, so its length says nothing about speed.
    b.velocity = dir;
    b.part = box ? box->part : BodyPart::None;
    b.damage = damage * (box ? box->damageMultiplier : 1.f);
    b.shooter = shooter;
    b.direct = true;
    return b;
}

// Both listener lists draw ids from one counter, so an id given out for one list never matches an
// entry in the other.
int BallisticsWorld::addHitListener(std::function<void(const BulletHit&)> fn) {
    hitListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}
void BallisticsWorld::removeHitListener(int id) {
    std::erase_if(hitListeners_, [id](auto& p) { return p.first == id; });
}
int BallisticsWorld::addLandListener(std::function<void(BulletId, const BulletHit*)> fn) {
    landListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}
void BallisticsWorld::removeLandListener(int id) {
    std::erase_if(landListeners_, [id](auto& p) { return p.first == id; });
}

}  // namespace eng::ballistics
