/*
 * Times the start-up screen and decides whether the privacy panel is shown. With consent stored,
 * loading starts when the splash ends, about 14 seconds from start to menu scene; otherwise it
 * waits for a button on the panel. Both ways end in the same timed routine.
 */
#include "frontend/LoadMenu.h"

#include "frontend/BarAnimator.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

namespace game {
namespace {
void setActive(const eng::ObjRef& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void LoadMenu::Start() {
    Invoke("LoadingMenu", kSplashSeconds);
}

void LoadMenu::LoadingMenu() {
    if (eng::prefs().getInt(keys::kPrivacy) == 1) {
        onclosenagreepress();
        setActive(PrivacyPanel, false);
        setActive(loadingPanel, true);
        eng::prefs().setInt(keys::kRectSet, 1);
        StartCoroutine(StartLoad());
    } else {
        setActive(loadingPanel, false);
        setActive(PrivacyPanel, true);
    }
}

eng::Routine LoadMenu::StartLoad() {
    setActive(loadingPanel, true);
    eng::prefs().setInt(keys::kRectSet, 1);
    co_await eng::WaitForSeconds(kLoadingSeconds);
    movetonextscene();
}

void LoadMenu::OnAgreeButton() {
    StartCoroutine(StartLoad());
    // Stored while the routine is still waiting, so consent is saved before the scene changes.
    if (eng::prefs().getInt(keys::kPrivacy) == 0) eng::prefs().setInt(keys::kPrivacy, 1);
}

// Continues without storing consent, so the panel appears again at the next start.
void LoadMenu::OnCloseButton() {
    StartCoroutine(StartLoad());
}

void LoadMenu::onclosenagreepress() {
    if (!progressBar) return;
    if (auto* anim = progressBar->gameObject().GetComponent<BarAnimator>()) anim->speed = 0.5f;
}

void LoadMenu::movetonextscene() {
    eng::Engine::current().loadScene(1);
}

}  // namespace game
