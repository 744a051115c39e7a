/*
 * Keeps one Bullet world per engine in step with the collider and rigid body components.
 * Components register records; a flush assigns colliders to bodies and builds the Bullet objects,
 * and a sync carries changed fields and moved transforms into them. Queries bring the world up to
 * date before they search it. A step syncs, simulates, gathers collisions, writes poses back to
 * the transforms, tests triggers and only then calls the components. The records outlive the
 * Bullet world, which can be dropped and rebuilt from them, and must not be removed while Bullet
 * is stepping.
 */
#include "platform/physics/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

#include "platform/physics/BulletMemory.h"
#include "platform/physics/WorldImpl.h"

namespace eng::physics {

// Before any world exists, so that every Bullet block comes from the kept lists.
[[maybe_unused]] const bool kBulletMemoryInstalled = (detail::installBulletMemory(), true);

using namespace detail;

namespace detail {

Pose worldPose(const Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

bool samePose(const Pose& a, const Pose& b) {
    if (a.p == b.p && a.q == b.q && a.s == b.s) return true;
    auto close = [](Vec3 u, Vec3 v) {
        return std::fabs(u.x - v.x) <= 1e-5f && std::fabs(u.y - v.y) <= 1e-5f &&
               std::fabs(u.z - v.z) <= 1e-5f;
    };
    // The absolute value is needed because q and -q are the same rotation. Callers compare with
    // the pose last placed, so a slow drift adds up until it passes the tolerance and is then
    // applied.
    return close(a.p, b.p) && close(a.s, b.s) && std::fabs(dot(a.q, b.q)) >= 1.f - 1e-7f;
}

}  // namespace detail

namespace {

// Bullet's broadphase groups: what may pair with what. Triggers pair with nothing in the
// simulation; their overlaps are tested after each step.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;

constexpr float kTouchDistance = 0.01f;  // contact points closer than this count as touching
// Infinite lengths are cut to this, because infinity times a zero direction component would make
// the end point NaN.
constexpr float kMaxRay = 1e6f;

float maxAbs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
Vec3 absVec(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The offset is in the object's axes and already scaled, so it is only rotated. The pose's scale
// is left out because the shape itself carries it.
btTransform toBt(const Pose& p, Vec3 offset) {
    return btTransform(bt(p.q), bt(p.p + p.q * offset));
}

// Bullet asks this when two bounding boxes begin to overlap and keeps the answer with the pair.
// Anything that changes the answer later therefore needs the objects taken out and added again.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const World::Impl& i) : impl(i) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        return impl.pairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                                static_cast<const btCollisionObject*>(b->m_clientObject));
    }
    const World::Impl& impl;
};

bool isAncestorOrSelf(const Engine& e, Handle ancestor, Handle obj) {
    // Walks from obj up through its parents. A handle that no longer resolves ends the walk at
    // once with false.
    for (GameObject* go = e.get(obj); go;) {
        if (go->handle() == ancestor) return true;
        Transform* p = go->transform().parent();
        go = p ? &p->gameObject() : nullptr;
    }
    return false;
}

}  // namespace

// ------------------------------------------------------------------ world service

World::World(Engine& e) : engine_(e), impl_(std::make_unique<Impl>(*this, e)) {
    // The hooks run the world without further calls: each fixed step simulates, a scene unload
    // drops the Bullet world, and a finished load builds everything in one flush instead of at the
    // first query.
    fixedHook_ = e.fixedStepHooks().add([this] { step(engine_.time().fixedDeltaTime); });
    unloadHook_ = e.sceneUnloadHooks().add([this] { impl_->dropWorld(); });
    loadedHook_ = e.sceneLoadedHooks().add([this] { impl_->flush(); });
}

World::~World() {
    // The hooks captured this, so they have to be gone before the object is.
    engine_.fixedStepHooks().remove(fixedHook_);
    engine_.sceneUnloadHooks().remove(unloadHook_);
    engine_.sceneLoadedHooks().remove(loadedHook_);
}

World& World::of(Engine& e) {
    return e.service<World>();
}
World* World::find(const Engine& e) {
    return e.findService<World>();
}

void World::setGravity(Vec3 g) {
    gravity_ = g;
    if (impl_->dyn) impl_->dyn->setGravity(bt(g));
    // Bullet's own setter passes the value only to active bodies. This loop reaches the sleeping
    // ones too, so that they wake with the new gravity.
    for (auto& b : impl_->bodies)
        if (b->rb && b->gravity && !b->kinematic) b->rb->setGravity(bt(g));
}

void World::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        // Both rows are written so that a lookup works in either order: ignoring 3 and 8 sets bit
        // 8 of row 3 and bit 3 of row 8.
        ignoredLayers_[a] |= 1u << b;
        ignoredLayers_[b] |= 1u << a;
    } else {
        ignoredLayers_[a] &= ~(1u << b);
        ignoredLayers_[b] &= ~(1u << a);
    }
    // Existing broadphase pairs were let through under the old matrix: re-add everything.
    impl_->dropWorld();
}

bool World::layerCollisionIgnored(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignoredLayers_[a] >> b) & 1u;
}

void World::add(Collider& c) {
    impl_->addColliderRec(c);
}
void World::remove(Collider& c) {
    impl_->removeColliderRec(c);
}
void World::add(Rigidbody& b) {
    impl_->addBodyRec(b);
}
void World::remove(Rigidbody& b) {
    impl_->removeBodyRec(b);
}

void World::syncTransforms() {
    // The last argument forces collider and body fields to be read again, even when a query has
    // already done so this frame.
    impl_->sync(false, 0, true);
}
void World::step(float dt) {
    impl_->step(dt);
}

int World::objectCount() const {
    return impl_->dyn ? impl_->dyn->getNumCollisionObjects() : 0;
}

btCollisionWorld* World::bulletWorld() {
    // The Bullet world is made by the first flush that finds a collider or body, so the result can
    // be null.
    impl_->prepareQuery();
    return impl_->dyn.get();
}

// ------------------------------------------------------------------ impl: world and structure

World::Impl::Impl(World& w, Engine& e) : world(w), engine(e) {
    // The pair lists swap with their next ones every step, so each must reach the most pairs a
    // scene has at once before steps stop allocating: room for a busy scene from the start.
    constexpr size_t kPairRoom = 64;
    collisionPairs.reserve(kPairRoom);
    nextCollisionPairs.reserve(kPairRoom);
    triggerPairs.reserve(kPairRoom);
    nextTriggerPairs.reserve(kPairRoom);
    events.reserve(kPairRoom);
    dispatching.reserve(kPairRoom);
    constexpr size_t kMovedRoom = 256;
    changed.reserve(kMovedRoom);
    movedColliders.reserve(kMovedRoom);
    movedBodies.reserve(kMovedRoom);
}

World::Impl::~Impl() {
    // Components unregister before the engine's services go; whatever is left is only Bullet's.
    dropWorld();
}

void World::Impl::ensureWorld() {
    if (dyn) return;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    // A moved collider's new pairs are looked for once at the next step, not at every move.
    broadphase->m_deferedcollide = true;
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The dynamics world keeps plain pointers to the four parts made above, so it is made last and
    // must be destroyed before them.
    dyn = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    config.get());
    dyn->setGravity(bt(world.gravity_));
    // Colliders moved by their transforms update their bounds when placed; only simulated bodies
    // need it every step.
    dyn->setForceUpdateAllAabbs(false);
    pairFilter = std::make_unique<PairFilter>(*this);
    dyn->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    structureDirty = true;
}

void World::Impl::dropWorld() {
    // Takes the objects out of Bullet but keeps the records, shapes and btRigidBody objects, so
    // the next flush adds them to a new world with their motion intact. Bullet must not be inside
    // stepSimulation, as this frees what it is working on.
    assert(!stepping);
    for (auto& r : colliders)
        if (r->inWorld) {
            if (dyn) dyn->removeCollisionObject(r->object.get());
            r->inWorld = false;
        }
    for (auto& b : bodies)
        if (b->inWorld) {
            if (dyn) dyn->removeRigidBody(b->rb.get());
            b->inWorld = false;
        }
    // Pairs of the old world are forgotten: no exit is sent for them, and a pair that still
    // touches after the rebuild counts as new.
    collisionPairs.clear();
    triggerPairs.clear();
    // Released in the reverse order of their making, so that no part goes while another still
    // points to it.
    dyn.reset();
    pairFilter.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
    structureDirty = true;
}

