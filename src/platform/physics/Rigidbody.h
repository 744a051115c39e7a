#pragma once
// A simulated body. Its colliders are those on its object and on child objects without a body of
// their own. A dynamic body (the default) is moved by gravity, forces and contacts and writes its
// pose back to the transform after every step; a kinematic body follows its transform and pushes
// dynamic bodies out of the way.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"

namespace eng::physics {

namespace detail {
struct BodyRec;
}

// Axes a body may not move along or turn about (world axes), as bit flags.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2;
constexpr int FreezePositionY = 4;
constexpr int FreezePositionZ = 8;
constexpr int FreezeRotationX = 16;
constexpr int FreezeRotationY = 32;
constexpr int FreezeRotationZ = 64;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
  public:
    static constexpr std::string_view kTypeName = "Rigidbody";
    ~Rigidbody() override;

    float mass = 1.f;
    float drag = 0.f;           // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vec3 w);
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A force at a world point: pushes and, off the centre of mass, turns.
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from an explosion: `explosionForce` at the centre, falling off linearly to 0 at
    // `explosionRadius` (measured to the nearest point of the body's bounds; radius 0: no falloff);
    // none beyond it. The push points from the explosion, moved down by `upwardsModifier`, to the
    // centre of mass, so a positive modifier lifts the body.
    void AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);

    // A kinematic body's next pose (applied before the next step).
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<Rigidbody>& b) {
        b.field("mass", &Rigidbody::mass)
            .field("drag", &Rigidbody::drag)
            .field("angularDrag", &Rigidbody::angularDrag)
            .field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic)
            .op("WakeUp", &Rigidbody::WakeUp)
            .op("Sleep", &Rigidbody::Sleep);
    }

  private:
    friend class World;
    detail::BodyRec* rec_ = nullptr;
    // Kept while the body is not simulated (disabled, or not yet built).
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
};

}  // namespace eng::physics
