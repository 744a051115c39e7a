/*
 * Ties collider components to the physics world of their engine: enabling one registers a record
 * there, and disabling or destroying it takes the record out. Each concrete collider copies its
 * public fields into a plain description, from which the world builds the Bullet shape and by
 * which it later notices changes. Bounds come from the placement held in Bullet.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/WorldImpl.h"

namespace eng::physics {

using namespace detail;

Collider::~Collider() {
    if (rec_)
        if (World* w = World::find(gameObject().engine())) w->remove(*this);
}

void Collider::OnEnable() {
    World::of(gameObject().engine()).add(*this);
}

void Collider::OnDisable() {
    if (World* w = World::find(gameObject().engine())) w->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (dynamic_cast<const CharacterController*>(this)) return nullptr;
    return findBody(gameObject());
}

Bounds Collider::bounds() const {
    World* w = World::find(gameObject().engine());
    if (!w || !rec_) return {};
    // The sync can rebuild or drop the shape, so the record is read only after it.
    w->syncTransforms();
    ColliderRec& r = *rec_;
    if (!r.shape) return {};
    btTransform tf;
    // A collider built into a body has no placement of its own: its pose is the body's times its
    // child offset.
    if (r.inCompound && r.body && r.body->rb && r.childIndex >= 0)
        tf = r.body->rb->getWorldTransform() * r.body->childTransform(r.childIndex);
    else if (r.object)
        tf = r.object->getWorldTransform();
    else
        return {};
    btVector3 lo, hi;
    r.shape->getAabb(tf, lo, hi);
    return {toVec(lo), toVec(hi)};
}

ShapeDesc BoxCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.center = center;
    d.size = size;
    return d;
}

ShapeDesc SphereCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

ShapeDesc CapsuleCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

ShapeDesc MeshCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.mesh = sharedMesh.get();
    return d;
}

}  // namespace eng::physics
