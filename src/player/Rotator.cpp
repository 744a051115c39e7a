/*
 * Adds up frame times, samples the curve at that age and adds the scaled result to the current
 * yaw.
 */
#include "player/Rotator.h"

#include "platform/core/Time.h"

namespace game {

void Rotator::Update() {
    time += eng::Time::deltaTime();
    float a = curve.evaluate(time);
    transform().setEulerAngles({0, transform().eulerAngles().y + a * speed, 0});
}

}  // namespace game
