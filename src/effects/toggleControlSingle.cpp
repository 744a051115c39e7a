/*
 * Keeps one selected index, `count`, and routes each change of visibility through show() and each
 * change of caption through label(), both of which act on that index. Start builds the list of
 * particle systems and shows the first entry; next() and prev() share select(), which hides the
 * old entry, moves the index and shows the new one.
 */
#include "effects/toggleControlSingle.h"

namespace game::effects {

std::string effectLabel(const eng::GameObject& go) {
    return go.name + " (GameObject)";
}

void toggleControlSingle::Start() {
    label();
    // Gets one entry per effect, null where there is no system, so that one index serves both
    // lists.
    ps.clear();
    for (const eng::ObjRef& fx : effects)
        ps.emplace_back(fx ? fx->GetComponent<eng::render::ParticleSystem>() : nullptr);
    count = 0;
    show(true);
}

void toggleControlSingle::onOff() {
    eng::ui::Toggle* t = toggleButton.get();
    // A missing toggle counts as off and hides the effect.
    show(t && t->isOn());
}

void toggleControlSingle::next() {
    select(+1);
}
void toggleControlSingle::prev() {
    select(-1);
}

void toggleControlSingle::select(int32_t step) {
    const auto n = static_cast<int32_t>(effects.size());
    if (n == 0) return;
    // Must run before `count` moves, because show() acts on the current index.
    show(false);
    // Adding n keeps the result from going negative, since the C++ remainder takes the dividend's
    // sign: with n 4, stepping back from 0 gives (-1 + 4) % 4 = 3.
    count = ((count + step) % n + n) % n;
    label();
    show(true);
    if (auto* t = toggleButton.get()) t->setIsOn(true);
}

// Switches the selected entry's object and its particles (children included) on or off.
void toggleControlSingle::show(bool on) {
    if (count < 0 || static_cast<size_t>(count) >= effects.size()) return;
    eng::GameObject* fx = effects[static_cast<size_t>(count)].get();
    eng::render::ParticleSystem* system =
        static_cast<size_t>(count) < ps.size() ? ps[static_cast<size_t>(count)].get() : nullptr;
    // The object is activated before its system plays, and the system is stopped before the object
    // is deactivated.
    if (on) {
        if (fx) fx->SetActive(true);
        if (system) system->play();
    } else {
        if (system) system->stop();
        if (fx) fx->SetActive(false);
    }
}

void toggleControlSingle::label() {
    if (count < 0 || static_cast<size_t>(count) >= effects.size()) return;
    eng::GameObject* fx = effects[static_cast<size_t>(count)].get();
    if (auto* t = toggleText.get(); t && fx) t->text = effectLabel(*fx);
}

void toggleControlSingle::reflect(eng::TypeBuilder<toggleControlSingle>& b) {
    b.field("count", &toggleControlSingle::count)
        .ref("effects", &toggleControlSingle::effects)
        .ref("toggleButton", &toggleControlSingle::toggleButton)
        .ref("toggleText", &toggleControlSingle::toggleText)
        .op("onOff", &toggleControlSingle::onOff)
        .op("next", &toggleControlSingle::next)
        .op("prev", &toggleControlSingle::prev);
}

}  // namespace game::effects
