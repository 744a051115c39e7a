#pragma once
// What the scene builders call to place the enemies' props and chasers.
#include "platform/anim/FigureAnimator.h"
#include "platform/core/Engine.h"

namespace game::enemies {

// What a character's figure is posed from and what it carries (see anim::FigureAnimator).
struct FigureParts {
    eng::anim::Animator* body = nullptr;
    eng::anim::Animator* legs = nullptr;
    eng::GameObject* weapon = nullptr;  // a rifle object kept in the hands, shown or not
    eng::GameObject* muzzle = nullptr;  // the muzzle flash, kept at the rifle's muzzle
    float height = 1.8f;
};
// Poses the figure built under `figure` from `parts`, on `root` (which also falls at a death).
eng::anim::FigureAnimator& animateFigure(eng::GameObject& root, eng::GameObject& figure,
                                         const FigureParts& parts);
// Hit boxes that stay on the drawn figure, under `holder`: "HeadHit" on the head (a head hit does
// ten times the damage), "BodyHit" on the chest, and one on each thigh and shin (body hits).
void addFigureHitboxes(eng::GameObject& holder, eng::anim::FigureAnimator& rig);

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
