/*
 * Builds the three quality presets and looks them up by name; the match is exact, so "High" or an
 * empty name gives nothing.
 */
#include "platform/render/RenderQuality.h"

namespace eng::render {

RenderQuality RenderQuality::high() {
    // Empty braces keep the struct's member defaults, so editing a default in the header changes
    // this preset too.
    return {};
}

RenderQuality RenderQuality::medium() {
    return {.shadowCascades = 2,
            .shadowResolution = 1024,
            .shadowDistance = 200,
            .surfaceDetail = true,
            .pointLights = 4};
}

RenderQuality RenderQuality::low() {
    return {.shadowCascades = 1,
            .shadowResolution = 1024,
            .shadowDistance = 120,
            .surfaceDetail = false,
            .pointLights = 2};
}

std::optional<RenderQuality> RenderQuality::named(std::string_view name) {
    if (name == "high") return high();
    if (name == "medium") return medium();
    if (name == "low") return low();
    return std::nullopt;
}

}  // namespace eng::render
