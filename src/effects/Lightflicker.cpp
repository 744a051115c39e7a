/*
 * Start picks a random row of the noise for this light, and Update walks along that row with time
 * and maps the value onto the intensity range.
 */
#include "effects/Lightflicker.h"

#include <algorithm>
#include <random>

#include "platform/core/Random.h"

namespace game::effects {

void Lightflicker::Start() {
    randomintensity = std::uniform_real_distribution<float>(0.f, 6.f)(eng::Random::generator());
    // A Light on the same object replaces the assigned one; otherwise mylight stays as set.
    if (auto* own = gameObject().GetComponent<eng::render::Light>()) mylight = own;
}

void Lightflicker::Update() {
    eng::render::Light* light = mylight.get();
    if (!light) return;
    // Clamped so the intensity cannot leave its bounds; 0.5 gives 1.5 with the defaults.
    const float n = std::clamp(eng::mathf::perlinNoise(randomintensity, eng::Time::time()), 0.f, 1.f);
    light->intensity = minFlickerIntensity + (maxFlickerIntensity - minFlickerIntensity) * n;
}

void Lightflicker::reflect(eng::TypeBuilder<Lightflicker>& b) {
    b.field("minFlickerIntensity", &Lightflicker::minFlickerIntensity)
        .field("maxFlickerIntensity", &Lightflicker::maxFlickerIntensity)
        .field("randomintensity", &Lightflicker::randomintensity)
        .ref("mylight", &Lightflicker::mylight);
}

}  // namespace game::effects
