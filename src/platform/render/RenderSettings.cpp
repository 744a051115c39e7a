/*
 * Keeps one set of lighting settings per engine and works out how much colour survives fog.
 * current() goes through of() while an engine runs and otherwise returns a static set that the
 * unload hook does not touch.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

namespace {
struct SettingsState {
    explicit SettingsState(Engine& e) {
        e.sceneUnloadHooks().add([this] { data = {}; });
    }
    RenderSettingsData data;
};
}  // namespace

RenderSettingsData& RenderSettings::of(Engine& e) {
    return e.service<SettingsState>().data;
}

RenderSettingsData& RenderSettings::current() {
    static RenderSettingsData spare;
    Engine* e = Engine::currentOrNull();
    return e ? of(*e) : spare;
}

float RenderSettings::fogFactor(const RenderSettingsData& s, float d) {
    if (!s.fog) return 1.f;
    float f = 1.f;
    switch (s.fogMode) {
        case FogMode::Linear:
            // With start 0 and end 300, a distance of 75 gives 225 / 300 = 0.75. An end at or
            // before the start would divide by zero or flip the slope, so it becomes a hard step.
            f = s.fogEndDistance > s.fogStartDistance
                    ? (s.fogEndDistance - d) / (s.fogEndDistance - s.fogStartDistance)
                    : (d < s.fogStartDistance ? 1.f : 0.f);
            break;
        case FogMode::Exponential:
            f = std::exp(-s.fogDensity * d);
            break;
        case FogMode::ExponentialSquared:
            f = std::exp(-(s.fogDensity * d) * (s.fogDensity * d));
            break;
    }
    return std::clamp(f, 0.f, 1.f);
}

}  // namespace eng::render
