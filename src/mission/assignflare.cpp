/*
 * Schedules the flare copy by name; the string is the one reflect registers the method under.
 */
#include "mission/assignflare.h"

#include "platform/core/Engine.h"
#include "platform/render/Light.h"

namespace game {

void assignflare::Start() {
    Invoke("assign_flare", 1.f);
}

void assignflare::assign_flare() {
    if (isCallOnce) return;
    auto* light = gameObject().GetComponent<eng::render::Light>();
    auto* lens = gameObject().GetComponent<eng::render::LensFlare>();
    // With either component absent the flag stays false, so a later call can still make the copy.
    if (!light || !lens) return;
    light->flare = lens->flare;
    isCallOnce = true;
}

}  // namespace game
