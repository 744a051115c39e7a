/*
 * Hides its own object by a delayed call armed on each enable, and logs both enable and disable.
 */
#include "mission/hidefadeeffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void hidefadeeffect::OnEnable() {
    eng::Log::info("hidefadeeffect script enabled");
    // Drops a call left from an earlier enable, so the object gets its full 0.2 s.
    CancelInvoke("deactive");
    Invoke("deactive", kSeconds);
}

void hidefadeeffect::OnDisable() {
    eng::Log::info("hidefadeeffect script disabled");
}

void hidefadeeffect::deactive() {
    gameObject().SetActive(false);
}

}  // namespace game
