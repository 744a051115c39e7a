/*
 * Turns the camera about a point in Update, then applies the follow step towards the target in
 * LateUpdate.
 */
#include "player/CFX_Demo_RotateCamera.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/Orbit.h"

namespace game {

eng::Ref<CFX_Demo_RotateCamera> CFX_Demo_RotateCamera::instance;
bool CFX_Demo_RotateCamera::isDrag = false;

void CFX_Demo_RotateCamera::Awake() {
    instance = this;
    // The flag is static and outlives the component, so it is cleared here.
    isDrag = false;
}

void CFX_Demo_RotateCamera::OnEnable() {
    if (!target) return;
    // The orbit centre is read only on enabling; later target movement does not shift it.
    point = target->transform().position();
    transform().lookAt(point);
}

void CFX_Demo_RotateCamera::Update() {
    if (isDrag) return;
    transform().rotateAround(point, eng::Vec3::up(), 20 * speed * eng::Time::deltaTime());
    eng::Log::info("isdrag false");
}

void CFX_Demo_RotateCamera::LateUpdate() {
    if (!target) return;
    player::followTarget(transform(), target->transform(), height, 1, rotationDamping, heightDamping,
                         eng::Time::deltaTime());
}

}  // namespace game
