#pragma once
// The scene's lighting environment: ambient light, the sky material and fog. One set for the
// loaded scene; `reset()` restores the defaults (the renderer's install does it on scene unload,
// so a scene that sets nothing does not inherit the last scene's sky).
#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace eng::render {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsData {
    Color ambientLight{0.4f, 0.42f, 0.45f, 1};
    float ambientIntensity = 1;
    MaterialPtr skybox;  // a Skybox material; none draws the cameras' background colour
    bool fog = false;
    Color fogColor{0.6f, 0.65f, 0.7f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
};

class RenderSettings {
public:
    static RenderSettingsData& current() { return data_; }
    static void reset() { data_ = {}; }
    // Fraction of a surface's colour left after fog at a distance (1 = no fog).
    static float fogFactor(const RenderSettingsData& s, float distance);

private:
    static inline RenderSettingsData data_{};
};

}  // namespace eng::render
