/*
 * Counts damage down to a single explosion, then darkens the vehicle's materials. Damage leads to
 * Explode when health reaches zero, and Explode can also be called directly; the exploded_ flag
 * lets the blast happen only once either way.
 */
#include "enemies/ExplodingVehicle.h"

#include <vector>

#include "enemies/explosionForce.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace game {

void ExplodingVehicle::Damage(float amount) {
    if (exploded_) return;
    health -= amount;
    if (health <= 0) Explode();
}

void ExplodingVehicle::Explode() {
    if (exploded_) return;
    // Set before detonate, so if the blast's own damage comes back to this vehicle, Damage returns
    // at once.
    exploded_ = true;
    health = 0;
    eng::GameObject& go = gameObject();
    detonate(go.engine(), transform().position(),
             {.radius = radius,
              .power = power,
              .damage = damage,
              .scale = scale,
              .burnSeconds = burnSeconds,
              .burning = &go});
    // Burnt out: paint, glass and tyres all go to a sooty near-black.
    std::vector<eng::render::MeshRenderer*> parts;
    go.GetComponentsInChildren<eng::render::MeshRenderer>(parts, true);
    for (eng::render::MeshRenderer* r : parts)
        for (const eng::render::MaterialPtr& m : r->materials()) {
            const eng::render::Color c = m->getColor("_Color");
            // A trace of the old colour stays: white becomes (0.15, 0.128, 0.125) and black (0.03,
            // 0.028, 0.025), with alpha unchanged.
            m->setColor("_Color", {0.03f + c.r * 0.12f, 0.028f + c.g * 0.1f, 0.025f + c.b * 0.1f, c.a});
        }
}

}  // namespace game
