#include "platform/ballistics/SniperScope.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace eng::ballistics {

int SniperScope::zoomLevel = 0;
float SniperScope::sensitivityMultiplier = 1.f;

void SniperScope::Awake() {
    level_ = 0;
    fov_ = fieldsOfView[0];
    if (auto* c = camera.get()) fov_ = c->fieldOfView;
    apply();
}

void SniperScope::OnEnable() {
    apply();
}

void SniperScope::apply() {
    zoomLevel = level_;
    sensitivityMultiplier = sensitivities[static_cast<size_t>(level_)];
    if (GameObject* o = overlay.get()) o->SetActive(level_ > 0);
    if (GameObject* h = hipCrosshair.get()) h->SetActive(level_ == 0);
}

void SniperScope::SetZoom(int level) {
    level_ = std::clamp(level, 0, kMaxZoom);
    apply();
}

void SniperScope::ZoomIn() {
    SetZoom(level_ + 1);
}
void SniperScope::ZoomOut() {
    SetZoom(level_ - 1);
}

int SniperScope::ResetZoom() {
    SetZoom(0);
    return level_;
}

void SniperScope::SetZoomFraction(float t) {
    SetZoom(static_cast<int>(std::lround(mathf::clamp01(t) * kMaxZoom)));
}

void SniperScope::Update() {
    float target = targetFieldOfView();
    float dt = Time::unscaledDeltaTime();
    if (zoomTime <= 0 || dt <= 0)
        fov_ = target;
    else
        fov_ = mathf::smoothDamp(fov_, target, fovVelocity_, zoomTime, dt);
    if (std::fabs(fov_ - target) < 0.01f) {
        fov_ = target;
        fovVelocity_ = 0;
    }
    if (auto* c = camera.get()) c->fieldOfView = fov_;
}

void SniperScope::reflect(TypeBuilder<SniperScope>& b) {
    b.op("ZoomIn", &SniperScope::ZoomIn)
        .op("ZoomOut", &SniperScope::ZoomOut)
        .op("ResetZoom", &SniperScope::ResetZoom)
        .op("SetZoom", &SniperScope::SetZoom)
        .op("SetZoomFraction", &SniperScope::SetZoomFraction)
        .field("level", ValueKind::Int, [](const SniperScope& s) { return Value(s.level()); })
        .field("fieldOfView", ValueKind::Float,
               [](const SniperScope& s) { return Value(s.currentFieldOfView()); })
        .field("zoomTime", &SniperScope::zoomTime);
}

}  // namespace eng::ballistics
