/*
 * Each frame compares the target's position with the last ordered destination, not with the
 * previous frame, so small steps add up: at 0.3 units a frame the fourth step (1.2) sends a new
 * order.
 */
#include "enemies/enemyMovement.h"

namespace game {

void enemyMovement::Start() {
    agent = gameObject().GetComponent<eng::nav::NavMeshAgent>();
    if (auto* a = agent.get()) destination = a->destination();
}

void enemyMovement::Update() {
    eng::GameObject* t = target.get();
    auto* a = agent.get();
    if (!t || !a) return;
    eng::Vec3 p = t->transform().position();
    if (eng::distance(destination, p) > 1) {
        destination = p;
        a->SetDestination(destination);
    }
}

}  // namespace game
