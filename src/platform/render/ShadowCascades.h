#pragma once
// Where the sun's shadow maps lie. The view is cut into slices along its depth (closer slices
// thinner), and each slice gets a square orthographic map seen from the sun that just holds it:
// a wide view gets wide squares, the narrow view through a zoomed scope gets small ones, so a
// target at 200 m still casts a sharp shadow. Squares grow and shrink in steps and move in whole
// texels, so shadow edges do not crawl as the view turns and moves. Depth reaches back toward the
// sun far enough to take in every caster in `casters`.
#include <array>

#include "platform/render/Geometry.h"
#include "platform/render/Projection.h"

namespace eng::render {

struct ShadowCascade {
    Mat4 lightViewProj;   // world to the square's clip space (x, y, z in -1..1)
    Mat4 toMap;           // world to the square's 0..1 coordinates and 0..1 depth
    float farDepth = 0;   // view depth (along the camera's forward axis) where the slice ends
    float texelSize = 0;  // world size of one texel
};

struct ShadowCascades {
    std::array<ShadowCascade, 4> cascades;
    int count = 0;
};

// `towardSun`: unit direction to the sun. `count` 1..4 slices over the view's first `distance`
// metres (at most its far plane), `resolution` texels to a square's side.
ShadowCascades fitShadowCascades(const CameraView& view, Vec3 towardSun, int count, int resolution,
                                 float distance, const Bounds& casters);

// The view depths that end each slice: a blend of even and geometric spacing.
float cascadeSplit(float nearDepth, float farDepth, int index, int count);

}  // namespace eng::render
