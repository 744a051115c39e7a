/*
 * Turns the object a little on each update, scaled by frame time so the rate holds at any frame
 * rate.
 */
#include "platform/scenery/Spinner.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace eng::scenery {

void Spinner::Update() {
    Transform& t = transform();
    t.setLocalRotation(t.localRotation() * Quat::angleAxis(degreesPerSecond * Time::deltaTime(), axis));
}

}  // namespace eng::scenery
