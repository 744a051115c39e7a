#pragma once
// Collider components: box, sphere, capsule and triangle mesh. A collider follows its object's
// transform (position, rotation and scale) and layer. A collider under a Rigidbody (on the same
// object or a parent) moves with that body; any other collider is static, and moving its object
// moves it. Trigger colliders do not block anything; they report OnTriggerEnter / OnTriggerExit.
// Changed fields (size, radius, centre, isTrigger) and object layers take effect before the next
// step, at the first query of the next frame, or at Physics::SyncTransforms(); transform changes
// are seen by the next query.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"

namespace eng::physics {

class Rigidbody;
class World;

// A triangle list: three vertex indices per triangle, vertices in the object's local space.
struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
};

namespace detail {
struct ColliderRec;
enum class ShapeKind : uint8_t { None, Box, Sphere, Capsule, Mesh };
// What a collider's shape is, in its object's local space before scaling; compared at every sync
// so that changed fields rebuild the shape.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::None;
    Vec3 center{};
    Vec3 size{};
    float radius = 0;
    float height = 0;
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    const CollisionMesh* mesh = nullptr;
    bool operator==(const ShapeDesc&) const = default;
};
}  // namespace detail

class Collider : public Component {
  public:
    ~Collider() override;
    bool isTrigger = false;

    // The Rigidbody this collider moves with (on its object or the nearest parent), or null.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds of the collider as placed now; empty (zero) when it is not in a world.
    Bounds bounds() const;

    virtual detail::ShapeDesc shapeDesc() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    friend class World;
    detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    Vec3 center{};
    Vec3 size{1, 1, 1};
    detail::ShapeDesc shapeDesc() const override;
    static void reflect(TypeBuilder<BoxCollider>& b) { b.field("isTrigger", &BoxCollider::isTrigger); }
};

class SphereCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "SphereCollider";
    Vec3 center{};
    float radius = 0.5f;
    detail::ShapeDesc shapeDesc() const override;
    static void reflect(TypeBuilder<SphereCollider>& b) {
        b.field("isTrigger", &SphereCollider::isTrigger).field("radius", &SphereCollider::radius);
    }
};

class CapsuleCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "CapsuleCollider";
    Vec3 center{};
    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included
    int direction = 1;   // 0 x, 1 y, 2 z
    detail::ShapeDesc shapeDesc() const override;
    static void reflect(TypeBuilder<CapsuleCollider>& b) {
        b.field("isTrigger", &CapsuleCollider::isTrigger)
            .field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }
};

// A static triangle mesh. It never joins a rigid body; replacing `sharedMesh` rebuilds it (editing
// the shared mesh in place does not).
class MeshCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "MeshCollider";
    std::shared_ptr<const CollisionMesh> sharedMesh;
    detail::ShapeDesc shapeDesc() const override;
    static void reflect(TypeBuilder<MeshCollider>& b) { b.field("isTrigger", &MeshCollider::isTrigger); }
};

}  // namespace eng::physics
