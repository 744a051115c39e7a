/*
 * Enabling the component reads the shared last-shot record once, so the shot must be recorded
 * beforehand; without a shot or a live body nothing is pushed.
 */
#include "enemies/addforce.h"

#include "enemies/ShotRecord.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void addforce::OnEnable() {
    auto shot = enemies::lastShot();
    if (!shot) return;
    if (auto* body = shot->rigidbody.get()) body->AddForceAtPosition(shot->direction * 2500, shot->point);
}

void addforce::OnDisable() {
    eng::Log::info("addforce disabled on " + gameObject().name);
}

}  // namespace game
