/*
 * Registers the physics components with the engine's type registry in one call, the abstract
 * Collider beside its concrete kinds.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace eng::physics {

void registerPhysicsTypes() {
    eng::registerTypes<Collider, CharacterController, BoxCollider, SphereCollider, MeshCollider,
                       CapsuleCollider, Rigidbody>();
}

}  // namespace eng::physics
