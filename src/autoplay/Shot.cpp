#include "autoplay/Shot.h"

#include <algorithm>
#include <cmath>

#include "enemies/BulletFly.h"
#include "enemies/ExplosiveBarrel.h"
#include "mission/EnemyHealth.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game::autoplay {

using eng::Vec3;
using eng::ballistics::BodyPart;

namespace {

// A bullet that passes a civilian's or a bomb's collider closer than this (the moving limbs of a
// figure, and how far a prediction may be off) puts it at risk.
constexpr float kClearance = 0.25f;
// Steps along the bullet's path where it passes near someone it must not hit.
constexpr float kSampleMetres = 0.2f;
// A landing this near the line to the target is on the bullet's way there.
constexpr float kOnTheLine = 0.5f;
// Reach of a barrel's blast, with a margin.
constexpr float kBlastReach = 8.f;

struct Closest {
    float distance = std::numeric_limits<float>::infinity();
    float time = 0;
    float along = 0;  // metres of path flown until then
    Vec3 bullet{}, point{};
};

// The closest approach of the bullet (one point per fixed step `dt`) to a point moving at
// `velocity` from `start`, both taken as moving straight within each step.
Closest closestApproach(const std::vector<Vec3>& path, float dt, Vec3 start, Vec3 velocity) {
    Closest c;
    float along = 0;
    for (size_t k = 1; k < path.size(); ++k) {
        const float t0 = dt * static_cast<float>(k - 1), t1 = dt * static_cast<float>(k);
        const Vec3 r0 = path[k - 1] - (start + velocity * t0);
        const Vec3 r1 = path[k] - (start + velocity * t1);
        const Vec3 dr = r1 - r0;
        const float len2 = eng::dot(dr, dr);
        const float s = len2 > 1e-12f ? std::clamp(-eng::dot(r0, dr) / len2, 0.f, 1.f) : 0.f;
        const float d = (r0 + dr * s).magnitude();
        const float seg = eng::distance(path[k - 1], path[k]);
        if (d < c.distance) {
            c.distance = d;
            c.time = t0 + (t1 - t0) * s;
            c.along = along + seg * s;
            c.bullet = path[k - 1] + (path[k] - path[k - 1]) * s;
            c.point = start + velocity * c.time;
        }
        along += seg;
    }
    return c;
}

// Distance from a point to a box.
float toBox(Vec3 p, const eng::physics::Bounds& b) {
    const Vec3 d{std::max({b.min.x - p.x, 0.f, p.x - b.max.x}), std::max({b.min.y - p.y, 0.f, p.y - b.max.y}),
                 std::max({b.min.z - p.z, 0.f, p.z - b.max.z})};
    return d.magnitude();
}

// The bullet passes within `clearance` of one of the colliders of `who` (moving at `velocity`),
// measured along its path every few centimetres where it comes near them.
bool passesNear(const std::vector<Vec3>& path, float dt, const EnemyHealth& who, Vec3 velocity,
                float clearance) {
    std::vector<eng::physics::Collider*> colliders;
    who.gameObject().GetComponentsInChildren<eng::physics::Collider>(colliders);
    std::vector<eng::physics::Bounds> boxes;
    for (auto* c : colliders)
        if (c->enabled() && !c->isTrigger) boxes.push_back(c->bounds());
    if (boxes.empty()) return false;
    const Vec3 at = who.transform().position();
    for (size_t k = 1; k < path.size(); ++k) {
        const Vec3 a = path[k - 1], b = path[k];
        const float len = eng::distance(a, b);
        const float t0 = dt * static_cast<float>(k - 1);
        // Only the steps that come near: within a few metres of where it stands then.
        const Vec3 mid = at + velocity * (t0 + dt / 2);
        if (eng::distance((a + b) * 0.5f, mid) > len / 2 + 5.f) continue;
        const int n = std::max(1, static_cast<int>(std::ceil(len / kSampleMetres)));
        for (int i = 0; i <= n; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            const Vec3 p = a + (b - a) * f - velocity * (t0 + dt * f);  // in the mover's frame
            for (const auto& box : boxes)
                if (toBox(p, box) < clearance) return true;
        }
    }
    return false;
}

// An enemy's bullet: it is gone a moment later, so it blocks neither the view nor a shot.
bool isProjectile(const eng::GameObject& go) {
    return go.GetComponentInParent<BulletFly>() != nullptr;
}

bool fatal(const EnemyHealth& h) {
    return kindOf(h) != TargetKind::Enemy;
}

}  // namespace

float hitTolerance(BodyPart part) {
    // The head box is a sphere of 0.14, the body a capsule of radius 0.3.
    return part == BodyPart::Head ? 0.08f : 0.2f;
}

namespace {

// The first object on the straight line from the eye to the part, past the player's rig and enemy
// bullets; null when the line meets nothing.
eng::GameObject* firstOnTheLine(const AimControl& aim, const EnemyHealth& target, BodyPart part) {
    auto at = partCentre(target.gameObject(), part);
    if (!at) return nullptr;
    const Vec3 from = aim.eye();
    const Vec3 d = *at - from;
    const float len = d.magnitude();
    if (len < 1e-3f) return nullptr;
    eng::GameObject* player = aim.rig();
    for (auto& h : eng::physics::Physics::RaycastAll(from, d * (1.f / len), len + 0.5f,
                                                     eng::physics::kDefaultRaycastLayers,
                                                     eng::physics::QueryTriggerInteraction::Ignore)) {
        eng::GameObject* go = h.gameObject.get();
        if (!go || isProjectile(*go)) continue;
        if (player && (go == player || go->transform().isChildOf(player->transform()))) continue;
        return go;
    }
    return nullptr;
}

}  // namespace