void World::Impl::addColliderRec(Collider& c) {
    // Registering twice does nothing. Only the record is made here; the Bullet object waits for
    // the next flush, when the object's parents and fields can be read together.
    if (c.rec_) return;
    auto r = std::make_unique<ColliderRec>();
    r->comp = &c;
    r->tf = &c.gameObject().transform();
    r->handle = c.handle();
    r->owner = c.gameObject().handle();
    r->controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    // The slot is the record's index in the list, which lets removeColliderRec find it without a
    // search.
    r->slot = colliders.size();
    // The watch reports moves of this transform through changes, the list that syncMoved reads. It
    // is paired with the unwatch in removeColliderRec.
    r->tf->watch(changes);
    c.rec_ = r.get();
    colliders.push_back(std::move(r));
    structureDirty = true;
}

void World::Impl::removeColliderRec(Collider& c) {
    ColliderRec* r = c.rec_;
    if (!r) return;
    assert(!stepping);
    // Bullet must let go of the shape before the record that owns it is freed. A collider is
    // either a child of a body or an object of its own, and the call that does not apply does
    // nothing.
    detachChild(*r);
    removeStandalone(*r);
    uint64_t k = key(r->handle);
    // Without this, a later step would find the pair missing and report an exit for a collider
    // that is gone.
    std::erase_if(triggerPairs, [k](const TriggerPair& p) { return p.first.a == k || p.first.b == k; });
    std::erase_if(collisionPairs, [k](const PairKey& p) { return p.a == k || p.b == k; });
    r->tf->unwatch();
    c.rec_ = nullptr;
    size_t slot = r->slot;
    // The last record fills the gap and takes over its slot: removing slot 2 of 5 moves slot 4
    // there. The record itself is destroyed by this, so r must not be used afterwards.
    if (slot + 1 != colliders.size()) {
        colliders[slot] = std::move(colliders.back());
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
    structureDirty = true;
}

void World::Impl::detachChild(ColliderRec& r) {
    // The collider keeps its body and inCompound here, so a rebuild takes it in again unless the
    // flush has assigned it elsewhere.
    if (!r.inCompound || !r.body) return;
    // The body must not keep a pointer to a shape that is about to go.
    BodyRec& b = *r.body;
    // A direct body uses the collider's own shape, so it leaves the world and falls back to the
    // empty shape. A compound only drops the one child.
    if (b.direct) {
        removeBodyFromWorld(b);
        if (b.rb) b.rb->setCollisionShape(b.empty.get());
        b.direct = false;
    } else if (b.compound && r.shape) {
        b.compound->removeChildShape(r.shape.get());
    }
    std::erase(b.children, &r);
    // Bullet fills the gap with its last child, so the childIndex of the others may no longer fit.
    // The rebuild numbers them afresh.
    b.dirty = true;
    structureDirty = true;
}

void World::Impl::addBodyRec(Rigidbody& b) {
    if (b.rec_) return;
    auto r = std::make_unique<BodyRec>();
    r->comp = &b;
    r->tf = &b.gameObject().transform();
    r->handle = b.handle();
    r->owner = b.gameObject().handle();
    r->slot = bodies.size();
    r->tf->watch(changes);
    b.rec_ = r.get();
    bodies.push_back(std::move(r));
    structureDirty = true;
}

void World::Impl::removeBodyRec(Rigidbody& b) {
    BodyRec* r = b.rec_;
    if (!r) return;
    assert(!stepping);
    // Keep what the body was doing, should it be enabled again.
    if (r->rb) {
        b.velocity_ = toVec(r->rb->getLinearVelocity());
        b.angularVelocity_ = toVec(r->rb->getAngularVelocity());
    }
    removeBodyFromWorld(*r);
    // The colliders outlive the body. Once released, the next flush makes them standalone or gives
    // them to a body further up.
    for (auto& c : colliders)
        if (c->body == r) {
            c->body = nullptr;
            c->inCompound = false;
            c->childIndex = -1;
        }
    r->tf->unwatch();
    b.rec_ = nullptr;
    size_t slot = r->slot;
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    structureDirty = true;
}

void World::Impl::removeBodyFromWorld(BodyRec& b) {
    // Only the membership ends; the btRigidBody stays in the record with its pose and velocities,
    // so it can be added again as it was.
    if (b.inWorld && dyn) dyn->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

bool World::Impl::buildShape(ColliderRec& r) {
    // Builds the shape from the component's fields and the object's world scale. Both are recorded
    // even when no shape results, because later checks compare against this attempt. False leaves
    // r.shape null.
    ShapeDesc d = r.comp->shapeDesc();
    GameObject& go = r.comp->gameObject();
    Vec3 s = worldPose(go.transform()).s;
    r.desc = d;
    r.scale = s;
    // Bullet poses hold no scale, so it goes into the shape and the offset: centre (1,0,0) under
    // scale (2,1,1) gives offset (2,0,0). A negative scale mirrors the offset, while sizes use the
    // absolute scale.
    r.offset = scale(d.center, s);
    // The shape goes before meshData because a mesh shape reads its triangles from there.
    r.shape.reset();
    r.meshData.reset();
    Vec3 as = absVec(s);
    switch (d.kind) {
        case ShapeKind::None:
            return false;
        case ShapeKind::Box: {
            Vec3 half = scale(absVec(d.size), as) * 0.5f;
            // A side of size 0 still gets a half extent of 0.0001. The margin below follows the
            // thinnest side: a half extent of 0.05 gives 0.01, and from 0.2 upwards it stays at
            // 0.04.
            half = {std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
            auto box = std::make_unique<btBoxShape>(bt(half));
            // The margin sits inside the box; thin boxes need a thin one.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            r.shape = std::move(box);
            return true;
        }
        case ShapeKind::Sphere:
            // A sphere stays round under uneven scale and takes the largest factor: radius 0.5
            // under scale (1,3,2) becomes 1.5.
            r.shape = std::make_unique<btSphereShape>(std::max(d.radius * maxAbs(s), 1e-4f));
            return true;
        case ShapeKind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            // The height scales with the capsule's own axis and the radius with the larger of the
            // other two.
            float along = axis == 0 ? as.x : axis == 1 ? as.y : as.z;
            float across = axis == 0   ? std::max(as.y, as.z)
                           : axis == 1 ? std::max(as.x, as.z)
                                       : std::max(as.x, as.y);
            float radius = std::max(d.radius * across, 1e-4f);
            // Bullet wants the length without the caps: height 2 with radius 0.5 leaves a cylinder
            // of 1. A height below the diameter leaves 0, which is a sphere.
            float cylinder = std::max(d.height * along - 2 * radius, 0.f);
            if (axis == 0)
                r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (axis == 1)
                r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            else
                r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return true;
        }
        case ShapeKind::Mesh: {
            if (!d.mesh) return false;
            const auto& v = d.mesh->vertices;
            const auto& t = d.mesh->triangles;
            auto mesh = std::make_unique<btTriangleMesh>();
            int n = 0;
            // An incomplete triple at the end is ignored, and a triangle with an index outside the
            // vertex list is skipped without giving up the rest.
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                int a = t[i], b = t[i + 1], c = t[i + 2];
                int count = static_cast<int>(v.size());
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                mesh->addTriangle(bt(scale(v[size_t(a)], s)), bt(scale(v[size_t(b)], s)),
                                  bt(scale(v[size_t(c)], s)));
                ++n;
            }
            // With no usable triangle there is nothing to build a tree over, so the collider gets
            // no shape and stays out of the world.
            if (n == 0) return false;
            r.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            // The shape refers to the triangles without owning them, so the record keeps them for
            // as long as the shape lives.
            r.meshData = std::move(mesh);
            return true;
        }
    }
    return false;
}

void World::Impl::addStandalone(ColliderRec& r) {
    // Needs a Bullet world and a usable shape; otherwise the collider stays out with inWorld
    // false, and a later flush tries again.
    if (r.inWorld || !dyn) return;
    if (!r.shape && !buildShape(r)) return;
    if (!r.object) {
        r.object = std::make_unique<btCollisionObject>();
        // The user pointer and index are the way back from a Bullet object to its record. Lookups
        // test the index before they cast the pointer.
        r.object->setUserPointer(&r);
        r.object->setUserIndex(kColliderObj);
    }
    r.object->setCollisionShape(r.shape.get());
    r.trigger = !r.controller && r.comp->isTrigger;
    r.layer = r.comp->gameObject().layer;
    // The object is reused after a removal, and the collider may have changed its role since, so
    // the old role's flags are cleared first.
    int flags = r.object->getCollisionFlags() &
                ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_STATIC_OBJECT);
    int group, mask;
    if (r.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT;
        group = kGroupTrigger;
        mask = 0;
    } else if (r.controller) {
        // A controller is an obstacle that moves: dynamic bodies bump into it.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        group = kGroupKinematic;
        mask = kGroupDynamic;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        group = kGroupStatic;
        mask = kGroupDynamic;
    }
    r.object->setCollisionFlags(flags);
    // Only a controller moves every frame; the rest update their bounds when they are placed, and
    // need not be refreshed by every step.
    r.object->forceActivationState(r.controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    r.object->setFriction(0.6f);
    Pose p = worldPose(r.comp->gameObject().transform());
    // The pose has to be set before the object is added, because Bullet works out its bounding box
    // from it at that moment.
    r.object->setWorldTransform(toBt(p, r.offset));
    r.pose = p;
    r.next = p;
    r.posed = true;
    dyn->addCollisionObject(r.object.get(), group, mask);
    r.inWorld = true;
}

void World::Impl::removeStandalone(ColliderRec& r) {
    if (r.inWorld && dyn) dyn->removeCollisionObject(r.object.get());
    r.inWorld = false;
}

void World::Impl::placeStandalone(ColliderRec& r, const Pose& p) {
    if (r.posed && samePose(r.pose, p)) return;
    // The first placement is not a move; only a later change of pose marks the collider as moved.
    // collectTriggers uses this to tell fixed geometry from things that travel.
    if (r.posed) r.moved = true;
    r.pose = p;
    r.posed = true;
    if (!r.object) return;
    r.object->setWorldTransform(toBt(p, r.offset));
    // A step does not refresh the box of a sleeping object, so without this the broadphase would
    // go on looking for it at its old place.
    if (r.inWorld) dyn->updateSingleAabb(r.object.get());
}

Rigidbody* detail::findBody(const GameObject& go) {
    // The nearest body wins, starting with the object itself. A disabled body is passed over, so
    // its colliders join an enabled one further up, if there is one.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void World::Impl::flush() {
    // With nothing to rebuild this is one test, so lookups and queries can call it each time.
    if (!structureDirty) return;
    if (colliders.empty() && bodies.empty()) {
        structureDirty = false;
        return;
    }
    ensureWorld();
    // Cleared after ensureWorld, which raises the flag whenever it makes a new Bullet world.
    structureDirty = false;
    // Which body each collider moves with.
    for (auto& up : colliders) {
        ColliderRec& r = *up;
        BodyRec* b = nullptr;
        // A body without a record yet counts as none. Its addBodyRec raises structureDirty, and
        // the colliders are then assigned again.
        if (!r.controller)
            if (Rigidbody* rb = findBody(r.comp->gameObject())) b = rb->rec_;
        // Triggers and meshes under a body stay objects of their own but still remember it in
        // r.body. That keeps them from meeting their own body and lets hits and events name it.
        bool member = b && !r.comp->isTrigger && r.comp->shapeDesc().kind != ShapeKind::Mesh;
        if (b != r.body || member != r.inCompound) {
            // This must come before r.body changes, because detachChild works on the body the
            // collider is leaving.
            detachChild(r);
            if (member) {
                removeStandalone(r);
                b->dirty = true;
            }
            r.body = b;
            r.inCompound = member;
            r.childIndex = -1;
        }
        if (!r.inCompound && !r.inWorld) addStandalone(r);
    }
    // Bodies follow the colliders because rebuildBody picks its children by the body and
    // inCompound values just set.
    for (auto& b : bodies)
        if (b->dirty || !b->inWorld) rebuildBody(*b);
}

void World::Impl::rebuildBody(BodyRec& b) {
    // A body that already exists keeps its simulated pose and velocities, so gaining or losing a
    // collider in flight does not stop it or move it back.
    bool keepMotion = b.rb && b.posed;
    btTransform keepTf;
    btVector3 keepV, keepW;
    if (keepMotion) {
        keepTf = b.rb->getWorldTransform();
        keepV = b.rb->getLinearVelocity();
        keepW = b.rb->getAngularVelocity();
    }
    removeBodyFromWorld(b);
    GameObject& go = b.comp->gameObject();
    Pose bp = worldPose(go.transform());

    // Solid colliders moving with this body become its child shapes, placed relative to it.
    b.children.clear();
    auto compound = std::make_unique<btCompoundShape>(true);
    Quat inv = bp.q.inverse();
    for (auto& up : colliders) {
        ColliderRec& r = *up;
        if (r.body != &b || !r.inCompound) continue;
        // A changed scale needs no test here: refresh has already reset the shape for it.
        if (!r.shape || !(r.desc == r.comp->shapeDesc())) buildShape(r);
        if (!r.shape) continue;
        Pose cp = worldPose(r.comp->gameObject().transform());
        // The collider's centre in the body's axes. With an unrotated body at (0,1,0), a collider
        // at (0,3,0) and an offset of 0.5 up, this is (0,2.5,0).
        Vec3 at = inv * (cp.p + cp.q * r.offset - bp.p);
        Quat rot = (inv * cp.q).normalized();
        // The count before adding is the index the new child gets. Children are listed in the same
        // order, so colliderOf can use Bullet's child index on the list directly.
        r.childIndex = compound->getNumChildShapes();
        compound->addChildShape(btTransform(bt(rot), bt(at)), r.shape.get());
        r.pose = cp;
        r.next = cp;
        r.posed = true;
        b.children.push_back(&r);
    }
    // This frees the old compound while rb may still point to it. The body is out of the world by
    // now and gets its new shape below, before it is added again.
    b.compound = std::move(compound);
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    // One collider at the body's origin is used as it is: convex shapes are swept against fast
    // motion, compounds are not.
    b.direct =
        b.children.size() == 1 && b.compound->getChildTransform(0).getOrigin().length2() < 1e-12f &&
        b.compound->getChildTransform(0).getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f;
    // A body without colliders still needs a shape for Bullet, and the empty one lets it fall and
    // move without touching anything.
    btCollisionShape* shape = b.children.empty() ? static_cast<btCollisionShape*>(b.empty.get())
                              : b.direct         ? b.children[0]->shape.get()
                                                 : b.compound.get();

    if (!b.rb) {
        // There is no motion state: syncMoved and writeBack carry the poses instead. The mass of 1
        // is replaced by applyBodyState at the end.
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shape);
        info.m_friction = 0.6f;
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b);
        b.rb->setUserIndex(kBodyObj);
        b.rb->setSleepingThresholds(0.05f, 0.05f);
        b.rb->setWorldTransform(btTransform(bt(bp.q), bt(bp.p)));
        // Bullet derives a kinematic body's velocity from the difference between the two poses, so
        // they start out equal.
        b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
        // These are the velocities the component held while it was not simulated, including those
        // from before it was disabled.
        b.rb->setLinearVelocity(bt(b.comp->velocity_));
        b.rb->setAngularVelocity(bt(b.comp->angularVelocity_));
        b.written = bp;
        b.posed = true;
    } else {
        b.rb->setCollisionShape(shape);
        if (keepMotion) {
            b.rb->setWorldTransform(keepTf);
            b.rb->setLinearVelocity(keepV);
            b.rb->setAngularVelocity(keepW);
        }
    }
    b.dirty = false;
    applyBodyState(b);
}

