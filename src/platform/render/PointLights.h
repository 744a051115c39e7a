#pragma once
// Which point lights light a surface. A surface takes only a few (the shader's loop is short), so
// each draw picks those that reach its box, strongest first, judged where the box is nearest
// the viewer; a street of lamps lights each stretch of road with the lamps along it. A lamp whose
// pool covers under 1/200 of a surface's largest face is left out for it (a lamp does not light
// a whole plain, and every pixel of the plain would pay for it).
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Geometry.h"

namespace eng::render {

struct PointLightData {
    Vec3 position;
    float range = 10;
    Vec3 color;          // linear, times intensity
    float strength = 0;  // brightness, to rank lights by
};

// Fills `out` with the indices into `lights` of the ones to use on `box`, best first, and returns
// how many (at most out.size()). Allocates nothing.
int pickPointLights(std::span<const PointLightData> lights, const Bounds& box, Vec3 viewer,
                    std::span<int> out);

}  // namespace eng::render
