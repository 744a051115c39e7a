#pragma once
// What a lit surface is made of. Builders set it on a material (`Material::setSurface`); the
// renderer turns it into procedural detail that reads at a distance: colour variation, bumps and
// patterns in world or object space, without any texture file. A material's "_Pattern",
// "_DetailScale", "_Width" and "_Variation" floats tune the kind (see Material.h).
#include <optional>
#include <string_view>

namespace eng::render {

enum class SurfaceKind {
    Plain,    // the material's colour and texture only
    Snow,     // drifts and ripples in the shading, a faint sparkle near the viewer
    Asphalt,  // dark aggregate with repair patches
    Road,  // asphalt with markings; uv.x runs across the road from its centre line, uv.y along it, in metres
    Pavement,  // paving slabs with joints
    Concrete,  // blotchy grey; "_Pattern" 1 adds formwork panel joints
    Brick,     // running-bond courses with mortar and brick-to-brick colour
    Plaster,   // rendered wall: soft patches and grime toward the ground
    Metal,     // streaks and wear; "_Pattern" is the corrugation pitch in metres (0: flat)
    Paint,     // lacquered body panels that mirror the sky
    Glass,     // mirrors the sky; "_Pattern" 1: each uv unit is a window pane with a frame, lit at night
    Wood,      // planks and grain
    Water,     // moving ripples, sky reflection and sun glint
    Foliage,   // clumps of light and dark leaves, soft light through the edges
    Rock,      // rough, cracked stone
    Dirt,      // earth and gravel
    Skin,      // soft diffuse light
    Cloth,     // fabric; "_Pattern" 1 prints a camouflage of the colour's shades
    Rubber,    // tyres: dark and matte
};

inline constexpr int kSurfaceKindCount = int(SurfaceKind::Rubber) + 1;

const char* surfaceKindName(SurfaceKind k);
std::optional<SurfaceKind> surfaceKindFromName(std::string_view name);

}  // namespace eng::render
