/*
 * Lets game code read and drive a rigid body through its Bullet counterpart. Methods first ask the
 * world for the simulated body; when there is none, velocities are held in the component and poses
 * come from the transform. Forces reach Bullet with the mass multiplied in for the modes that
 * ignore it, and a push wakes the body. MovePosition and MoveRotation only set the transform,
 * which the world picks up at its next sync.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/WorldImpl.h"

namespace eng::physics {

using namespace detail;

namespace {

// bodyOf flushes pending structure first, so a body enabled this frame is built here on demand.
// Null means that no Bullet body is in the world.
btRigidBody* simulated(Rigidbody& b) {
    if (World* w = World::find(b.gameObject().engine())) return w->impl().bodyOf(b);
    return nullptr;
}

// World-space inertia tensor, for torques given as angular accelerations or velocity changes.
btVector3 inertiaTimes(const btRigidBody& rb, const btVector3& alpha) {
    // Bullet stores inverse moments, so an inverse of 0.5 means a moment of 2. An inverse of 0
    // means the body cannot turn about that axis, and it gives no torque instead of a division by
    // zero.
    btVector3 inv = rb.getInvInertiaDiagLocal();
    btVector3 local(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                    inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = rb.getWorldTransform().getBasis();
    return r * (local * (r.transpose() * alpha));
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (rec_)
        if (World* w = World::find(gameObject().engine())) w->remove(*this);
}

void Rigidbody::OnEnable() {
    World::of(gameObject().engine()).add(*this);
}

void Rigidbody::OnDisable() {
    if (World* w = World::find(gameObject().engine())) w->remove(*this);
}

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* rb = simulated(const_cast<Rigidbody&>(*this))) return toVec(rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    if (btRigidBody* rb = simulated(*this); rb && !isKinematic) {
        // Frozen axes have a factor of 0. Bullet's setter does not apply the factor itself, so a
        // frozen axis would otherwise take on speed here.
        rb->setLinearVelocity(bt(v) * rb->getLinearFactor());
        rb->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* rb = simulated(const_cast<Rigidbody&>(*this))) return toVec(rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (btRigidBody* rb = simulated(*this); rb && !isKinematic) {
        rb->setAngularVelocity(bt(w) * rb->getAngularFactor());
        rb->activate(true);
    }
}

Vec3 Rigidbody::position() const {
    if (btRigidBody* rb = simulated(const_cast<Rigidbody&>(*this)))
        return toVec(rb->getWorldTransform().getOrigin());
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (btRigidBody* rb = simulated(const_cast<Rigidbody&>(*this)))
        return toQuat(rb->getWorldTransform().getRotation());
    return transform().rotation();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // Child shapes are placed about the object's own origin and not recentred, so that origin is
    // Bullet's centre of mass.
    return position();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* rb = simulated(*this);
    if (!rb) {
        // Not simulated yet: only what changes the velocity at once can be kept.
        if (mode == ForceMode::Impulse)
            velocity_ += force / std::max(mass, 1e-4f);
        else if (mode == ForceMode::VelocityChange)
            velocity_ += force;
        return;
    }
    // isKinematic is the wanted state and rec_->kinematic the one last applied to Bullet. They can
    // differ until the next sync, and either rules out the push.
    if (isKinematic || rec_->kinematic) return;
    float m = rec_->mass;
    btVector3 f = bt(force);
    switch (mode) {
        case ForceMode::Force:
            rb->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: an acceleration of 3 at mass 2 is passed as 6 and
            // comes out as 3.
            rb->applyCentralForce(f * m);
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb->applyCentralImpulse(f * m);
            break;
    }
    rb->activate(true);
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 at, ForceMode mode) {
    btRigidBody* rb = simulated(*this);
    if (!rb) return AddForce(force, mode);
    if (isKinematic || rec_->kinematic) return;
    float m = rec_->mass;
    btVector3 f = bt(force);
    btVector3 rel = bt(at) - rb->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rb->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            rb->applyForce(f * m, rel);
            break;
        case ForceMode::Impulse:
            rb->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            rb->applyImpulse(f * m, rel);
            break;
    }
    rb->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* rb = simulated(*this);
    if (!rb || isKinematic || rec_->kinematic) return;
    btVector3 t = bt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            rb->applyTorque(inertiaTimes(*rb, t));
            break;
        case ForceMode::Impulse:
            rb->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb->applyTorqueImpulse(inertiaTimes(*rb, t));
            break;
    }
    rb->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vec3 at, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 centre;
    Vec3 nearest;
    if (btRigidBody* rb = simulated(*this)) {
        btVector3 lo, hi;
        rb->getAabb(lo, hi);
        centre = toVec(rb->getCenterOfMassPosition());
        // Clamping gives the box point nearest to the explosion. Inside the box that is the
        // explosion point itself, so the distance is 0 and the force is full.
        nearest = {std::clamp(at.x, lo.x(), hi.x()), std::clamp(at.y, lo.y(), hi.y()),
                   std::clamp(at.z, lo.z(), hi.z())};
    } else {
        centre = nearest = transform().position();
    }
    float scaleBy = 1.f;
    if (radius > 0) {
        float d = distance(nearest, at);
        if (d > radius) return;
        // At distance 2 with radius 8 the body gets 0.75 of the force.
        scaleBy = 1.f - d / radius;
    }
    Vec3 dir = (centre - (at - Vec3{0, upwardsModifier, 0})).normalized();
    if (dir == Vec3{}) dir = Vec3::up();
    AddForce(dir * (explosionForce * scaleBy), mode);
}

void Rigidbody::MovePosition(Vec3 p) {
    transform().setPosition(p);
}
void Rigidbody::MoveRotation(Quat q) {
    transform().setRotation(q);
}

void Rigidbody::Sleep() {
    btRigidBody* rb = simulated(*this);
    // Kinematic bodies are held in DISABLE_DEACTIVATION, so they cannot be put to sleep.
    if (!rb || rec_->kinematic) return;
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* rb = simulated(*this)) rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* rb = simulated(const_cast<Rigidbody&>(*this));
    return rb && !rec_->kinematic && rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng::physics
