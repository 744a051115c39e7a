#include "player/WeaponFit.h"

#include <algorithm>

#include "platform/render/Camera.h"

namespace game {

void WeaponFit::Start() {
    built_ = transform().localPosition();
}

void WeaponFit::LateUpdate() {
    eng::Transform* parent = transform().parent();
    auto* cam = parent ? parent->gameObject().GetComponent<eng::render::Camera>() : nullptr;
    if (!cam || wideAspect <= 0) return;
    const eng::render::Rect px = cam->pixelRect();
    if (px.height <= 0) return;
    const float aspect = px.width / px.height;
    // Only a change of screen shape moves the rifle, so a steady frame leaves its transform alone.
    if (aspect == fittedAspect_) return;
    fittedAspect_ = aspect;
    eng::Vec3 at = built_;
    // The rifle's near end sits close to the eye, where a sideways step shows most: squaring the
    // ratio keeps its stock clear of the controls at 4:3.
    const float narrow = std::min(1.f, aspect / wideAspect);
    at.x *= narrow * narrow;
    transform().setLocalPosition(at);
}

}  // namespace game
