/*
 * Connects the touch controls to the sniper weapon. Each frame the look areas' axes are summed
 * into one shared static vector, while the button methods look up their rifle or scope at the
 * moment of the press and do nothing when there is none.
 */
#include "platform/ballistics/SniperControls.h"

#include "platform/ballistics/SniperRifle.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/core/Engine.h"
#include "platform/touchpad/TouchPad.h"

namespace eng::ballistics {

Vec2 SniperControls::lookInput{};

SniperScope* SniperControls::findScope() {
    // The assigned scope wins; otherwise the scene is searched on each call and nothing is cached,
    // so a replaced scope is picked up at the next press.
    if (SniperScope* s = scope.get()) return s;
    return gameObject().engine().findObjectOfType<SniperScope>();
}

void SniperControls::Update() {
    Vec2 sum{};
    for (const auto& name : lookAreas) sum = sum + touchpad::getAxis(name);
    // Assigned, not accumulated: it holds this frame's drag alone and returns to zero when no area
    // reports movement.
    lookInput = sum;
}

void SniperControls::Fire() {
    if (SniperRifle* r = SniperRifle::active(gameObject().engine())) r->Fire();
}
void SniperControls::Reload() {
    if (SniperRifle* r = SniperRifle::active(gameObject().engine())) r->Reload();
}
void SniperControls::ZoomIn() {
    if (SniperScope* s = findScope()) s->ZoomIn();
}
void SniperControls::ZoomOut() {
    if (SniperScope* s = findScope()) s->ZoomOut();
}
void SniperControls::SetZoom(int level) {
    if (SniperScope* s = findScope()) s->SetZoom(level);
}
void SniperControls::SetZoomFraction(float t) {
    if (SniperScope* s = findScope()) s->SetZoomFraction(t);
}
void SniperControls::ResetZoom() {
    if (SniperScope* s = findScope()) s->ResetZoom();
}

void SniperControls::reflect(TypeBuilder<SniperControls>& b) {
    b.op("Fire", &SniperControls::Fire)
        .op("Reload", &SniperControls::Reload)
        .op("ZoomIn", &SniperControls::ZoomIn)
        .op("ZoomOut", &SniperControls::ZoomOut)
        .op("SetZoom", &SniperControls::SetZoom)
        .op("SetZoomFraction", &SniperControls::SetZoomFraction)
        .op("ResetZoom", &SniperControls::ResetZoom);
}

}  // namespace eng::ballistics
