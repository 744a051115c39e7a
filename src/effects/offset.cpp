/*
 * Derives the offset from total game time instead of adding per frame, so frame rate doesn't
 * matter: speed 0.5 after 3 s gives -1.5.
 */
#include "effects/offset.h"

namespace game::effects {

void offset::Start() {
    rend = gameObject().GetComponent<eng::render::Renderer>();
}

void offset::Update() {
    eng::render::Renderer* r = rend.get();
    if (!r) return;
    r->material()->setMainTextureOffset({-eng::Time::time() * scrollSpeed, 0});
}

void offset::reflect(eng::TypeBuilder<offset>& b) {
    b.field("scrollSpeed", &offset::scrollSpeed).ref("rend", &offset::rend);
}

}  // namespace game::effects