// Mass, kinematic flag, gravity, constraints and layer from the component; re-adds the body to the
// world (its broadphase group depends on them).
void World::Impl::applyBodyState(BodyRec& b) {
    removeBodyFromWorld(b);
    Rigidbody& c = *b.comp;
    btRigidBody& rb = *b.rb;
    b.kinematic = c.isKinematic;
    // Bullet reads a mass of 0 as immovable, so a dynamic body gets at least 0.0001. The sync
    // compares with the same clamp; otherwise a mass of 0 would look changed at each check.
    b.mass = std::max(c.mass, 1e-4f);
    b.gravity = c.useGravity;
    b.constraints = c.constraints;
    b.layer = c.gameObject().layer;

    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
        // A kinematic body that fell asleep would no longer push what it is moved into.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // Without colliders there is no shape to work out the inertia from, so each axis gets a
        // tenth of the mass: 0.2 at mass 2. That lets torques turn the body.
        if (!b.children.empty())
            rb.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * b.mass);
        rb.setMassProps(b.mass, inertia);
        // Forcing the state also lifts the DISABLE_DEACTIVATION left from a kinematic spell. A
        // sleeping body stays asleep.
        if (rb.getActivationState() != ISLAND_SLEEPING) rb.forceActivationState(ACTIVE_TAG);
    }
    // The world inertia is derived from the values setMassProps has just stored, so it must follow
    // them.
    rb.updateInertiaTensor();
    // Constraints of 66 are FreezePositionX (2) and FreezeRotationZ (64): the linear factor
    // becomes (0,1,1) and the angular factor (1,1,0).
    int k = b.constraints;
    rb.setLinearFactor(btVector3((k & RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
                                 (k & RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
                                 (k & RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f));
    rb.setAngularFactor(btVector3((k & RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
                                  (k & RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
                                  (k & RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f));
    rb.setDamping(0, 0);  // drag is applied before each step, per second
    if (b.gravity)
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);

    // Fast small bodies (bullets, debris) are swept so that they do not pass through thin walls.
    btVector3 lo, hi;
    rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = (hi - lo) * 0.5f;
    // The thinnest half extent sets the sweep. A box with half extents 0.5, 0.1 and 0.5 is swept
    // once it moves more than 0.1 in a step, using a sphere of radius 0.08.
    float r = std::max(std::min({ext.x(), ext.y(), ext.z()}), 0.f);
    if (b.kinematic || b.children.empty()) {
        rb.setCcdMotionThreshold(0);
    } else {
        rb.setCcdMotionThreshold(r);
        rb.setCcdSweptSphereRadius(r * 0.8f);
    }

    if (!dyn) return;
    int group = b.kinematic ? kGroupKinematic : kGroupDynamic;
    // Without colliders the body pairs with nothing. A kinematic one meets only dynamic bodies,
    // since it cannot be pushed by the rest, and a dynamic one meets all groups but triggers.
    int mask = b.children.empty()
                   ? 0
                   : (b.kinematic ? kGroupDynamic : btBroadphaseProxy::AllFilter & ~kGroupTrigger);
    dyn->addRigidBody(&rb, group, mask);
    // Adding sets world gravity on bodies that want it; the rest get none.
    if (!b.gravity || b.kinematic)
        rb.setGravity(btVector3(0, 0, 0));
    else
        rb.setGravity(bt(world.gravity_));
    b.inWorld = true;
}

void World::Impl::refresh(ColliderRec& r, Vec3 scaleNow, bool fields) {
    GameObject& go = r.comp->gameObject();
    // When only the transform moved, the remembered fields stand in for the current ones and only
    // the scale can differ. This method takes things apart and raises flags; the flush that
    // follows builds them again.
    ShapeDesc d = fields ? r.comp->shapeDesc() : r.desc;
    bool trigger = fields ? !r.controller && r.comp->isTrigger : r.trigger;
    int layer = fields ? go.layer : r.layer;
    bool shapeChanged = !(d == r.desc) || !(scaleNow == r.scale) || (!r.shape && d.kind != ShapeKind::None);
    if (trigger != r.trigger || (d.kind == ShapeKind::Mesh) != (r.desc.kind == ShapeKind::Mesh)) {
        // Membership in a body may change: the next flush decides.
        structureDirty = true;
    }
    // A member has no Bullet object of its own, so a new shape or layer goes through a rebuild of
    // its body. A change of isTrigger alone is left to the flush, which sees that the membership
    // differs.
    if (r.inCompound) {
        if (shapeChanged || layer != r.layer) {
            detachChild(r);
            r.layer = layer;
            r.shape.reset();
            structureDirty = true;
        }
        r.trigger = trigger;
        return;
    }
    if (shapeChanged || trigger != r.trigger || layer != r.layer) {
        // The flags, group and mask are set only when the object is added, so it comes out here
        // and the flush puts it back through addStandalone.
        removeStandalone(r);
        if (shapeChanged) {
            r.shape.reset();
            r.posed = false;
        }
        structureDirty = true;
    }
}

void World::Impl::refresh(ColliderRec& r) {
    refresh(r, worldPose(r.comp->gameObject().transform()).s, true);
}

btRigidBody* World::Impl::bodyOf(Rigidbody& b) {
    if (!b.rec_) return nullptr;
    flush();
    return b.rec_->rb && b.rec_->inWorld ? b.rec_->rb.get() : nullptr;
}

// Colliders that move relative to their body (a figure's hit boxes on its limbs) carry their
// child shapes with them.
void World::Impl::followChildren(BodyRec& b, const Pose& bp) {
    if (b.children.empty() || !b.compound) return;
    const Quat inv = bp.q.inverse();
    bool moved = false;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRec& r = *b.children[i];
        if (r.childIndex < 0 || !r.queued) continue;  // unmoved: still where it was placed
        // The pose relative to the body. When the whole object moved, both moved alike, so this
        // matches the present child transform and the test below skips it.
        const Vec3 at = inv * (r.next.p + r.next.q * r.offset - bp.p);
        const Quat rot = (inv * r.next.q).normalized();
        const btTransform& now = b.compound->getChildTransform(r.childIndex);
        const Vec3 nowAt = toVec(now.getOrigin());
        const btQuaternion nq = now.getRotation();
        const Quat nowRot{nq.x(), nq.y(), nq.z(), nq.w()};
        if ((nowAt - at).sqrMagnitude() <= 1e-10f && std::fabs(dot(nowRot, rot)) >= 1.f - 1e-7f) continue;
        if (b.direct) {
            // A lone collider used as the body's own shape cannot move within it: rebuild.
            b.dirty = true;
            structureDirty = true;
            return;
        }
        // The false puts off the new bounds, which are worked out once after the loop instead of
        // for each child.
        b.compound->updateChildTransform(r.childIndex, btTransform(bt(rot), bt(at)), false);
        r.pose = r.next;
        moved = true;
    }
    if (moved) {
        b.compound->recalculateLocalAabb();
        if (dyn) dyn->updateSingleAabb(b.rb.get());
    }
}

void World::Impl::queue(ColliderRec& r) {
    // The flag keeps a record in the list once, though both a moved transform and a changed field
    // may queue it. syncMoved clears it when done.
    if (r.queued) return;
    r.queued = true;
    movedColliders.push_back(&r);
}

void World::Impl::queue(BodyRec& b) {
    if (b.queued) return;
    b.queued = true;
    movedBodies.push_back(&b);
}

bool World::Impl::fieldsChanged(const ColliderRec& r) const {
    const bool trigger = !r.controller && r.comp->isTrigger;
    if (trigger != r.trigger || r.comp->gameObject().layer != r.layer) return true;
    const ShapeDesc d = r.comp->shapeDesc();
    // The second part catches a collider that describes a shape but has none, such as one not
    // built yet or a mesh without usable triangles.
    return !(d == r.desc) || (!r.shape && d.kind != ShapeKind::None);
}

void World::Impl::sync(bool forStep, float dt, bool force) {
    if (colliders.empty() && bodies.empty() && !dyn) return;
    // Collider fields (shape, trigger, layer, body settings) are read before every step, at the
    // first query of a frame and when asked; poses only of what moved.
    const uint64_t frame = engine.time().frameCount;
    // Reading the fields of all components is the costly part, so further queries in the same
    // frame skip it unless forced.
    if (forStep || force || frame != fieldsFrame) {
        fieldsFrame = frame;
        for (auto& up : colliders)
            if (fieldsChanged(*up)) {
                up->fieldsDirty = true;
                queue(*up);
            }
        for (auto& b : bodies) {
            Rigidbody& c = *b->comp;
            // The record holds the values last applied to Bullet, so a difference means that the
            // component was edited since.
            if (b->rb && (c.isKinematic != b->kinematic || std::max(c.mass, 1e-4f) != b->mass ||
                          c.useGravity != b->gravity || c.constraints != b->constraints ||
                          c.gameObject().layer != b->layer))
                b->dirty = true;
            if (b->dirty) structureDirty = true;
        }
    }
    // Comes before the drag below, because the flush inside can rebuild bodies and so decides
    // which of them are in the world.
    syncMoved();
    if (forStep && dyn) {
        for (auto& up : bodies) {
            BodyRec& b = *up;
            if (!b.rb || !b.inWorld) continue;
            Rigidbody& c = *b.comp;
            if (!b.kinematic && b.rb->isActive() && dt > 0) {
                // Dividing by 1 + drag * dt cannot turn the motion round, however strong the drag:
                // drag 1 at dt 0.02 keeps about 0.98 of the speed, and drag 100 keeps a third.
                btVector3 v = b.rb->getLinearVelocity() * (1.f / (1.f + std::max(c.drag, 0.f) * dt));
                btVector3 w = b.rb->getAngularVelocity() * (1.f / (1.f + std::max(c.angularDrag, 0.f) * dt));
                b.rb->setLinearVelocity(v);
                b.rb->setAngularVelocity(w);
            }
            // Taken before the solver changes it, so that a collision event can tell how fast the
            // two met and not how fast they parted.
            b.preVelocity = toVec(b.rb->getLinearVelocity());
        }
    }
}

void World::Impl::syncMoved() {
    if (!changes.empty()) {
        // A collider moved to another parent may now move with another body, or none.
        if (changes.reparented()) structureDirty = true;
        // The colliders and bodies on each moved object; those below it were listed too.
        changed.clear();
        changes.take(engine, changed);
        for (Transform* t : changed)
            for (Component* c : t->gameObject().components()) {
                if (auto* col = componentAs<Collider>(c)) {
                    if (ColliderRec* r = recOf(*col)) queue(*r);
                } else if (auto* rb = componentAs<Rigidbody>(c)) {
                    if (rb->rec_) queue(*rb->rec_);
                }
            }
    }
    // The moved colliders are walked twice with a flush between. This pass reads the poses and
    // takes out what needs a new shape, the flush rebuilds it, and only then are the others
    // placed.
    for (ColliderRec* r : movedColliders) {
        r->next = worldPose(*r->tf);
        // A Bullet pose has no room for scale, so a changed scale means a new shape even if no
        // field was touched.
        if (r->fieldsDirty || !(r->next.s == r->scale)) refresh(*r, r->next.s, r->fieldsDirty);
    }
    flush();
    if (dyn) {
        // A member moves through its body, so the body is queued and followChildren moves the
        // child. This loop must come before the one over movedBodies, which it adds to.
        for (ColliderRec* r : movedColliders) {
            if (r->inCompound && r->body)
                queue(*r->body);
            else if (r->inWorld)
                placeStandalone(*r, r->next);
        }
        for (BodyRec* bp : movedBodies) {
            BodyRec& b = *bp;
            if (!b.rb || !b.inWorld) continue;
            Pose p = worldPose(*b.tf);
            followChildren(b, p);
            // b.written is the pose last exchanged with Bullet. A match means that the change came
            // from writeBack or was none, and the simulation is left alone; otherwise each step's
            // result would be taken for a move by hand.
            if (b.posed && samePose(b.written, p)) continue;
            btTransform tf(bt(p.q), bt(p.p));
            if (b.kinematic) {
                // Moving the pose (not the interpolation pose) lets Bullet derive the kinematic
                // velocity that pushes dynamic bodies.
                b.rb->setWorldTransform(tf);
            } else {
                // The transform was moved by hand: the body jumps there.
                b.rb->setCenterOfMassTransform(tf);
                b.rb->setInterpolationWorldTransform(tf);
                b.rb->activate(true);
            }
            dyn->updateSingleAabb(b.rb.get());
            b.written = p;
            b.posed = true;
        }
    }
    // Cleared only now, because followChildren reads the queued flag to tell which children moved.
    for (ColliderRec* r : movedColliders) r->queued = r->fieldsDirty = false;
    for (BodyRec* b : movedBodies) b->queued = false;
    movedColliders.clear();
    movedBodies.clear();
}

// ------------------------------------------------------------------ impl: lookups

ColliderRec* World::Impl::colliderOf(const btCollisionObject* o, int part) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObj) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyObj) {
        auto* b = static_cast<BodyRec*>(o->getUserPointer());
        if (b->children.empty()) return nullptr;
        // For a compound the part is the child index. Other shapes give -1 or an index of another
        // kind, and what is out of range falls back to child 0, the only child of a direct body.
        if (part < 0 || part >= static_cast<int>(b->children.size())) part = 0;
        return b->children[size_t(part)];
    }
    return nullptr;
}

