#pragma once
// Inside of the physics world: the Bullet objects behind colliders and bodies, and the conversions
// between engine and Bullet types. Only the physics module's sources include this.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/World.h"

namespace eng::physics::detail {

inline btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline uint64_t key(Handle h) {
    return (uint64_t(h.gen) << 32) | h.index;
}

// World pose of a transform, with its lossy scale, in one walk up the parents.
struct Pose {
    Vec3 p{};
    Quat q{};
    Vec3 s{1, 1, 1};
};
Pose worldPose(const Transform& t);
bool samePose(const Pose& a, const Pose& b);
// The enabled Rigidbody on the object or its nearest parent that has one.
Rigidbody* findBody(const GameObject& go);

// What a Bullet object's user index says its user pointer is.
enum ObjKind : int { kColliderObj = 1, kBodyObj = 2 };

struct BodyRec;

struct ColliderRec {
    Collider* comp = nullptr;
    Transform* tf = nullptr;  // its object's, watched while the record exists
    Handle handle{};
    Handle owner{};  // the collider's object
    bool controller = false;
    // The built shape and what it was built from. Members are declared so that users of the shape
    // go before it.
    ShapeDesc desc{};
    Vec3 scale{1, 1, 1};
    Vec3 offset{};  // centre offset in the object's frame, scaled
    std::unique_ptr<btTriangleMesh> meshData;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone colliders only
    BodyRec* body = nullptr;  // the rigid body it moves with (triggers and meshes stay standalone)
    bool inCompound = false;  // a child shape of `body`
    int childIndex = -1;
    int layer = 0;
    bool trigger = false;
    bool inWorld = false;
    bool moved = false;  // its object was moved after it was placed (it is not level geometry)
    Pose pose{};         // last pose applied
    Pose next{};         // pose read when it last moved
    bool posed = false;
    bool queued = false;       // in the current sync's list of moved colliders
    bool fieldsDirty = false;  // its component's fields differ from what was built
    size_t slot = 0;           // index in Impl::colliders
};

struct BodyRec {
    Rigidbody* comp = nullptr;
    Transform* tf = nullptr;  // its object's, watched while the record exists
    bool queued = false;      // in the current sync's list of moved bodies
    Handle handle{};
    Handle owner{};
    std::unique_ptr<btEmptyShape> empty;  // the shape while it has no solid collider
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderRec*> children;  // by child index
    bool direct = false;                 // the body's shape is its only child's, not the compound
    bool dirty = true;
    bool inWorld = false;
    // State applied to the Bullet body, compared with the component's fields at every sync.
    float mass = 0;
    bool kinematic = false;
    bool gravity = true;
    int constraints = 0;
    int layer = 0;
    Pose written{};  // pose last written to (or read from) the transform
    bool posed = false;
    Vec3 preVelocity{};  // velocity before the current step, for contact reports
    size_t slot = 0;
    btTransform childTransform(int i) const {
        return direct ? btTransform::getIdentity() : compound->getChildTransform(i);
    }
};

// Which colliders a query or sweep may report.
struct QueryFilter {
    int layerMask = kAllLayers;
    bool hitTriggers = true;
    bool solidOnly = false;     // skip triggers regardless
    bool skipDynamic = false;   // skip dynamic bodies (they are pushed by the simulation instead)
    int collideWithLayer = -1;  // >= 0: also apply the layer collision matrix against this layer
    const btCollisionObject* self = nullptr;
    Handle ignoreTree{};  // an object whose colliders, and those of its descendants, are skipped
};

struct PairKey {
    uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
};

struct ContactEvent {
    enum Kind { TriggerExit, TriggerEnter, CollisionEnter } kind;
    Handle colA, colB;          // colliders
    Handle objA, objB;          // their objects
    Handle bodyObjA, bodyObjB;  // their rigid bodies' objects (may be empty)
    Vec3 point{};
    Vec3 normal{};    // toward A
    Vec3 relative{};  // A's velocity minus B's
};

struct SweepHit {
    float fraction = 1;
    Vec3 point{};
    Vec3 normal{};
    ColliderRec* rec = nullptr;
};

}  // namespace eng::physics::detail

namespace eng::physics {

struct World::Impl {
    Impl(World& w, Engine& e);
    ~Impl();

    World& world;
    Engine& engine;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dyn;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;

    std::vector<std::unique_ptr<detail::ColliderRec>> colliders;
    std::vector<std::unique_ptr<detail::BodyRec>> bodies;
    bool structureDirty = false;
    bool stepping = false;

