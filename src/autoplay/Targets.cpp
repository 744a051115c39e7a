/*
 * Finds the scene's targets, sorts them by object name, locates their hit boxes and estimates
 * their motion. TargetList holds references that a scene search renews at intervals, and filters
 * them each time it hands them out. MotionTracker turns the positions of successive observations
 * into velocities, which secondsToGoal() sets against the boxes from goals() to tell how soon a
 * target arrives. Velocities are only as fresh as the last observe(), so it has to run as the
 * frames advance.
 */
#include "autoplay/Targets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mission/EnemyHealth.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace game::autoplay {

using eng::Vec3;

// The match is exact and case-sensitive, and any other name makes an enemy. Renaming these objects
// in a scene would turn civilians into targets.
TargetKind kindOf(const EnemyHealth& h) {
    const auto& name = h.gameObject().name;
    if (name == "public") return TargetKind::Civilian;
    if (name == "Bomb") return TargetKind::Bomb;
    return TargetKind::Enemy;
}

// Looks at direct children only, for a lowercase "bomb"; the capitalised name in kindOf() marks a
// target of its own.
bool carriesBomb(const eng::GameObject& go) {
    const eng::Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (eng::Transform* c = t.child(i); c && c->gameObject().name == "bomb") return true;
    return false;
}

// By name, the first living match is returned even if it does not count as a kill. "nearest"
// considers only those that count, and on equal distances keeps the first found.
EnemyHealth* findTarget(eng::Engine& e, std::string_view which, Vec3 from) {
    if (which != "nearest") {
        for (auto* h : e.findObjectsOfType<EnemyHealth>())
            if (h->gameObject().name == which && !h->isDead()) return h;
        return nullptr;
    }
    EnemyHealth* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (auto* h : e.findObjectsOfType<EnemyHealth>()) {
        if (h->isDead() || !h->countsAsKill()) continue;
        const float d = eng::distance(h->transform().position(), from);
        if (d < bestD) {
            bestD = d;
            best = h;
        }
    }
    return best;
}

// The first box of the wanted part decides. Without such a box the result is empty, which callers
// must handle.
std::optional<Vec3> partCentre(const eng::GameObject& target, eng::ballistics::BodyPart part) {
    std::vector<eng::ballistics::Hitbox*> boxes;
    // The people keep their hit boxes under a child of their own; anything else, anywhere below.
    const eng::Transform* holder = nullptr;
    // The search stops at the first child with this name, and then only that child's direct
    // children are examined.
    for (int i = 0; i < target.transform().childCount() && !holder; ++i)
        if (eng::Transform* c = target.transform().child(i); c && c->gameObject().name == "Hitboxes")
            holder = c;
    if (holder) {
        for (int i = 0; i < holder->childCount(); ++i)
            if (auto* b = holder->child(i)->gameObject().GetComponent<eng::ballistics::Hitbox>())
                boxes.push_back(b);
    } else {
        target.GetComponentsInChildren<eng::ballistics::Hitbox>(boxes);
    }
    for (auto* b : boxes) {
        if (b->part != part) continue;
        if (auto* c = b->gameObject().GetComponent<eng::physics::Collider>(); c && c->enabled())
            return c->bounds().center();
        // With no enabled collider there are no bounds to take a centre from, so the box's own
        // position stands in.
        return b->transform().position();
    }
    return std::nullopt;
}

// Climbs from the object itself to the root, so a hit on a limb or hit box leads to the target
// that owns it. Null in gives null out.
EnemyHealth* targetOf(eng::GameObject* go) {
    for (eng::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (auto* h = t->gameObject().GetComponent<EnemyHealth>()) return h;
    return nullptr;
}

std::vector<EnemyHealth*> TargetList::update(eng::Engine& e) {
    // Twice a second is soon enough for a target that appears later (one made from a template).
    constexpr int kRefreshFrames = 30;
    // A negative age_ forces a search at once. Otherwise the search comes on the thirtieth call
    // after the previous one.
    if (age_ < 0 || ++age_ >= kRefreshFrames) {
        refs_.clear();
        for (auto* h : e.findObjectsOfType<EnemyHealth>()) refs_.emplace_back(h);
        age_ = 0;
    }
    return current();
}

// Drops targets that are gone or inactive since the last search. Dead ones can still be in the
// result, so callers test isDead() themselves.
std::vector<EnemyHealth*> TargetList::current() const {
    std::vector<EnemyHealth*> out;
    for (const auto& r : refs_)
        if (auto* h = r.get(); h && h->isActiveAndEnabled()) out.push_back(h);
    return out;
}

// Velocity is the change in position over game time since the last sample: 0.1 m in 1/60 s gives 6
// m/s.
void MotionTracker::observe(eng::Engine& e, const std::vector<EnemyHealth*>& targets) {
    const double now = e.time().time;
    for (auto* h : targets) {
        const Vec3 p = h->transform().position();
        auto [it, fresh] = seen_.try_emplace(h->handle());
        Seen& s = it->second;
        const double dt = now - s.time;
        // When game time stands still the old sample and velocity are kept, which avoids a
        // division by zero and a false stop.
        if (!fresh && dt > 1e-6) {
            s.velocity = (p - s.position) * static_cast<float>(1.0 / dt);
            ++s.frames;
        } else if (fresh) {
            s.frames = 0;
        }
        if (fresh || dt > 1e-6) {
            s.position = p;
            s.time = now;
        }
    }
}

// Zero until a target has been sampled at two different times, and zero for a dead one.
Vec3 MotionTracker::velocity(const EnemyHealth& h) const {
    auto it = seen_.find(h.handle());
    if (it == seen_.end() || it->second.frames == 0 || h.isDead()) return {};
    return it->second.velocity;
}

std::vector<eng::physics::Bounds> goals(eng::Engine& e) {
    std::vector<eng::physics::Bounds> out;
    for (eng::GameObject* g : e.findAllWithTag("gameover"))
        if (auto* c = g->GetComponent<eng::physics::Collider>(); c && c->isTrigger)
            out.push_back(c->bounds());
    return out;
}

// Height is ignored. A target that is nearly still gets no result, even inside a goal.
std::optional<float> secondsToGoal(Vec3 at, Vec3 velocity, const std::vector<eng::physics::Bounds>& goals) {
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (speed < 0.05f) return std::nullopt;
    std::optional<float> best;
    for (const auto& g : goals) {
        // Over the ground, to the nearest point of the box, at the speed it closes in.
        const float dx = std::clamp(at.x, g.min.x, g.max.x) - at.x;
        const float dz = std::clamp(at.z, g.min.z, g.max.z) - at.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        float t = 0;
        if (d > 1e-4f) {
            // The part of the velocity that points at the box. With the box 6 m away along x and a
            // velocity of 1 in both x and z, it closes at 1 m/s and arrives in 6 s. Goals it is
            // not approaching are skipped, and one it already stands in gives 0.
            const float closing = (velocity.x * dx + velocity.z * dz) / d;
            if (closing < 0.05f) continue;
            t = d / closing;
        }
        if (!best || t < *best) best = t;
    }
    return best;
}

}  // namespace game::autoplay
