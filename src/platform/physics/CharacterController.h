#pragma once
// A walking capsule moved only by Move: it slides along walls, climbs steps up to `stepOffset`
// and slopes up to `slopeLimit`, keeps `skinWidth` away from what it touches and reports whether
// it ended on the ground. The capsule stays upright whatever the object's rotation. It is also a
// collider: casts hit it, dynamic bodies bump into it and triggers report it. Trigger colliders do
// not block it.
#include <string_view>

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace eng::physics {

// Which sides of the capsule touched something during the last move, as bit flags.
namespace CollisionFlags {
constexpr int None = 0;
constexpr int Sides = 1;
constexpr int Above = 2;
constexpr int Below = 4;
}  // namespace CollisionFlags

class CharacterController : public Collider {
  public:
    static constexpr std::string_view kTypeName = "CharacterController";

    float height = 2.f;  // end to end; changeable at any time
    float radius = 0.5f;
    Vec3 center{};  // capsule centre in the object's local space
    float stepOffset = 0.3f;
    float slopeLimit = 45.f;  // degrees
    float skinWidth = 0.08f;

    // Moves by `motion` (world units) against the world. Returns the collision flags of the move.
    int Move(Vec3 motion);
    // Moves at `speed` (units per second, vertical part ignored) for this frame with gravity
    // accumulated while airborne. Returns whether the controller is grounded.
    bool SimpleMove(Vec3 speed);

    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // Actual displacement of the last move divided by its frame time.
    Vec3 velocity() const { return velocity_; }

    detail::ShapeDesc shapeDesc() const override;

    static void reflect(TypeBuilder<CharacterController>& b) {
        b.field("height", &CharacterController::height)
            .field("radius", &CharacterController::radius)
            .field("stepOffset", &CharacterController::stepOffset)
            .field("slopeLimit", &CharacterController::slopeLimit)
            .field("skinWidth", &CharacterController::skinWidth)
            .field("isGrounded", ValueKind::Bool,
                   [](const CharacterController& c) { return Value(c.grounded_); });
    }

  private:
    bool grounded_ = false;
    int flags_ = CollisionFlags::None;
    Vec3 velocity_{};
    float fallSpeed_ = 0;  // SimpleMove's accumulated vertical speed
};

}  // namespace eng::physics
