/*
 * Sets the texture offset from the total running time, not by adding up steps, using the renderer
 * that Start looked up.
 */
#include "effects/watermove.h"

namespace game::effects {

void watermove::Start() {
    rend = gameObject().GetComponent<eng::render::Renderer>();
}

void watermove::Update() {
    eng::render::Renderer* r = rend.get();
    if (!r) return;
    r->material()->setMainTextureOffset({eng::Time::time() * scrollSpeed, 0});
}

void watermove::reflect(eng::TypeBuilder<watermove>& b) {
    b.field("scrollSpeed", &watermove::scrollSpeed).ref("rend", &watermove::rend);
}

}  // namespace game::effects
