#pragma once
// How much the renderer spends per frame: the sun's shadow cascades and their resolution, how far
// shadows reach, whether surfaces get their procedural detail and how many point lights a surface
// takes. "high" is the default; "medium" and "low" are for slow phones and software rendering.
#include <optional>
#include <string_view>

namespace eng::render {

struct RenderQuality {
    int shadowCascades = 3;       // 0..4; 0: no shadows
    int shadowResolution = 1024;  // texels along a cascade's side
    float shadowDistance = 280;   // metres along the view
    bool surfaceDetail = true;
    int pointLights = 8;  // per surface, at most 8

    static RenderQuality high();
    static RenderQuality medium();
    static RenderQuality low();
    // "high", "medium" or "low"; nothing for another name.
    static std::optional<RenderQuality> named(std::string_view name);
};

}  // namespace eng::render