    // The pairs touching after the last step, sorted by key; each step builds the next in the
    // spare list and swaps, so that the lists keep their room and a steady step allocates nothing.
    using TriggerPair = std::pair<detail::PairKey, detail::ContactEvent>;
    std::vector<detail::PairKey> collisionPairs, nextCollisionPairs;
    std::vector<TriggerPair> triggerPairs, nextTriggerPairs;
    std::vector<detail::ContactEvent> events, dispatching;
    std::vector<Handle> receivers;  // the components a contact goes to, taken before the calls

    // ---- world and structure
    void ensureWorld();
    void dropWorld();  // the scene goes: every object leaves, the Bullet world is deleted
    void flush();      // attachments, pending additions, bodies to rebuild
    void sync(bool forStep, float dt, bool force);  // structure and poses
    void prepareQuery();                            // sync, or only the structure when auto sync is off
    // Places what moved since the last sync (as told by the watched transforms) and whatever was
    // queued, and brings the structure up to date.
    void syncMoved();
    void queue(detail::ColliderRec& r);
    void queue(detail::BodyRec& b);
    // Whether a collider's component fields differ from what its shape and filter were built from.
    bool fieldsChanged(const detail::ColliderRec& r) const;
    TransformChanges changes;  // the transforms of every collider and body
    std::vector<Transform*> changed;
    std::vector<detail::ColliderRec*> movedColliders;  // queued in the current sync
    std::vector<detail::BodyRec*> movedBodies;
    uint64_t fieldsFrame = ~0ull;  // frame in which collider fields were last read
    void markAll() { structureDirty = true; }
    detail::ColliderRec* recOf(const Collider& c) const { return c.rec_; }

    void addColliderRec(Collider& c);
    void removeColliderRec(Collider& c);
    void addBodyRec(Rigidbody& b);
    void removeBodyRec(Rigidbody& b);

    bool buildShape(detail::ColliderRec& r);  // false when the collider has no usable shape
    void addStandalone(detail::ColliderRec& r);
    void removeStandalone(detail::ColliderRec& r);
    void rebuildBody(detail::BodyRec& b);
    void followChildren(detail::BodyRec& b, const detail::Pose& bodyPose);
    void removeBodyFromWorld(detail::BodyRec& b);
    void detachChild(detail::ColliderRec& r);  // out of its body's compound
    void applyBodyState(detail::BodyRec& b);
    void placeStandalone(detail::ColliderRec& r, const detail::Pose& p);
    // Brings a collider's shape and filter up to date with its component; true when it changed.
    void refresh(detail::ColliderRec& r);
    void refresh(detail::ColliderRec& r, Vec3 scaleNow, bool fields);
    btRigidBody* bodyOf(Rigidbody& b);  // built and in the world, or null

    // ---- lookups
    detail::ColliderRec* colliderOf(const btCollisionObject* o, int part) const;
    int layerOf(const btCollisionObject* o) const;
    bool accepts(const detail::QueryFilter& f, const btCollisionObject* o) const;
    bool accepts(const detail::QueryFilter& f, const detail::ColliderRec& r) const;
    bool layersCollide(int a, int b) const;
    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

    // ---- queries
    RaycastHit makeHit(const detail::ColliderRec& r, Vec3 point, Vec3 normal, float distance) const;
    // Colliders along a ray (unit direction), nearest first, once each; or only the nearest, which
    // allocates nothing.
    struct RayHit {
        float distance;
        Vec3 normal;
        detail::ColliderRec* rec;
    };
    std::vector<RayHit> rays(Vec3 from, Vec3 dir, float len, const detail::QueryFilter& f) const;
    std::optional<RayHit> nearestRay(Vec3 from, Vec3 dir, float len, const detail::QueryFilter& f) const;
    detail::SweepHit ray(Vec3 from, Vec3 to, const detail::QueryFilter& f) const;
    detail::SweepHit sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                           const detail::QueryFilter& f) const;
    // Every collider touching `obj` (placed where it is), once each, with a contact point and a
    // normal toward `obj` and its signed distance.
    struct Touch {
        detail::ColliderRec* rec;
        Vec3 point, normal;
        float distance;
    };
    std::vector<Touch> touching(btCollisionObject& obj, const detail::QueryFilter& f, float margin = 0) const;
    // The same into `out`, reusing its room.
    void touching(btCollisionObject& obj, const detail::QueryFilter& f, std::vector<Touch>& out,
                  float margin = 0) const;
    std::vector<Touch> touches;  // a trigger's overlaps in the step

    // ---- stepping
    void step(float dt);
    void collectCollisions();
    void writeBack();
    void collectTriggers();
    void dispatch();
    void deliver(Handle target, Handle skipIfSame, const Contact& c, detail::ContactEvent::Kind kind);
};

}  // namespace eng::physics
