/*
 * Carries the two endings of a mission that run through the player object. Completion hides the
 * play controls on parking, while the completion panel is opened by a separate call, made by the
 * coin reward when its count ends. Failure freezes the body, hides the controls and opens its
 * panel after a delay. The saved fail flag links the steps: it is cleared at the start, set when
 * the fail panel opens, and checked before a failure begins.
 */
#include "mission/PlayerController.h"

#include "mission/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

namespace game {

void PlayerController::Start() {
    gameController = gameObject().engine().findObjectOfType<GameController>();
    // The flag lives in the preferences and would otherwise carry a failure over from an earlier
    // mission, which would make LevelFailMethod return at once.
    eng::prefs().setInt(keys::kFail, 0);
}

void PlayerController::OnTriggerEnter(const eng::Contact& c) {
    if (c.other && c.other->CompareTag("park_collider")) LevelCompleted();
    // Contacts with "water", "arrow", "trafic", "public" and "Human" have no effect here.
}

void PlayerController::LevelCompleted() {
    isParking = false;
    if (GameController* gc = gameController.get())
        if (eng::GameObject* ui = gc->gamePlayUI.get()) ui->SetActive(false);
}

void PlayerController::WaitForLevelComplete() {
    if (GameController* gc = gameController.get()) {
        gc->LevelCompleteMethod();
        if (eng::GameObject* lc = gc->LevelComplete.get()) lc->SetActive(true);
    }
    muteListener();
}

// Disables the listener instead of the individual sources, so both endings go silent whatever is
// playing.
void PlayerController::muteListener() {
    if (auto* l = gameObject().GetComponentInChildren<eng::audio::AudioListener>(true)) l->setEnabled(false);
}

void PlayerController::LevelFailMethod() {
    if (eng::prefs().getInt(keys::kFail, 0) == 1) return;
    // A kinematic body no longer responds to forces, so the player stays put while the panel is
    // pending.
    if (auto* rb = gameObject().GetComponent<eng::physics::Rigidbody>()) rb->isKinematic = true;
    if (GameController* gc = gameController.get())
        if (eng::GameObject* ui = gc->gamePlayUI.get()) ui->SetActive(false);
    // The method is named by a string that matches the op registered in reflect; a rename has to
    // change both.
    Invoke("WaitForLevelFail", 2.f);
}

void PlayerController::WaitForLevelFail() {
    eng::prefs().setInt(keys::kFail, 1);
    if (eng::GameObject* f = LevelFail.get()) f->SetActive(true);
    muteListener();
}

void PlayerController::waitForCashPanel() {
    if (eng::GameObject* c = cashPanel.get()) c->SetActive(true);
    if (eng::GameObject* s = sounds.get()) s->SetActive(false);
}

void PlayerController::reflect(eng::TypeBuilder<PlayerController>& b) {
    b.field("isParking", &PlayerController::isParking)
        .op("LevelCompleted", &PlayerController::LevelCompleted)
        .op("WaitForLevelComplete", &PlayerController::WaitForLevelComplete)
        .op("LevelFailMethod", &PlayerController::LevelFailMethod)
        .op("WaitForLevelFail", &PlayerController::WaitForLevelFail)
        .op("waitForCashPanel", &PlayerController::waitForCashPanel);
}

}  // namespace game
