#pragma once
// The sniper-ballistics package: bullets that fly with drop (and optional wind), swept through the
// physics world every fixed step, and the hit path every bullet hit goes through: the record of the
// last hit, the hit listeners, then the receiver on the object hit or its parents.
//
// A target marks its colliders with Hitbox (head, body, limb) and carries a component that
// implements BulletReceiver. The package never decides what a hit does to a target: the receiver
// does, and tells the package (through wouldKill) whether a hit would kill, which the bullet-time
// camera uses to pick its shot.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"

namespace eng {
class Engine;
}

namespace eng::ballistics {

enum class BodyPart { None = 0, Body = 1, Head = 2, Limb = 3 };
const char* bodyPartName(BodyPart p);

// On an object with a collider: which part of a target it is and how much of a bullet's damage
// it takes.
class Hitbox : public Component {
  public:
    static constexpr std::string_view kTypeName = "Hitbox";
    BodyPart part = BodyPart::Body;
    float damageMultiplier = 1.f;

    static void reflect(TypeBuilder<Hitbox>& b) {
        b.field("part", &Hitbox::part).field("damageMultiplier", &Hitbox::damageMultiplier);
    }
};

struct BulletHit {
    physics::RaycastHit hit;  // point, normal, distance from the muzzle, collider, body, object
    Vec3 direction{};         // unit direction of flight at impact
    Vec3 velocity{};          // at impact
    float damage = 0;         // after the hit box's multiplier
    BodyPart part = BodyPart::None;
    ObjRef shooter;        // the weapon that fired, if any
    float impulse = 0;     // push given to a rigid body hit, along the flight
    float flightTime = 0;  // seconds of game time in the air
    bool direct = false;   // delivered without a flight (scripted)
};

// Implemented by a game component on a target (on the object hit or one of its parents).
class BulletReceiver {
  public:
    virtual ~BulletReceiver() = default;
    // Whether this hit would kill; asked before the bullet lands.
    virtual bool wouldKill(const BulletHit&) const { return false; }
    virtual void OnBulletHit(const BulletHit& hit) = 0;
};

// What to fire.
struct BulletSpec {
    Vec3 origin{};
    Vec3 velocity{};  // units per second
    float damage = 100;
    float impulse = 2.f;      // push given to a rigid body hit, along the flight
    float maxLifetime = 4.f;  // seconds of game time
    float maxDistance = 2500;
    int layerMask = physics::kDefaultRaycastLayers;
    ObjRef shooter;
    ObjRef ignoreRoot;   // colliders under this object are flown through (the shooter's own rig)
    ObjRef passThrough;  // a second object flown through: a prediction that looks past its own target
    const ObjectTemplate* visual = nullptr;  // an object that travels with the bullet (tracer)
};

using BulletId = uint32_t;

struct Bullet {
    BulletId id = 0;
    BulletSpec params;
    Vec3 position{};
    Vec3 velocity{};
    float age = 0;
    float travelled = 0;
    ObjRef visual;
};

// The last bullet hit: where and which way.
struct HitRecord {
    bool valid = false;
    physics::RaycastHit hit;
    Vec3 direction{};
    BodyPart part = BodyPart::None;
};

// The bullets of one engine. Made on first use; bullets advance in the fixed-step hooks, after the
// physics step, and are dropped when a scene unloads.
class BallisticsWorld {
  public:
    explicit BallisticsWorld(Engine& e);
    ~BallisticsWorld();
    BallisticsWorld(const BallisticsWorld&) = delete;
    BallisticsWorld& operator=(const BallisticsWorld&) = delete;

    static BallisticsWorld& of(Engine& e);
    // The current engine's world, or null if no bullet was ever fired there.
    static BallisticsWorld* find(const Engine& e);

    Vec3 gravity{0, -9.81f, 0};
    Vec3 wind{};             // units per second of air movement; drifts bullets by `windFactor`
    float windFactor = 0.f;  // 0: no wind
    float airDrag = 0.f;     // fraction of speed lost per second

    BulletId fire(const BulletSpec& params);
    // Flies a bullet through the world as it stands now, without firing it: where it would land.
    std::optional<BulletHit> predict(const BulletSpec& params, float* flightTime = nullptr) const;
    // The path a bullet would take (one point per fixed step) until it lands or expires; where it
    // lands, if it does, goes to `landing`.
    std::vector<Vec3> trajectory(const BulletSpec& params, int maxPoints = 512,
                                 std::optional<BulletHit>* landing = nullptr) const;

    // The hit path: record, listeners, the receiver, then the push on a rigid body.
    void deliver(const BulletHit& hit);
    // Whether the receiver of this hit says it would kill.
    static bool wouldKill(const BulletHit& hit);
    // A hit on a target without a flight, seen from `from`: on its hit box of that part (any hit box,
    // else its first collider, else its position, when it has none of that part).
    BulletHit directHit(GameObject& target, BodyPart part, Vec3 from, float damage,
                        ObjRef shooter = {}) const;

    const HitRecord& lastHit() const { return last_; }
    int addHitListener(std::function<void(const BulletHit&)> fn);
    void removeHitListener(int id);
    // Called with the bullet id when a bullet lands (hit) or expires (no hit).
    int addLandListener(std::function<void(BulletId, const BulletHit*)> fn);
    void removeLandListener(int id);

    const std::vector<Bullet>& bullets() const { return bullets_; }
    const Bullet* bullet(BulletId id) const;
    void clear();

    void step(float dt);

  private:
    struct Sweep {
        std::optional<physics::RaycastHit> hit;
        Vec3 end{};
    };
    Sweep sweep(Vec3 from, Vec3 to, const BulletSpec& params) const;
    void advance(Vec3& pos, Vec3& vel, float dt) const;
    BulletHit makeHit(const physics::RaycastHit& h, Vec3 velocity, const BulletSpec& params, float age) const;

    Engine& engine_;
    std::vector<Bullet> bullets_;
    HitRecord last_;
    BulletId nextId_ = 1;
    int nextListener_ = 1;
    std::vector<std::pair<int, std::function<void(const BulletHit&)>>> hitListeners_;
    std::vector<std::pair<int, std::function<void(BulletId, const BulletHit*)>>> landListeners_;
    int fixedHook_ = 0;
    int unloadHook_ = 0;
};

// The receiver for a collider's object: the first component implementing BulletReceiver on it or
// its parents.
BulletReceiver* findReceiver(GameObject* go);
// The hit box on an object or its parents.
Hitbox* findHitbox(GameObject* go);

}  // namespace eng::ballistics
