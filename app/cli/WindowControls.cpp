#include "cli/WindowControls.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Selectable.h"

namespace sniper {
namespace {

constexpr const char* kZoomIn = "ZoomInButton";
constexpr const char* kZoomOut = "ZoomOutButton";

// Taps the middle of the named control when a tap there would reach it: it is on screen,
// interactable and not covered by anything that catches taps.
bool tapControl(eng::Engine& e, const std::string& name) {
    eng::GameObject* go = e.find(name);
    if (!go) return false;
    auto* target = go->GetComponent<eng::ui::Selectable>();
    if (!target) return false;
    const eng::Vec2 centre = eng::ui::screenRectOf(*go, eng::ui::screenSize()).center();
    if (eng::ui::hitTest(centre) != target) return false;
    eng::ui::tap(centre);
    return true;
}

// Taps the first of the named controls that can be tapped now; false when none can.
bool tapFirst(eng::Engine& e, const std::vector<std::string>& controls) {
    for (const auto& name : controls)
        if (tapControl(e, name)) return true;
    return false;
}

}  // namespace

const std::vector<WindowControls::Binding>& WindowControls::bindings() {
    static const std::vector<Binding> b = {
        // The pause button of a mission; on the pause panel the same key resumes.
        {{"escape"}, {"SceneEventButton", "ResumeButton"}},
        {{"space"}, {"FireButton"}},
        {{"e", "=", "+", "keypad +", "pageup"}, {kZoomIn}},
        {{"q", "-", "keypad -", "pagedown"}, {kZoomOut}},
        {{"r"}, {"ReloadButton"}},
    };
    return b;
}

WindowControls::WindowControls(eng::Engine& e) : engine_(e) {
    auto& in = eng::input::InputState::of(e);  // its frame step first: the touches must be this frame's
    // The foot soldier crouches with C or either control key.
    in.defineButton({"Crouch", {"c", "left ctrl", "right ctrl"}});
    hook_ = e.preUpdateHooks().add([this] { frame(); });
    // A finger that lands on a button or slider is the widget's, whatever touch area lies below.
    eng::touchpad::setTouchFilter(
        [](const eng::input::Touch& t) { return eng::ui::hitTest(t.position) != nullptr; });
}

WindowControls::~WindowControls() {
    engine_.preUpdateHooks().remove(hook_);
    eng::touchpad::setTouchFilter(nullptr);
}

void WindowControls::frame() {
    routeTouches();
    pressKeys();
    if (pauseRequested_) {
        pauseRequested_ = false;
        tapControl(engine_, "SceneEventButton");  // only while a mission runs with its pause button up
    }
}

void WindowControls::routeTouches() {
    using eng::input::TouchPhase;
    auto& in = eng::input::InputState::of(engine_);
    for (const auto& t : in.touches()) {
        if (t.phase == TouchPhase::Began) {
            eng::ui::Selectable* s = eng::ui::hitTest(t.position);
            if (!s) continue;
            const bool slider = dynamic_cast<eng::ui::Slider*>(s) != nullptr;
            presses_[t.fingerId] = {s->handle(), slider};
            if (slider) eng::ui::tap(t.position);
            continue;
        }
        auto it = presses_.find(t.fingerId);
        if (it == presses_.end()) continue;
        auto* target = static_cast<eng::ui::Selectable*>(engine_.component(it->second.target));
        if (!target || !target->gameObject().activeInHierarchy()) {
            presses_.erase(it);
            continue;
        }
        if (it->second.slider) {
            // The value follows the finger along the slider, also beyond its ends.
            if (t.deltaPosition != eng::Vec2{} && target->interactable)
                target->tapped(t.position,
                               eng::ui::screenRectOf(target->gameObject(), eng::ui::screenSize()));
        } else if (t.phase == TouchPhase::Ended && eng::ui::hitTest(t.position) == target) {
            eng::ui::tap(t.position);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) presses_.erase(it);
    }
    // Fingers the list no longer has (a scene load in between) are forgotten.
    std::erase_if(presses_, [&](const auto& p) {
        for (const auto& t : in.touches())
            if (t.fingerId == p.first) return false;
        return true;
    });
}

void WindowControls::pressKeys() {
    auto& in = eng::input::InputState::of(engine_);
    for (const auto& b : bindings())
        for (const auto& k : b.keys)
            if (in.keyDown(k)) {
                tapFirst(engine_, b.controls);
                break;
            }
    // Each whole notch of the wheel is one zoom step; up zooms in.
    wheel_ += in.wheelDelta();
    while (std::abs(wheel_) >= 1.f) {
        const bool zoomIn = wheel_ > 0;
        wheel_ += zoomIn ? -1.f : 1.f;
        if (!tapControl(engine_, zoomIn ? kZoomIn : kZoomOut)) wheel_ = 0;
    }
}

}  // namespace sniper
