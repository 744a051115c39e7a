/*
 * Polls the gauge each frame; once its fill passes 0.95 it swaps the play controls for the fail
 * panel and switches its own object off, so the swap happens once per enable.
 */
#include "mission/OutOfTime.h"

#include "mission/GameController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace game {

void OutOfTime::OnEnable() {
    if (auto* c = circlebar.get()) c->setFillAmount(0);
    gameController = gameObject().engine().findObjectOfType<GameController>();
}

void OutOfTime::Update() {
    auto* c = circlebar.get();
    // A fill of exactly 0.95 still waits, and without a gauge the time-out cannot occur.
    if (!c || c->fillAmount() <= 0.95f) return;
    if (GameController* gc = gameController.get())
        if (eng::GameObject* ui = gc->gamePlayUI.get()) ui->SetActive(false);
    if (eng::GameObject* p = levelFailPanel.get()) p->SetActive(true);
    c->setFillAmount(0);
    gameObject().SetActive(false);
}

}  // namespace game
