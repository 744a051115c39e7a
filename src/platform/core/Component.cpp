#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace eng {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (destroying_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on)
        owner_->engine().enableComponent(*this);
    else
        owner_->engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && liveEnabled_ && owner_->activeInHierarchy();
}

void Component::Invoke(std::string_view op, float delay) {
    owner_->engine().invoke(*this, op, delay);
}
void Component::InvokeRepeating(std::string_view op, float delay, float rate) {
    owner_->engine().invoke(*this, op, delay, rate);
}
void Component::CancelInvoke(std::string_view op) {
    owner_->engine().cancelInvoke(*this, op);
}
void Component::CancelInvoke() {
    owner_->engine().cancelInvokes(*this);
}
bool Component::IsInvoking(std::string_view op) const {
    return owner_->engine().isInvoking(*this, op);
}
bool Component::IsInvoking() const {
    return owner_->engine().isInvoking(*this);
}

RoutineId Component::StartCoroutine(Routine r) {
    return owner_->engine().startRoutine(*this, std::move(r));
}
void Component::StopCoroutine(RoutineId id) {
    owner_->engine().stopRoutine(id);
}
void Component::StopAllCoroutines() {
    owner_->engine().stopRoutines(*this);
}

}  // namespace eng
