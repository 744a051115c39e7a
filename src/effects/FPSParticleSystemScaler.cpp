/*
 * Copies the scale set on the component into oldScale at Start, replacing whatever value that
 * field held before.
 */
#include "effects/FPSParticleSystemScaler.h"

namespace game::effects {

void FPSParticleSystemScaler::Start() {
    oldScale = particlesScale;
}

void FPSParticleSystemScaler::reflect(eng::TypeBuilder<FPSParticleSystemScaler>& b) {
    b.field("particlesScale", &FPSParticleSystemScaler::particlesScale)
        .field("oldScale", &FPSParticleSystemScaler::oldScale);
}

}  // namespace game::effects