int World::Impl::layerOf(const btCollisionObject* o) const {
    if (o->getUserIndex() == kColliderObj) return static_cast<ColliderRec*>(o->getUserPointer())->layer;
    // In the simulation a body counts with its own object's layer. Queries look at the layer of
    // each collider in it.
    if (o->getUserIndex() == kBodyObj) return static_cast<BodyRec*>(o->getUserPointer())->layer;
    return 0;
}

bool World::Impl::layersCollide(int a, int b) const {
    return !world.layerCollisionIgnored(a, b);
}

bool World::Impl::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    if (!layersCollide(layerOf(a), layerOf(b))) return false;
    // A body's own standalone colliders (triggers, meshes) and colliders sharing an object never meet.
    auto ownerBody = [](const btCollisionObject* o) -> const BodyRec* {
        if (o->getUserIndex() == kBodyObj) return static_cast<const BodyRec*>(o->getUserPointer());
        return static_cast<const ColliderRec*>(o->getUserPointer())->body;
    };
    const BodyRec* ba = ownerBody(a);
    // Without the null test, two colliders that have no body would count as sharing one.
    if (ba && ba == ownerBody(b)) return false;
    if (a->getUserIndex() == kColliderObj && b->getUserIndex() == kColliderObj &&
        static_cast<const ColliderRec*>(a->getUserPointer())->owner ==
            static_cast<const ColliderRec*>(b->getUserPointer())->owner)
        return false;
    return true;
}

