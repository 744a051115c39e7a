#pragma once
// Scene queries and physics settings: ray, line and sphere casts, overlap spheres, named layers.
// The free-standing `Physics` functions work on the running engine's world; `World` offers the same
// for an explicit engine.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace eng::physics {

class Collider;
class Rigidbody;

// How forces and torques are applied: over the next step (Force, Acceleration) or at once
// (Impulse, VelocityChange); the Acceleration and VelocityChange modes ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders: as the world's `queriesHitTriggers` says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

constexpr int kAllLayers = ~0;
constexpr int kIgnoreRaycastLayer = 2;
// What casts see unless told otherwise: every layer but "Ignore Raycast".
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
constexpr float kInfinity = INFINITY;

// One hit of a cast. The references read as empty once their target is destroyed, so a hit may be
// kept across frames.
struct RaycastHit {
    Vec3 point{};
    Vec3 normal{};  // surface normal at the hit, facing the cast
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // empty when the collider has none
    ObjRef gameObject;         // the collider's object
    // The rigid body's transform when the collider has one, else the collider's; null when gone.
    Transform* transform() const;
};

// Axis-aligned box in world space.
struct Bounds {
    Vec3 min{}, max{};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

// Layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", and the game's
// own layers named through `Define`.
class LayerMask {
  public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a free layer (3 or 6 to 31). False for a built-in or out-of-range layer or a name in use
    // elsewhere.
    static bool Define(int layer, std::string_view name);
};

// Queries and settings of the running engine's world (Engine::current()).
class Physics {
  public:
    static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                             int layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray, one hit each, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The first collider on the segment from start to end.
    static std::optional<RaycastHit> Linecast(Vec3 start, Vec3 end, int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // A sphere of `radius` swept from origin along direction; the first collider it touches.
    static std::optional<RaycastHit> SphereCast(
        Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider that touches or reaches into the sphere. The pointers are for use now.
    static std::vector<Collider*> OverlapSphere(
        Vec3 center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static Vec3 gravity();
    static void setGravity(Vec3 g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);
    // Colliders on layers a and b neither touch nor report contacts (and a character controller on
    // one passes through colliders on the other).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Brings every collider to its object's current transform now. Queries do this themselves
    // unless the world's `autoSyncTransforms` is off.
    static void SyncTransforms();
};

}  // namespace eng::physics