bool inSight(const AimControl& aim, const EnemyHealth& target, BodyPart part) {
    eng::GameObject* go = firstOnTheLine(aim, target, part);
    return go && targetOf(go) == &target;
}

std::string inTheWay(const AimControl& aim, const EnemyHealth& target, BodyPart part) {
    eng::GameObject* go = firstOnTheLine(aim, target, part);
    if (!go || targetOf(go) == &target) return {};
    const EnemyHealth* other = targetOf(go);
    return other ? other->gameObject().name : go->name;
}

bool reticleOn(const AimControl& aim, const EnemyHealth& target, BodyPart part) {
    eng::GameObject* go = aim.underReticle();
    if (!go || targetOf(go) != &target) return false;
    const auto* box = eng::ballistics::findHitbox(go);
    return box && box->part == part;
}

ShotCheck checkShot(eng::Engine& e, const eng::ballistics::SniperRifle& rifle, const AimControl& aim,
                    const EnemyHealth& target, BodyPart part, const MotionTracker& motion,
                    const std::vector<EnemyHealth*>& targets) {
    ShotCheck out;
    auto centre = partCentre(target.gameObject(), part);
    if (!centre) {
        out.blocked = true;
        out.blockedBy = "no hit box";
        return out;
    }
    auto& world = eng::ballistics::BallisticsWorld::of(e);
    const float dt = e.time().fixedDeltaTime;
    eng::ballistics::BulletSpec shot = rifle.aimedShot();
    shot.passThrough = const_cast<eng::GameObject*>(&target.gameObject());
    // Far enough to pass the target and see where a miss would land, not the whole range.
    const float range = eng::distance(shot.origin, *centre);
    const float speed = std::max(1.f, shot.velocity.magnitude());
    const int steps = static_cast<int>(std::ceil((range * 1.5f + 20.f) / speed / dt)) + 2;
    std::optional<eng::ballistics::BulletHit> landing;
    const std::vector<Vec3> path = world.trajectory(shot, steps, &landing);

    const Vec3 v = motion.velocity(target);
    const Closest c = closestApproach(path, dt, *centre, v);
    out.miss = c.distance;
    out.flightTime = c.time;
    // It lands short of the target, on the line to it: something stands in the way. (A bullet that
    // lands short off that line is only aimed wrong; the correction below mends that.)
    eng::GameObject* landedOn = landing ? landing->hit.gameObject.get() : nullptr;
    if (landedOn && !isProjectile(*landedOn)) {
        const Vec3 eye = shot.origin, to = c.point - eye, at = landing->hit.point - eye;
        const float range = to.magnitude();
        const Vec3 along = to * (1.f / std::max(range, 1e-3f));
        const float ahead = eng::dot(at, along);
        if (ahead < range - hitTolerance(part) && (at - along * ahead).magnitude() < kOnTheLine) {
            out.blocked = true;
            out.blockedBy = landedOn->name;
        }
    }

    // The turn that moves the bullet's closest point onto the centre.
    const Vec3 miss = c.bullet - c.point;
    const float r = std::max(1.f, eng::distance(aim.eye(), c.point));
    const Vec3 fwd = aim.forward();
    const Vec3 right = eng::cross(Vec3::up(), fwd).normalized();
    const Vec3 up = eng::cross(fwd, right).normalized();
    out.correction = {-std::atan2(eng::dot(miss, right), r) * eng::kRad2Deg,
                      -std::atan2(eng::dot(miss, up), r) * eng::kRad2Deg};

    // Civilians and bombs near the path up to the target, or where a miss would land.
    std::vector<Vec3> before;
    float flown = 0;
    for (const Vec3& p : path) {
        if (!before.empty()) flown += eng::distance(before.back(), p);
        before.push_back(p);
        if (flown > c.along) break;
    }
    for (auto* h : targets) {
        if (h->isDead() || !fatal(*h)) continue;
        if (passesNear(before, dt, *h, motion.velocity(*h), kClearance)) {
            out.safe = false;
            out.danger =
                "a " + std::string(kindOf(*h) == TargetKind::Bomb ? "bomb" : "civilian") + " near the line";
            return out;
        }
    }
    if (landing) {
        eng::GameObject* go = landing->hit.gameObject.get();
        if (EnemyHealth* h = targetOf(go); h && fatal(*h) && h != &target) {
            out.safe = false;
            out.danger =
                "a miss would hit a " + std::string(kindOf(*h) == TargetKind::Bomb ? "bomb" : "civilian");
        } else if (go && go->GetComponentInParent<ExplosiveBarrel>()) {
            for (auto* f : targets)
                if (!f->isDead() && fatal(*f) &&
                    eng::distance(f->transform().position(), landing->hit.point) < kBlastReach) {
                    out.safe = false;
                    out.danger = "a miss would set off a barrel near a civilian or bomb";
                }
        }
    }
    return out;
}

}  // namespace game::autoplay
