/*
 * Each accessor asks for the current engine anew and keeps no state, so results belong to
 * whichever engine is current at that moment. Inside a fixed step the scaled time and delta come
 * from the fixed clock, while the unscaled pair never switches.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace eng {

float Time::time() {
    auto& t = Engine::current().time();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::deltaTime() {
    auto& t = Engine::current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::current().time().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return Engine::current().time().unscaledDeltaTime;
}
float Time::timeScale() {
    return Engine::current().time().timeScale;
}
void Time::setTimeScale(float s) {
    // A negative scale is stored as 0, so -0.5 gives 0; there is no upper limit.
    Engine::current().time().timeScale = s < 0 ? 0 : s;
}
float Time::fixedDeltaTime() {
    return Engine::current().time().fixedDeltaTime;
}
uint64_t Time::frameCount() {
    return Engine::current().time().frameCount;
}
int Time::targetFrameRate() {
    return Engine::current().time().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
    Engine::current().time().targetFrameRate = fps;
}

}  // namespace eng
