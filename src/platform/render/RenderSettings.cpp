#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

float RenderSettings::fogFactor(const RenderSettingsData& s, float d) {
    if (!s.fog) return 1.f;
    float f = 1.f;
    switch (s.fogMode) {
        case FogMode::Linear:
            f = s.fogEndDistance > s.fogStartDistance ? (s.fogEndDistance - d) / (s.fogEndDistance - s.fogStartDistance)
                                                      : (d < s.fogStartDistance ? 1.f : 0.f);
            break;
        case FogMode::Exponential: f = std::exp(-s.fogDensity * d); break;
        case FogMode::ExponentialSquared: f = std::exp(-(s.fogDensity * d) * (s.fogDensity * d)); break;
    }
    return std::clamp(f, 0.f, 1.f);
}

}  // namespace eng::render
