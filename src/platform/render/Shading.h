#pragma once
// The colour pipeline every lit surface goes through, on the GPU and in the software capture
// alike: colours as authored (display values) are made linear, lit by the sun, the ambient light
// and the surface's own emission, tone mapped (a filmic curve that keeps highlights from clipping)
// by the scene's exposure, made display values again, and then fogged toward the fog's colour,
// which brightens toward the sun. Unlit surfaces keep their colour and are only fogged. The GPU's
// shaders repeat these formulas; tests hold the two together.
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/RenderSettings.h"

namespace eng::render {
class Light;
}

namespace eng::render::shading {

float toLinear(float display);
Vec3 toLinear(Color display);
float toDisplay(float linear);
Vec3 toDisplay(Vec3 linear);
// Linear light to linear 0..1 screen values.
Vec3 toneMap(Vec3 linear, float exposure);

// The scene's light as the shaders see it.
struct SceneLight {
    Vec3 sunDirection{0, 1, 0};          // toward the sun
    Vec3 sunColor{};                     // linear, times its intensity; zero without a sun
    Color sunDisplay{0, 0, 0, 1};        // the sun's colour as authored, for the sky and the fog
    Vec3 ambientSky{}, ambientGround{};  // linear, times the ambient intensity
    float exposure = 1;
};
// From the render settings and the scene's sun (the brightest enabled directional light, or none).
SceneLight sceneLight(const RenderSettingsData& rs, const Light* sun);

// Linear ambient light on a surface facing `normal`: the ground's colour below, the sky's above.
Vec3 ambientAt(const SceneLight& l, Vec3 normal);
// A lit surface without shadows or surface detail, as display values.
Vec3 litColor(const SceneLight& l, Color albedo, Vec3 normal, Color emission = Color::black());
// Fog over a display colour seen at `world` from `camera`. Added light (`additive`) fades to
// nothing instead of to the fog's colour.
Vec3 fogged(const RenderSettingsData& rs, const SceneLight& l, Vec3 display, Vec3 world, Vec3 camera,
            bool additive = false);

}  // namespace eng::render::shading