void World::Impl::prepareQuery() {
    // With automatic syncing off, added and removed components still take effect, but moved
    // transforms wait for the next step or an explicit sync.
    if (world.autoSyncTransforms)
        sync(false, 0, false);
    else
        flush();
}

bool World::Impl::accepts(const QueryFilter& f, const btCollisionObject* o) const {
    if (o == f.self) return false;
    if (o->getUserIndex() == kColliderObj)
        return accepts(f, *static_cast<const ColliderRec*>(o->getUserPointer()));
    if (o->getUserIndex() != kBodyObj) return false;
    // Its children are checked one by one.
    return !(f.skipDynamic && !static_cast<const BodyRec*>(o->getUserPointer())->kinematic);
}

bool World::Impl::accepts(const QueryFilter& f, const ColliderRec& r) const {
    if (r.comp->isDestroying()) return false;  // doomed objects are no longer found
    if (!((f.layerMask >> (r.layer & 31)) & 1)) return false;
    if (r.trigger && (f.solidOnly || !f.hitTriggers)) return false;
    if (f.collideWithLayer >= 0 && !layersCollide(f.collideWithLayer, r.layer)) return false;
    if (f.self && r.object.get() == f.self) return false;
    // The walk up the parents is the dearest test, so it is made only for colliders that have
    // passed the others.
    if (!f.ignoreTree.isNull() && isAncestorOrSelf(engine, f.ignoreTree, r.owner)) return false;
    return true;
}

// ------------------------------------------------------------------ impl: queries

RaycastHit World::Impl::makeHit(const ColliderRec& r, Vec3 point, Vec3 normal, float distance) const {
    RaycastHit h;
    h.point = point;
    h.normal = normal.normalized();
    h.distance = distance;
    h.collider = r.comp;
    h.rigidbody = r.body ? r.body->comp : nullptr;
    h.gameObject = &r.comp->gameObject();
    return h;
}

