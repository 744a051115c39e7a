/*
 * Switches between an idle turn in Update and a pointer-driven turn in OnDrag through IsTouchOn,
 * which a drag sets and its end clears.
 */
#include "player/TouchRotation.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace game {

using namespace eng;

void TouchRotation::OnEnable() {
    Time::setTimeScale(1);
    // A drag cut short by disabling may leave this set, which would hold back the idle turn.
    IsTouchOn = false;
    Log::info("TouchRotation enabled on " + gameObject().name);
    auto* box = gameObject().GetComponent<physics::BoxCollider>();
    if (!box)
        gameObject().AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) {
            b.size = {1.05f, 1.84f, 2.6f};
        });
}

void TouchRotation::OnDisable() {
    Log::info("TouchRotation disabled on " + gameObject().name);
    if (auto* box = gameObject().GetComponent<physics::BoxCollider>()) gameObject().engine().destroy(*box);
}

void TouchRotation::Update() {
    if (!IsTouchOn) transform().rotate({0, 0.02f, 0});
}

void TouchRotation::OnDrag(const input::PointerEventData&) {
    IsTouchOn = true;
    // The pivot is the object's own position, so it spins in place instead of travelling.
    transform().rotateAround(transform().position(), -Vec3::up(),
                             input::Input::GetAxis("Mouse X") * rotationSpeed);
}

void TouchRotation::OnEndDrag(const input::PointerEventData&) {
    IsTouchOn = false;
}

}  // namespace game
