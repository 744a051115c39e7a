#pragma once
// The physics world of one engine. It lives as long as the engine (made on first use) and holds
// one Bullet world per loaded scene: the scene's unload drops it, the next collider or scene load
// builds a fresh one, re-adding the colliders of objects kept across the load.
//
// Each fixed step: colliders and kinematic bodies take their objects' poses, the world steps once
// by the fixed step, dynamic bodies write their poses back, and then the contacts found in the
// step are delivered: OnCollisionEnter (a dynamic body touching anything solid), OnTriggerEnter and
// OnTriggerExit. A trigger reports any other collider (trigger or not) that overlaps it, provided
// one of the two can move: it has a rigid body, it is a character controller, or its object was
// moved since the collider was added. No rigid body is needed, so objects moved by their
// transforms reach trigger volumes; level geometry that never moves does not "enter" a volume it
// sits in. A collider disabled or destroyed inside a trigger reports no exit. Each contact goes to the
// components of both colliders' objects (and of their rigid bodies' objects where different), each looked up
// by handle just before its call. Nothing changes the Bullet world while it steps; colliders added or removed
// by callbacks take effect at once for queries and before the next step.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Physics.h"

class btCollisionWorld;

namespace eng {
class Engine;
}

namespace eng::physics {

class Collider;
class Rigidbody;
class CharacterController;

class World {
  public:
    explicit World(Engine& e);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& of(Engine& e);
    static World* find(const Engine& e);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    bool queriesHitTriggers = true;
    // Queries bring colliders to their transforms first; turn off to query the poses of the last
    // step (or of the last SyncTransforms) instead, which is cheaper when many colliders exist.
    bool autoSyncTransforms = true;
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layerCollisionIgnored(int a, int b) const;

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                      QueryTriggerInteraction q);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction q);
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                         int layerMask, QueryTriggerInteraction q);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask, QueryTriggerInteraction q);
    void syncTransforms();

    // One simulation step of dt seconds with its contact callbacks (the engine's fixed step calls
    // this; tools may too).
    void step(float dt);
    // Number of colliders and bodies now in the Bullet world (for tests and diagnostics).
    int objectCount() const;
    // The Bullet world behind the running scene (nullptr before the first collider), brought to the
    // colliders' transforms: for benchmarks and tools that compare against Bullet's own queries.
    btCollisionWorld* bulletWorld();

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

    Engine& engine_;
    Vec3 gravity_{0, -9.81f, 0};
    uint32_t ignoredLayers_[32] = {};  // bit b of row a: layers a and b do not collide
    std::unique_ptr<Impl> impl_;
    int fixedHook_ = 0, unloadHook_ = 0, loadedHook_ = 0;
};

}  // namespace eng::physics