namespace {

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const World::Impl& i, const QueryFilter& f, bool all) : impl(i), filter(f), all(all) {}
    struct Hit {
        float fraction;
        Vec3 normal;
        ColliderRec* rec;
    };
    bool needsCollision(btBroadphaseProxy* p) const override {
        return impl.accepts(filter, static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child index into m_triangleIndex, which is what
        // colliderOf expects.
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = impl.colliderOf(r.m_collisionObject, part);
        // Returning the present limit leaves the ray at its length, so a collider that is turned
        // down does not hide one behind it.
        if (!rec || !impl.accepts(filter, *rec)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hit h{r.m_hitFraction, toVec(n), rec};
        if (all) {
            hits.push_back(h);
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        if (!nearest.rec || h.fraction < nearest.fraction) nearest = h;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    const World::Impl& impl;
    QueryFilter filter;
    bool all;
    std::vector<Hit> hits;        // every hit, when all
    Hit nearest{0, {}, nullptr};  // the nearest one otherwise
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const World::Impl& i, const QueryFilter& f) : impl(i), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return impl.accepts(filter, static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = impl.colliderOf(r.m_hitCollisionObject, part);
        if (!rec || !impl.accepts(filter, *rec)) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction && best.rec) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // In a convex sweep Bullet gives m_hitPointLocal in world space despite its name, so it is
        // not transformed.
        best = {r.m_hitFraction, toVec(r.m_hitPointLocal), toVec(n).normalized(), rec};
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    const World::Impl& impl;
    QueryFilter filter;
    SweepHit best;
};

struct TouchCollector : btCollisionWorld::ContactResultCallback {
    TouchCollector(const World::Impl& i, const QueryFilter& f, const btCollisionObject& q,
                   std::vector<World::Impl::Touch>& out)
        : impl(i), filter(f), query(q), touches(out) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != &query && impl.accepts(filter, o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        bool queryIsA = w0->getCollisionObject() == &query;
        const btCollisionObject* other = queryIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderRec* rec = impl.colliderOf(other, queryIsA ? index1 : index0);
        if (!rec || !impl.accepts(filter, *rec)) return 0;
        // Bullet's normal points from B to A; report it toward the query object.
        Vec3 n = toVec(cp.m_normalWorldOnB);
        if (!queryIsA) n = -n;
        // The point reported lies on the other collider's surface, whichever side the query object
        // is on.
        Vec3 p = toVec(queryIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
        float d = cp.getDistance();
        for (auto& t : touches)
            if (t.rec == rec) {
                // One touch is kept for each collider, the deepest. Distances are negative where
                // shapes overlap, so -0.2 replaces -0.05.
                if (d < t.distance) t = {rec, p, n, d};
                return 0;
            }
        touches.push_back({rec, p, n, d});
        return 0;
    }
    const World::Impl& impl;
    QueryFilter filter;
    const btCollisionObject& query;
    std::vector<World::Impl::Touch>& touches;
};

}  // namespace

namespace {

// Exact ray tests against the primitive shapes, in world space with a unit direction. A ray that
// starts inside a shape does not hit it. Returns the distance along the ray, or a negative value.
struct RayShapeHit {
    float t = -1;
    Vec3 normal{};
};

RayShapeHit rayBox(const btBoxShape& box, const btTransform& tf, Vec3 from, Vec3 dir) {
    // Works in the box's own axes, where each pair of faces gives an entry and an exit distance.
    // The ray enters at the largest entry. From (-3,0,0) along +x with half extents of 1, t1 is 2
    // and t2 is 4: the hit is at 2 with normal -x.
    btVector3 o = tf.invXform(bt(from));
    btVector3 d = tf.getBasis().transpose() * bt(dir);
    btVector3 h = box.getHalfExtentsWithMargin();
    float tmin = -INFINITY, tmax = INFINITY;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces either misses the box or is not limited by them, and
        // dividing by its direction would be by zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return {};
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
    }
    // An entry beyond the exit means a miss. A negative entry means that the ray starts inside the
    // box or has it behind.
    if (axis < 0 || tmin > tmax || tmin < 0) return {};
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    return {tmin, toVec(tf.getBasis() * n)};
}

RayShapeHit raySphere(Vec3 centre, float r, Vec3 from, Vec3 dir) {
    Vec3 m = from - centre;
    // With a unit direction the hit solves t² + 2bt + c = 0. From 5 units away straight at a
    // sphere of radius 1, b is -5, c is 24 and the root is 1, so t is 4.
    float c = dot(m, m) - r * r;
    if (c < 0) return {};  // inside
    float b = dot(m, dir);
    // The start is outside and the ray leads away from the centre, so both solutions lie behind
    // it.
    if (b > 0) return {};
    float disc = b * b - c;
    if (disc < 0) return {};
    float t = -b - std::sqrt(disc);
    return {t, ((from + dir * t) - centre) / r};
}

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float len2 = dot(ab, ab);
    // The clamp keeps the point between the ends. A capsule without a cylinder has both ends in
    // one place, and a is then the answer.
    float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return a + ab * t;
}

RayShapeHit rayCapsule(const btCapsuleShape& cap, const btTransform& tf, Vec3 from, Vec3 dir) {
    btVector3 axis(0, 0, 0);
    // The half height leaves out the caps, so a and b are the centres of the two end spheres.
    axis[cap.getUpAxis()] = cap.getHalfHeight();
    Vec3 a = toVec(tf * -axis), b = toVec(tf * axis);
    float r = cap.getRadius();
    if ((from - closestOnSegment(a, b, from)).sqrMagnitude() < r * r) return {};
    RayShapeHit best;
    auto consider = [&](float t) {
        if (t >= 0 && (best.t < 0 || t < best.t)) best.t = t;
    };
    // The round side: points at distance r from the axis line, between the ends.
    Vec3 ba = b - a, oa = from - a;
    float baba = dot(ba, ba), bard = dot(ba, dir), baoa = dot(ba, oa), rdoa = dot(dir, oa),
          oaoa = dot(oa, oa);
    float qa = baba - bard * bard;
    // qa falls to 0 when the ray runs along the axis. It can then enter only through a cap, so the
    // side is skipped and the division avoided.
    if (qa > 1e-9f) {
        float qb = baba * rdoa - baoa * bard;
        float qc = baba * oaoa - baoa * baoa - r * r * baba;
        float h = qb * qb - qa * qc;
        if (h >= 0) {
            float t = (-qb - std::sqrt(h)) / qa;
            // The place along the axis, scaled by its squared length. With ends at y -1 and 1,
            // radius 0.5 and a ray from (-3,0,0) along +x, t is 2.5 and y is 2 of 4, the middle of
            // the side.
            float y = baoa + t * bard;
            if (y >= 0 && y <= baba) consider(t);
        }
    }
    consider(raySphere(a, r, from, dir).t);
    consider(raySphere(b, r, from, dir).t);
    if (best.t < 0) return {};
    Vec3 p = from + dir * best.t;
    // Pointing away from the nearest axis point gives the right normal on the side and on both
    // caps.
    best.normal = (p - closestOnSegment(a, b, p)).normalized();
    return best;
}

// Broadphase walk along a ray, testing each candidate collider exactly.
struct RayWalker : btBroadphaseRayCallback {
    RayWalker(const World::Impl& i, const QueryFilter& f, Vec3 from, Vec3 dir, float len, bool all)
        : impl(i), filter(f), from(from), dir(dir), all(all) {
        btVector3 d = bt(dir);
        for (int k = 0; k < 3; ++k) {
            // A large finite value replaces the infinite inverse, which could turn into NaN in the
            // bounding box test when multiplied by 0.
            m_rayDirectionInverse[k] = d[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        m_lambda_max = len;
    }
    struct Hit {
        float t;
        Vec3 normal;
        ColliderRec* rec;
    };

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!impl.accepts(filter, o)) return true;
        if (o->getUserIndex() == kColliderObj) {
            auto* r = static_cast<ColliderRec*>(o->getUserPointer());
            test(*r, r->shape.get(), o->getWorldTransform(), o);
        } else if (o->getUserIndex() == kBodyObj) {
            auto* b = static_cast<BodyRec*>(o->getUserPointer());
            // The broadphase knows only the body's common box, so each child is filtered and
            // tested at its own world pose.
            for (ColliderRec* r : b->children)
                if (impl.accepts(filter, *r) && r->childIndex >= 0)
                    test(*r, r->shape.get(), o->getWorldTransform() * b->childTransform(r->childIndex), o);
        }
        return true;
    }

    void test(ColliderRec& r, const btCollisionShape* shape, const btTransform& tf, btCollisionObject* o) {
        if (!shape || !impl.accepts(filter, r)) return;
        RayShapeHit h;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                h = rayBox(*static_cast<const btBoxShape*>(shape), tf, from, dir);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                h = raySphere(toVec(tf.getOrigin()), static_cast<const btSphereShape*>(shape)->getRadius(),
                              from, dir);
                break;
            case CAPSULE_SHAPE_PROXYTYPE:
                h = rayCapsule(*static_cast<const btCapsuleShape*>(shape), tf, from, dir);
                break;
            default: {
                // Triangle meshes: Bullet's own triangle ray test is exact.
                RayCollector cb(impl, filter, false);
                btTransform a(btQuaternion::getIdentity(), bt(from));
                // The segment ends at the present limit, so the fraction times that limit is a
                // distance: 0.25 of 40 is 10.
                btTransform b(btQuaternion::getIdentity(), bt(from + dir * m_lambda_max));
                btCollisionWorld::rayTestSingle(a, b, o, shape, tf, cb);
                if (cb.nearest.rec == &r) h = {cb.nearest.fraction * m_lambda_max, cb.nearest.normal};
            }
        }
        if (h.t < 0 || h.t > m_lambda_max) return;
        if (all) {
            hits.push_back({h.t, h.normal, &r});
            return;
        }
        if (!nearest.rec || h.t < nearest.t) nearest = {h.t, h.normal, &r};
        // Only nearer hits matter from now on.
        m_lambda_max = h.t;
    }

    const World::Impl& impl;
    QueryFilter filter;
    Vec3 from, dir;
    bool all;
    std::vector<Hit> hits;         // every hit, when all
    Hit nearest{-1, {}, nullptr};  // the nearest one otherwise
};

}  // namespace

