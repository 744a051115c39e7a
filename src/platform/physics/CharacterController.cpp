#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/WorldImpl.h"

namespace eng::physics {

using namespace detail;

ShapeDesc CharacterController::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = 1;
    return d;
}

namespace {

constexpr int kIterations = 4;

// One move of one controller: the capsule's centre is carried through the up, side and down
// passes, each a sweep-and-slide against the solid colliders around it.
class Mover {
  public:
    Mover(World::Impl& impl, ColliderRec& rec, const CharacterController& cc)
        : impl_(impl), shape_(*static_cast<btCapsuleShape*>(rec.shape.get())) {
        half_ = shape_.getHalfHeight();
        skin_ = std::max(cc.skinWidth, 1e-3f);
        cosLimit_ = std::cos(std::clamp(cc.slopeLimit, 0.f, 90.f) * kDeg2Rad);
        filter_.solidOnly = true;
        filter_.collideWithLayer = rec.layer;
        filter_.self = rec.object.get();
        filter_.ignoreTree = rec.owner;
    }

    enum class Pass { Up, Side, Down };
    int flags = CollisionFlags::None;

    bool walkable(Vec3 n) const { return n.y >= cosLimit_ - 1e-4f; }

    SweepHit sweep(Vec3 from, Vec3 to) const {
        btTransform a(btQuaternion::getIdentity(), bt(from)), b(btQuaternion::getIdentity(), bt(to));
        return impl_.sweep(shape_, a, b, filter_);
    }

    int side(Vec3 point, Vec3 centre) const {
        float dy = point.y - centre.y;
        if (dy <= -half_ + 1e-3f) return CollisionFlags::Below;
        if (dy >= half_ - 1e-3f) return CollisionFlags::Above;
        return CollisionFlags::Sides;
    }

    // Pushes the capsule out of whatever it starts inside (a grown height, a body that moved into
    // it) or nearly touches, so that every sweep starts clear.
    void depenetrate(Vec3& pos) const {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btCapsuleShape*>(&shape_));
        float clear = 0.5f * skin_;
        QueryFilter f = filter_;
        f.skipDynamic = true;
        for (int i = 0; i < kIterations; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(pos)));
            Vec3 push{};
            for (auto& t : impl_.touching(probe, f, clear))
                if (t.distance < clear - 1e-4f) push += t.normal * (clear - t.distance);
            if (push == Vec3{}) return;
            pos += push;
        }
    }

    // The contact normal of a rounded shape on an edge or corner points between the faces that
    // meet there; a face's contact normal is the face's own. Probing along the normal tells them apart.
    bool onFace(const SweepHit& h) const {
        Vec3 from = h.point + h.normal * 0.05f;
        SweepHit r = impl_.ray(from, h.point - h.normal * 0.05f, filter_);
        return r.rec && dot(r.normal, h.normal) > 0.999f;
    }

    // Moves pos by motion, stopping `skin` short of what it meets and sliding along it. Returns the
    // first hit.
    SweepHit move(Vec3& pos, Vec3 motion, Pass pass, bool record) {
        SweepHit first;
        Vec3 remaining = motion;
        Vec3 prevN{};
        bool hadPrev = false;
        for (int i = 0; i < kIterations; ++i) {
            float len = remaining.magnitude();
            if (len < 1e-5f) break;
            Vec3 dir = remaining / len;
            SweepHit h = sweep(pos, pos + dir * (len + skin_));
            if (!h.rec) {
                pos += remaining;
                break;
            }
            float facing = std::max(-dot(dir, h.normal), 0.5f);
            float travel = std::clamp(h.fraction * (len + skin_) - skin_ / facing, 0.f, len);
            pos += dir * travel;
            if (record) flags |= side(h.point, pos);
            if (!first.rec) first = h;
            Vec3 n = h.normal;
            if (pass == Pass::Up) break;
            // Standing: no sliding down gentle slopes, nor off an edge it rests on; steep faces
            // are slid down.
            if (pass == Pass::Down && (walkable(n) || !onFace(h))) break;
            if (pass == Pass::Side && !(walkable(n) && onFace(h))) {
                // Too steep to climb, or an edge (a step's rim is climbed by stepping, not by
                // riding up the rounded bottom): it blocks like a wall.
                Vec3 flat{n.x, 0, n.z};
                if (flat.magnitude() > 1e-3f) n = flat.normalized();
            }
            remaining = dir * (len - travel);
            float into = dot(remaining, n);
            if (into < 0) remaining -= n * into;
            if (hadPrev && dot(remaining, prevN) < -1e-6f) {
                // Squeezed between two surfaces: follow their crease.
                Vec3 crease = cross(prevN, n).normalized();
                remaining = crease * dot(remaining, crease);
            }
            prevN = n;
            hadPrev = true;
        }
        return first;
    }

    float skin() const { return skin_; }
    // Height of the capsule's lowest point below its centre.
    float bottom() const { return half_ + shape_.getRadius(); }

  private:
    World::Impl& impl_;
    const btCapsuleShape& shape_;
    QueryFilter filter_;
    float half_ = 0, skin_ = 0, cosLimit_ = 0;
};

}  // namespace

