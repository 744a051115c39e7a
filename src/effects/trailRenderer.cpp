/*
 * Switches the trail's emission on and off with this component, and clears what was already drawn
 * on disable, if a trail exists.
 */
#include "effects/trailRenderer.h"

#include "platform/render/TrailRenderer.h"

namespace game::effects {

void trailRenderer::OnEnable() {
    if (auto* trail = gameObject().GetComponent<eng::render::TrailRenderer>()) trail->emitting = true;
}

void trailRenderer::OnDisable() {
    if (auto* trail = gameObject().GetComponent<eng::render::TrailRenderer>()) {
        trail->Clear();
        trail->emitting = false;
    }
}

}  // namespace game::effects