std::vector<World::Impl::RayHit> World::Impl::rays(Vec3 from, Vec3 dir, float len,
                                                   const QueryFilter& f) const {
    std::vector<RayHit> out;
    if (!dyn) return out;
    RayWalker walker(*this, f, from, dir, len, true);
    broadphase->rayTest(bt(from), bt(from + dir * len), walker);
    // Sorting comes first so that the hit kept for each collider below is its nearest.
    std::sort(walker.hits.begin(), walker.hits.end(), [](auto& a, auto& b) { return a.t < b.t; });
    for (auto& h : walker.hits) {
        if (std::any_of(out.begin(), out.end(), [&](auto& x) { return x.rec == h.rec; }))
            continue;  // once per collider
        out.push_back({h.t, h.normal.normalized(), h.rec});
    }
    return out;
}

std::optional<World::Impl::RayHit> World::Impl::nearestRay(Vec3 from, Vec3 dir, float len,
                                                           const QueryFilter& f) const {
    if (!dyn) return std::nullopt;
    RayWalker walker(*this, f, from, dir, len, false);
    broadphase->rayTest(bt(from), bt(from + dir * len), walker);
    if (!walker.nearest.rec) return std::nullopt;
    return RayHit{walker.nearest.t, walker.nearest.normal.normalized(), walker.nearest.rec};
}

SweepHit World::Impl::ray(Vec3 from, Vec3 to, const QueryFilter& f) const {
    Vec3 d = to - from;
    float len = d.magnitude();
    if (len <= 0) return {};
    auto hit = nearestRay(from, d / len, len, f);
    if (!hit) return {};
    // The distance becomes a fraction of the segment, the scale sweep also uses: a hit 2 units
    // along a segment of 8 is 0.25.
    return {hit->distance / len, from + d * (hit->distance / len), hit->normal, hit->rec};
}

SweepHit World::Impl::sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                            const QueryFilter& f) const {
    SweepCollector cb(*this, f);
    // A path shorter than about a millionth of a unit is not swept, and the result then holds no
    // record.
    if (dyn && (to.getOrigin() - from.getOrigin()).length2() > 1e-12f)
        dyn->convexSweepTest(&shape, from, to, cb, 0.f);
    return cb.best;
}

std::vector<World::Impl::Touch> World::Impl::touching(btCollisionObject& obj, const QueryFilter& f,
                                                      float margin) const {
    std::vector<Touch> out;
    touching(obj, f, out, margin);
    return out;
}

void World::Impl::touching(btCollisionObject& obj, const QueryFilter& f, std::vector<Touch>& out,
                           float margin) const {
    // Clearing keeps the room, so collectTriggers can pass one list for trigger after trigger.
    out.clear();
    TouchCollector cb(*this, f, obj, out);
    cb.m_closestDistanceThreshold = margin;
    if (dyn) dyn->contactTest(&obj, cb);
}

namespace {

QueryFilter queryFilter(const World& w, int mask, QueryTriggerInteraction q) {
    QueryFilter f;
    f.layerMask = mask;
    f.hitTriggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
    return f;
}

}  // namespace

std::optional<RaycastHit> World::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                         QueryTriggerInteraction q) {
    Vec3 dir = direction.normalized();
    // Written as a negation so that NaN is turned down along with 0 and negative lengths.
    if (dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
    // nearestRay is const and searches Bullet as it stands, so pending changes have to go in
    // first.
    impl_->prepareQuery();
    auto hit =
        impl_->nearestRay(origin, dir, std::min(maxDistance, kMaxRay), queryFilter(*this, layerMask, q));
    if (!hit) return std::nullopt;
    return impl_->makeHit(*hit->rec, origin + dir * hit->distance, hit->normal, hit->distance);
}

std::vector<RaycastHit> World::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                          QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    Vec3 dir = direction.normalized();
    if (dir == Vec3{} || !(maxDistance > 0)) return out;
    impl_->prepareQuery();
    for (auto& h : impl_->rays(origin, dir, std::min(maxDistance, kMaxRay), queryFilter(*this, layerMask, q)))
        out.push_back(impl_->makeHit(*h.rec, origin + dir * h.distance, h.normal, h.distance));
    return out;
}

std::optional<RaycastHit> World::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    Vec3 dir = direction.normalized();
    if (dir == Vec3{} || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    impl_->prepareQuery();
    if (!impl_->dyn) return std::nullopt;
    float len = std::min(maxDistance, kMaxRay);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), bt(origin));
    btTransform to(btQuaternion::getIdentity(), bt(origin + dir * len));
    SweepHit h = impl_->sweep(sphere, from, to, queryFilter(*this, layerMask, q));
    if (!h.rec) return std::nullopt;
    // The distance is how far the sphere's centre travelled, not how far the point is: a sphere of
    // radius 0.5 cast straight at a wall 3 units away reports 2.5.
    return impl_->makeHit(*h.rec, h.point, h.normal, h.fraction * len);
}

std::vector<Collider*> World::overlapSphere(Vec3 center, float radius, int layerMask,
                                            QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    impl_->prepareQuery();
    if (!impl_->dyn) return out;
    // A radius of 0 is allowed and tests a tiny sphere, which amounts to asking what contains the
    // point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    for (auto& t : impl_->touching(probe, queryFilter(*this, layerMask, q))) out.push_back(t.rec->comp);
    return out;
}

// ------------------------------------------------------------------ impl: stepping

namespace {

// Lists of pairs kept sorted by key.
bool has(const std::vector<PairKey>& v, const PairKey& k) {
    return std::binary_search(v.begin(), v.end(), k);
}
const World::Impl::TriggerPair* findPair(const std::vector<World::Impl::TriggerPair>& v, const PairKey& k) {
    auto it =
        std::lower_bound(v.begin(), v.end(), k, [](const auto& p, const PairKey& x) { return p.first < x; });
    return it != v.end() && it->first == k ? &*it : nullptr;
}

}  // namespace

void World::Impl::step(float dt) {
    if (colliders.empty() && bodies.empty() && !dyn) return;
    sync(true, dt, false);
    if (!dyn) return;
    stepping = true;
    // With 0 substeps Bullet advances by exactly dt, once, and keeps no leftover time. The
    // engine's fixed step already sets the rate.
    dyn->stepSimulation(dt, 0);
    stepping = false;
    events.clear();
    // Read before writeBack, whose sync may rebuild bodies and so discard their contacts. The
    // callbacks come last because they may change colliders and bodies.
    collectCollisions();
    writeBack();
    collectTriggers();
    dispatch();
}

