#pragma once
// The scene's lighting environment: ambient light, the sky material and fog. Each engine has
// one set, back to the defaults whenever a scene is unloaded, so a scene that sets nothing does
// not inherit the last scene's sky.
#include "platform/core/Engine.h"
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
    // The running engine's settings (a spare set when no engine runs).
    static RenderSettingsData& current();
    static RenderSettingsData& of(Engine& e);
    static void reset() { current() = {}; }
    // Fraction of a surface's colour left after fog at a distance (1 = no fog).
    static float fogFactor(const RenderSettingsData& s, float distance);
};

}  // namespace eng::render
