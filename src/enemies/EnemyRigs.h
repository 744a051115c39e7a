#pragma once
// What the scene builders call to place the enemies' props and chasers.
#include "platform/core/Engine.h"

namespace game::enemies {

// A red fuel barrel standing at `position` (its base), with a collider, a rigid body and the
// ExplosiveBarrel component.
eng::GameObject& addExplosiveBarrel(eng::Engine& e, eng::Vec3 position, eng::Transform* parent = nullptr);

// A foot soldier at `position` that chases `target` over the scene's navigation mesh.
struct ChaserLook {
    float speed = 3.5f;
    float stoppingDistance = 2;
};
eng::GameObject& addNavChaser(eng::Engine& e, eng::Vec3 position, eng::GameObject& target,
                              const ChaserLook& look = {});

}  // namespace game::enemies