void World::Impl::collectCollisions() {
    std::vector<PairKey>& now = nextCollisionPairs;
    now.clear();
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        // Distances were measured before the bodies moved; measure them where the step left them.
        m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
        // Bullet also keeps contact points for shapes that are only near each other, so a manifold
        // alone is no touch. The closest point within the limit stands for the pair.
        const btManifoldPoint* touch = nullptr;
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() <= kTouchDistance &&
                (!touch || m->getContactPoint(j).getDistance() < touch->getDistance()))
                touch = &m->getContactPoint(j);
        if (!touch) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        ColliderRec* a = colliderOf(oa, touch->m_index0);
        ColliderRec* b = colliderOf(ob, touch->m_index1);
        if (!a || !b || a->trigger || b->trigger) continue;
        auto dynamicBody = [](const btCollisionObject* o) {
            return o->getUserIndex() == kBodyObj &&
                   !static_cast<const BodyRec*>(o->getUserPointer())->kinematic;
        };
        // At least one side must be a dynamic body; a controller against a wall, for example, is
        // no collision event.
        if (!dynamicBody(oa) && !dynamicBody(ob)) continue;
        uint64_t ka = key(a->handle), kb = key(b->handle);
        // The smaller key goes first, so the pair is the same whichever way round Bullet lists it.
        PairKey k{std::min(ka, kb), std::max(ka, kb)};
        auto at = std::lower_bound(now.begin(), now.end(), k);
        if (at != now.end() && *at == k) continue;
        now.insert(at, k);
        // Already touching after the previous step, so it stays in the list but is not a new
        // enter.
        if (has(collisionPairs, k)) continue;
        auto velocity = [](const ColliderRec* r) -> Vec3 {
            if (r->body) return r->body->preVelocity;
            if (r->controller) return static_cast<const CharacterController*>(r->comp)->velocity();
            return {};
        };
        ContactEvent e{};
        e.kind = ContactEvent::CollisionEnter;
        e.colA = a->handle;
        e.colB = b->handle;
        e.objA = a->owner;
        e.objB = b->owner;
        e.bodyObjA = a->body ? a->body->owner : Handle{};
        e.bodyObjB = b->body ? b->body->owner : Handle{};
        e.point = (toVec(touch->getPositionWorldOnA()) + toVec(touch->getPositionWorldOnB())) * 0.5f;
        e.normal = toVec(touch->m_normalWorldOnB);
        // The velocity of A as seen from B, matching the normal, which points from B to A.
        // dispatch turns both round for the other side.
        e.relative = velocity(a) - velocity(b);
        events.push_back(e);
    }
    // This step's pairs become the ones to compare with next time, and the old list keeps its room
    // for reuse.
    collisionPairs.swap(now);
}

void World::Impl::writeBack() {
    for (auto& up : bodies) {
        BodyRec& b = *up;
        // Sleeping bodies have not moved, and kinematic ones take their pose from the transform
        // and not the other way round.
        if (!b.rb || !b.inWorld || b.kinematic || !b.rb->isActive()) continue;
        Transform& t = b.comp->gameObject().transform();
        const btTransform& tf = b.rb->getWorldTransform();
        t.setPosition(toVec(tf.getOrigin()));
        t.setRotation(toQuat(tf.getRotation()));
        // Read back instead of copied from Bullet, because going through the parent's transform
        // can round the values. The next sync reads the same numbers and so sees no move by hand.
        b.written = worldPose(t);
        b.posed = true;
    }
    // Triggers and meshes riding on bodies follow them before their overlaps are tested.
    syncMoved();
}

void World::Impl::collectTriggers() {
    std::vector<TriggerPair>& now = nextTriggerPairs;
    now.clear();
    // Marks where the trigger events begin. With collisions C1 C2 found before and an exit X1 and
    // enter E1 added, the rotation at the end gives X1 E1 C1 C2.
    const size_t collisionEvents = events.size();
    for (auto& up : colliders) {
        ColliderRec& t = *up;
        if (!t.trigger || !t.inWorld) continue;
        QueryFilter f;
        f.collideWithLayer = t.layer;
        f.self = t.object.get();
        touching(*t.object, f, touches);
        for (auto& touch : touches) {
            ColliderRec& o = *touch.rec;
            // A trigger ignores the other colliders of its own object and of the body it moves
            // with.
            if (o.owner == t.owner || (t.body && o.body == t.body)) continue;
            // Two colliders that never moved (level geometry inside a trigger volume) do not
            // enter each other.
            auto movable = [](const ColliderRec& r) { return r.body || r.controller || r.moved; };
            if (!movable(t) && !movable(o)) continue;
            uint64_t ka = key(t.handle), kb = key(o.handle);
            PairKey k{std::min(ka, kb), std::max(ka, kb)};
            auto at = std::lower_bound(now.begin(), now.end(), k,
                                       [](const TriggerPair& p, const PairKey& x) { return p.first < x; });
            if (at != now.end() && at->first == k) continue;  // two triggers find each other twice
            ContactEvent e{};
            e.kind = ContactEvent::TriggerEnter;
            e.colA = t.handle;
            e.colB = o.handle;
            e.objA = t.owner;
            e.objB = o.owner;
            e.bodyObjA = t.body ? t.body->owner : Handle{};
            e.bodyObjB = o.body ? o.body->owner : Handle{};
            e.point = touch.point;
            e.normal = touch.normal;
            now.insert(at, {k, e});
        }
    }
    for (auto& [k, e] : triggerPairs)
        if (!findPair(now, k)) {
            // A pair that has parted has no contact to describe, so the exit reuses the event
            // stored when it last overlapped.
            ContactEvent x = e;
            x.kind = ContactEvent::TriggerExit;
            events.push_back(x);
        }
    for (auto& [k, e] : now)
        if (!findPair(triggerPairs, k)) events.push_back(e);
    triggerPairs.swap(now);
    // Exits first, then enters, then the collisions found before them, each in the order found: so
    // that leaving one trigger and entering the next read in that order.
    std::rotate(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(collisionEvents), events.end());
}

void World::Impl::deliver(Handle target, Handle skipIfSame, const Contact& c, ContactEvent::Kind kind) {
    // The second condition keeps a body on the collider's own object from being told twice about
    // one event.
    if (target.isNull() || target == skipIfSame) return;
    GameObject* go = engine.get(target);
    if (!go || go->isDestroying()) return;
    // The receivers are taken first: a callback may add components. Kept in a list of the world's
    // that keeps its room.
    const size_t base = receivers.size();
    for (Component* x : go->components()) receivers.push_back(x->handle());
    const size_t end = receivers.size();
    for (size_t i = base; i < end; ++i) {
        // Each receiver is looked up again by its handle, because an earlier callback may have
        // destroyed or disabled it.
        Component* x = engine.component(receivers[i]);
        if (!x || x->isDestroying() || !x->isActiveAndEnabled()) continue;
        const char* where = kind == ContactEvent::CollisionEnter ? "OnCollisionEnter"
                            : kind == ContactEvent::TriggerEnter ? "OnTriggerEnter"
                                                                 : "OnTriggerExit";
        // An exception is reported against its component and stops there, so the remaining
        // receivers still get the event.
        try {
            if (kind == ContactEvent::CollisionEnter)
                x->OnCollisionEnter(c);
            else if (kind == ContactEvent::TriggerEnter)
                x->OnTriggerEnter(c);
            else
                x->OnTriggerExit(c);
        } catch (...) {
            engine.reportException(x, where, std::current_exception());
        }
    }
    // Cuts the list back to where this call began, leaving anything below base untouched and the
    // room in place.
    receivers.resize(base);
}

void World::Impl::dispatch() {
    // Callbacks may add or remove colliders, never step; the list is taken out first all the same.
    dispatching.swap(events);
    events.clear();
    for (const ContactEvent& e : dispatching) {
        for (int side = 0; side < 2; ++side) {
            Handle self = side == 0 ? e.objA : e.objB;
            Handle selfBody = side == 0 ? e.bodyObjA : e.bodyObjB;
            Handle otherObj = side == 0 ? e.objB : e.objA;
            Handle otherCol = side == 0 ? e.colB : e.colA;
            // Looked up anew for each side, since the first side's callbacks may have destroyed
            // the object. That side's call is then skipped.
            GameObject* other = engine.get(otherObj);
            Component* otherCollider = engine.component(otherCol);
            if (!other) continue;
            Contact c;
            c.other = other;
            c.otherCollider = otherCollider;
            c.point = e.point;
            c.normal = side == 0 ? e.normal : -e.normal;
            c.relativeVelocity = side == 0 ? e.relative : -e.relative;
            // The collider's own object hears of it first, then the object of the body it moves
            // with.
            deliver(self, Handle{}, c, e.kind);
            deliver(selfBody, self, c, e.kind);
        }
    }
    dispatching.clear();
}

}  // namespace eng::physics