int CharacterController::Move(Vec3 motion) {
    World* w = World::find(gameObject().engine());
    if (!w || !rec_) return CollisionFlags::None;  // disabled or inactive
    World::Impl& impl = w->impl();
    impl.refresh(*rec_);  // height, radius or centre may have changed
    impl.flush();
    ColliderRec& r = *rec_;
    if (!r.inWorld || !r.shape) return CollisionFlags::None;

    Pose p = worldPose(transform());
    Vec3 offset = p.q * r.offset;
    Vec3 start = p.p + offset;
    Vec3 pos = start;
    Mover m(impl, r, *this);
    m.depenetrate(pos);
    Vec3 afterDepen = pos;

    Vec3 horizontal{motion.x, 0, motion.z};
    float up = std::max(motion.y, 0.f);
    float down = std::max(-motion.y, 0.f);
    bool walking = horizontal.magnitude() > 1e-6f && motion.y <= 0;
    float step = walking ? std::clamp(stepOffset, 0.f, height) : 0.f;

    auto attempt = [&](float stepUp, SweepHit& ground) {
        m.flags = CollisionFlags::None;
        float y0 = pos.y;
        m.move(pos, {0, up + stepUp, 0}, Mover::Pass::Up, up > 0);
        float raised = pos.y - y0;
        float stepped = std::max(raised - up, 0.f);
        m.move(pos, horizontal, Mover::Pass::Side, true);
        ground = m.move(pos, {0, -(stepped + down), 0}, Mover::Pass::Down, true);
        return stepped;
    };
    SweepHit ground;
    float stepped = attempt(step, ground);
    if (stepped > 1e-5f && pos.y > afterDepen.y + 1e-4f && ground.rec) {
        // The step must land on something no higher than the step offset above the ground it
        // started from, and not on a face too steep to stand on; otherwise walk without stepping.
        float startGround = afterDepen.y - m.bottom() - m.skin();
        bool tooHigh = ground.point.y > startGround + step + 1e-3f;
        bool steep = !m.walkable(ground.normal) && m.onFace(ground);
        if (tooHigh || steep) {
            pos = afterDepen;
            attempt(0, ground);
        }
    }
    m.depenetrate(pos);  // a move that ended flush against a face (lowered along it) leaves a gap
    if (!(m.flags & CollisionFlags::Below) && motion.y <= 0) {
        // Resting within the skin of the ground counts as grounded.
        SweepHit g = m.sweep(pos, pos - Vec3{0, 2 * m.skin(), 0});
        if (g.rec && m.side(g.point, pos) == CollisionFlags::Below) m.flags |= CollisionFlags::Below;
    }

    flags_ = m.flags;
    grounded_ = (flags_ & CollisionFlags::Below) != 0;
    transform().setPosition(pos - offset);
    // Placed at once, with the colliders it carries (a weapon), so that the next controller's move
    // meets them where they are.
    impl.placeStandalone(r, worldPose(transform()));
    std::vector<Collider*> carried;
    gameObject().GetComponentsInChildren<Collider>(carried, true);
    for (Collider* c : carried) {
        if (c == this || !impl.recOf(*c)) continue;
        ColliderRec& cr = *impl.recOf(*c);
        if (!cr.inCompound && !cr.body && cr.inWorld) impl.placeStandalone(cr, worldPose(c->transform()));
    }
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
    return flags_;
}

bool CharacterController::SimpleMove(Vec3 speed) {
    float dt = Time::deltaTime();
    World* w = World::find(gameObject().engine());
    float g = w ? w->gravity().y : -9.81f;
    if (grounded_) fallSpeed_ = 0;
    fallSpeed_ += g * dt;
    Move(Vec3{speed.x, fallSpeed_, speed.z} * dt);
    return grounded_;
}

}  // namespace eng::physics
