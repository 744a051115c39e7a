/*
 * Polls the mission state in Update and turns it into one chase flag, which hold applies to the
 * object's enemyMovement and NavMeshAgent.
 */
#include "mission/ChaseWhenPlaying.h"

#include "enemies/enemyMovement.h"
#include "mission/EnemyHealth.h"
#include "mission/GameController.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

namespace game {

void ChaseWhenPlaying::Awake() {
    hold(false);
}

void ChaseWhenPlaying::Update() {
    auto* health = gameObject().GetComponent<EnemyHealth>();
    if (health && health->isDead()) {
        hold(false);
        setEnabled(false);
        return;
    }
    if (!controller_) controller_ = gameObject().engine().findObjectOfType<GameController>();
    const GameController* gc = controller_.get();
    hold(gc && gc->playing());
}

void ChaseWhenPlaying::hold(bool chase) {
    // Acts on changes only. The initial chasing_ = true is what lets Awake's hold(false) get past
    // this test.
    if (chase == chasing_) return;
    chasing_ = chase;
    if (auto* move = gameObject().GetComponent<enemyMovement>()) move->setEnabled(chase);
    if (auto* agent = gameObject().GetComponent<eng::nav::NavMeshAgent>()) agent->isStopped = !chase;
}

}  // namespace game
