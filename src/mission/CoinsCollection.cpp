#include "mission/CoinsCollection.h"

#include "mission/GameController.h"
#include "platform/core/Engine.h"

namespace game {

void CoinsCollection::Start() {
    controller_ = gameObject().engine().findObjectOfType<GameController>();
}

void CoinsCollection::OnTriggerEnter(const eng::Contact& c) {
    // A second contact in the same step (the player has more than one collider) finds it off.
    if (!gameObject().activeSelf() || !c.other || !c.other->CompareTag("Player")) return;
    if (GameController* gc = controller_.get()) gc->AddCoins(kCoins);
    gameObject().SetActive(false);
}

}  // namespace game
