#pragma once
// The scene's lighting environment: ambient light (flat, or a gradient from the ground's colour
// below to the sky's above), the sky material, fog, the exposure of the tone mapping and the
// share of window panes lit from inside at night. Colours are as they show on screen; lighting
// works on their linear values. Each engine has one set, back to the defaults whenever a scene is
// unloaded, so a scene that sets nothing does not inherit the last scene's sky.
#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace eng::render {

enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class AmbientMode { Flat, Gradient };

struct RenderSettingsData {
    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientLight{0.4f, 0.42f, 0.45f, 1};         // Flat
    Color ambientSkyColor{0.5f, 0.6f, 0.75f, 1};       // Gradient: light from above
    Color ambientGroundColor{0.35f, 0.32f, 0.28f, 1};  // Gradient: light bounced from below
    float ambientIntensity = 1;
    float exposure = 1;      // scales light before tone mapping
    float windowLights = 0;  // 0..1: share of window panes lit from inside
    Color windowLightColor{1.f, 0.78f, 0.45f, 1};
    float fogSunScatter = 0;  // 0..1: how much fog brightens toward the sun
    MaterialPtr skybox;       // a Skybox material; none draws the cameras' background colour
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
