/*
 * Circles a point in Update unless a drag is on, then applies the follow step in LateUpdate.
 */
#include "player/MyCamera.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/Orbit.h"

namespace game {

eng::Ref<MyCamera> MyCamera::instance;
bool MyCamera::isDrag = false;

void MyCamera::Awake() {
    instance = this;
    isDrag = false;
}

// The orbit centre is fixed here, so a target that moves later shifts only the follow step until
// the next enable.
void MyCamera::OnEnable() {
    if (!target) return;
    point = target->transform().position();
    transform().lookAt(point);
}

void MyCamera::Update() {
    if (isDrag) return;
    transform().rotateAround(point, eng::Vec3::up(), 20 * speed * eng::Time::deltaTime());
    eng::Log::info("isdrag false");
}

void MyCamera::LateUpdate() {
    if (!target) return;
    player::followTarget(transform(), target->transform(), height, distance, rotationDamping, heightDamping,
                         eng::Time::deltaTime());
}

}  // namespace game
