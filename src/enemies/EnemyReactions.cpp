/*
 * Switches enemies between firing and running by going through the objects tagged "Enemy" and
 * setting state on their children and components. Both passes look each piece up afresh and skip
 * whatever an enemy lacks, so differently built enemies can share a scene. Nothing is kept between
 * calls.
 */
#include "enemies/EnemyReactions.h"

#include "enemies/AIShoot.h"
#include "enemies/pathobject.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace game {

namespace {
eng::anim::Animator* childAnimator(eng::GameObject& go, int i) {
    eng::Transform* c = go.transform().child(i);
    return c ? c->gameObject().GetComponent<eng::anim::Animator>() : nullptr;
}
}  // namespace

bool isFiringKind(std::string_view c, int mode) {
    if (c == "enemyWalkFiring" || c == "enemyIdleFiring" || c == "enemyIdleFiring2" ||
        c == "enemyIdleSitFiring")
        return true;
    return mode != 1 && c == "enemyIdleFiring3";
}

void alertEnemies(eng::Engine& e, int mode) {
    for (eng::GameObject* enemy : e.findAllWithTag("Enemy")) {
        eng::Transform* body = enemy->transform().child(1);
        if (!body) continue;
        auto* anim = body->gameObject().GetComponent<eng::anim::Animator>();
        if (!anim || !isFiringKind(anim->controllerName, mode)) continue;
        // Walkers are taken off their path here; runEnemies is what switches pathobject back on.
        if (anim->controllerName == "enemyWalkFiring")
            if (auto* path = enemy->GetComponent<pathobject>()) path->setEnabled(false);
        if (mode != 1)
            if (eng::Transform* extra = body->child(3)) extra->gameObject().SetActive(true);
        if (auto* gun = enemy->GetComponent<AIShoot>()) gun->isFireStart = true;
        // Sets the angle instead of adding to it, so a second alert leaves the body at the same 45
        // degrees.
        body->setLocalRotation(eng::Quat::euler(0, 45, 0));
        anim->SetBool("isfiring", true);
    }
}

void runEnemies(eng::Engine& e, int level) {
    for (eng::GameObject* enemy : e.findAllWithTag("Enemy")) {
        auto* path = enemy->GetComponent<pathobject>();
        if (path && enemy->name != "public") {
            path->setEnabled(true);
            if (level == 30) path->speed = 0.7f;
        }
        // Outside the path check, so an enemy named "public" or one without a path still gets
        // running legs.
        if (auto* legs = childAnimator(*enemy, 2)) legs->Play("Running");
    }
}

}  // namespace game
