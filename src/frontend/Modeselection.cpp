/*
 * Handles the mode cards in two stages. Tapping a card highlights it, resets the level panel's
 * text and records the mode as chosen; confirming makes that choice the current mode, then titles
 * and redraws the level list. The level list is looked up in the scene each time, and those steps
 * are skipped if it is not there.
 */
#include "frontend/Modeselection.h"

#include "frontend/LevelSelection.h"
#include "frontend/Links.h"
#include "frontend/Services.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "state/Progress.h"

namespace game {
namespace {
using eng::tween::Ease;

void setAlpha(const eng::ObjRef& o, float alpha) {
    if (!o) return;
    if (auto* img = o->GetComponent<eng::ui::Image>()) {
        img->color = {1, 1, 1};
        img->alpha = alpha;
    }
}
void scaleTo(const eng::ObjRef& o, float s, Ease ease) {
    if (o) eng::tween::scale(*o, {s, s, s}, 0.2f).setEase(ease);
}
void setDecorations(const eng::ObjRef& card, bool on) {
    if (!card) return;
    auto& t = card->transform();
    // Children 1 and 2 of a card are switched; child 0 is left alone and missing children are
    // skipped.
    for (int c : {1, 2})
        if (c < t.childCount()) t.child(c)->gameObject().SetActive(on);
}
const eng::ObjRef* at(const std::vector<eng::ObjRef>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[i] : nullptr;
}
LevelSelection* levelList() {
    return eng::Engine::current().findObjectOfType<LevelSelection>();
}
}  // namespace

void Modeselection::selectMode(int i) {
    // Modes count from 1 and cards from 0: mode 2 highlights the card at index 1. All cards are
    // dimmed first, so the previous highlight needs no tracking.
    const int k = i - 1;
    for (int n = 0; n < 3; ++n) {
        if (auto* card = at(modes, n)) setAlpha(*card, 0.2f);
        if (auto* title = at(modes_TitleImg, n)) setAlpha(*title, 0.2f);
    }
    if (auto* card = at(modes, k)) setAlpha(*card, 1.f);
    if (auto* title = at(modes_TitleImg, k)) setAlpha(*title, 1.f);
    for (int n = 0; n < 3; ++n)
        if (auto* card = at(modes, n)) scaleTo(*card, 1.f, Ease::Linear);
    if (auto* card = at(modes, k)) scaleTo(*card, 1.05f, Ease::OutBack);
    for (int n = 0; n < 3; ++n)
        if (auto* card = at(modes, n)) setDecorations(*card, false);
    if (auto* card = at(modes, k)) setDecorations(*card, true);
    if (auto* list = levelList()) list->InitilizaNulltoText();
    progress::chooseMode(i);
    if (selectButton) selectButton->SetActive(true);
}

void Modeselection::UpdateSelectionPanelonModeSelected() {
    // Has to come first: the title and the level list below both read the current mode.
    progress::confirmMode();
    const ModeRow& row = confirmedRow(progress::mode());
    if (ModeLevelsTitle) ModeLevelsTitle->text = "Mode " + std::to_string(row.mode) + " Levels";
    if (auto* list = levelList()) list->Unlock_Levels();
}

// Restores full opacity and normal size on all cards. The chosen mode and the cards' decorations
// are not changed.
void Modeselection::reverseActiononBack() {
    for (int n = 0; n < 3; ++n) {
        if (auto* card = at(modes, n)) setAlpha(*card, 1.f);
        if (auto* title = at(modes_TitleImg, n)) setAlpha(*title, 1.f);
    }
    for (int n = 0; n < 3; ++n)
        if (auto* card = at(modes, n)) scaleTo(*card, 1.f, Ease::Linear);
}

void Modeselection::adPressed() {
    services::openURL(frontendLinks().crossPromotion);
}

}  // namespace game
