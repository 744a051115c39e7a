/*
 * Plays named states on a clock: entering a state restarts the clock and logs the name, and Update
 * advances it by scaled frame time, moving an ended non-looping state on to its follow-up. Awake,
 * Play, CrossFade and Update all change state through enter, which keeps name, clock and history
 * in step. Parameters are only stored here; none of them picks a state.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace eng::anim {

namespace {
constexpr size_t kHistory = 32;
}

// The history's room is taken when the animator is made, with its scene, not at a state change in
// the middle of play.
Animator::Animator() {
    history_.reserve(kHistory);
}

void Animator::Awake() {
    // A state played before Awake is kept.
    if (state_.empty()) enter(entryState);
}

// Matches by name alone, so the first setter fixes the kind and later ones reuse that entry. The
// pointer holds only until another parameter is added.
Animator::Param* Animator::param(std::string_view name, Param::Kind kind, bool create) {
    for (auto& p : params_)
        if (p.name == name) return &p;
    if (!create) return nullptr;
    params_.push_back({std::string(name), kind});
    return &params_.back();
}

const Animator::Param* Animator::param(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool v) {
    param(name, Param::Bool, true)->b = v;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = param(name);
    return p && p->b;
}
void Animator::SetFloat(std::string_view name, float v) {
    param(name, Param::Float, true)->f = v;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = param(name);
    return p ? p->f : 0.f;
}
void Animator::SetTrigger(std::string_view name) {
    // Shares the flag bools use, and reading it does not clear it.
    param(name, Param::Trigger, true)->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = param(name, Param::Trigger, false)) p->b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
    return GetBool(name);
}

const StateDef* Animator::findState(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Names are assigned into the strings already there, so that a state change allocates nothing once
// the history is full (the oldest entry's string takes the newest name).
void Animator::enter(std::string_view state) {
    state_.assign(state);
    stateTime_ = 0;
    if (history_.size() < kHistory) {
        history_.emplace_back(state);
        return;
    }
    std::rotate(history_.begin(), history_.begin() + 1, history_.end());
    history_.back().assign(state);
}

void Animator::Play(std::string_view state) {
    enter(state);
}
void Animator::CrossFade(std::string_view state, float) {
    enter(state);
}

float Animator::normalizedTime() const {
    const StateDef* d = findState(state_);
    float len = d && d->length > 0 ? d->length : 1.f;
    float t = stateTime_ / len;
    // Looping or undefined states keep just the fraction: 5 s into a 2 s loop gives 2.5, so 0.5.
    if (!d || d->loop) return t - static_cast<float>(static_cast<int>(t));
    return t;
}

void Animator::Update() {
    stateTime_ += Time::deltaTime() * speed;
    const StateDef* d = findState(state_);
    // Time past the end is dropped, as enter restarts the clock at 0, and at most one follow-up is
    // entered per call.
    if (d && !d->loop && !d->next.empty() && stateTime_ >= d->length) enter(d->next);
}

void Animator::reflect(TypeBuilder<Animator>& b) {
    b.field("controllerName", &Animator::controllerName)
        .field("speed", &Animator::speed)
        .field("state", ValueKind::String, [](const Animator& a) { return Value(a.currentState()); })
        .op("Play", &Animator::playOp);
}

}  // namespace eng::anim
