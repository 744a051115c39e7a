#pragma once
// Ground with hills, mountains and cliffs: a height field over a square patch, drawn as a mesh and
// solid as a triangle-mesh collider. Heights come from a list of hills; a hill falls smoothly from
// its flat top (`plateau`, a fraction of its radius) to 0 at its radius, so a wide plateau with a
// narrow fall is a cliff. Where hills overlap the higher one wins.
//
// The surface between grid points is flat on two triangles per cell (split from the cell's
// low-x low-z corner to its high-x high-z corner), and `surfaceHeight` answers exactly what the
// mesh and its collider hold, so anything placed with it stands on the ground drawn. Points that
// would sit at the level of the world's flat ground are lowered a little under it, so the two never
// fight where they meet.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/render/SurfaceKind.h"

namespace eng::scenery {

struct Hill {
    Vec2 centre{};  // x, z
    float radius = 50;
    float height = 20;
    float plateau = 0;  // flat top, as a fraction of the radius
};

struct TerrainLook {
    std::string name = "Terrain";
    Vec2 centre{};  // of the patch, x, z
    float size = 400;
    int cells = 64;  // per side
    std::vector<Hill> hills;
    render::Color ground{0.45f, 0.5f, 0.35f};  // gentle slopes
    render::Color rock{0.42f, 0.4f, 0.38f};    // faces steeper than `rockSlope` degrees
    float rockSlope = 38;
    render::SurfaceKind groundSurface = render::SurfaceKind::Dirt;  // of the gentle slopes
    bool solid = true;  // false: drawn only (mountains on the horizon, beyond any shot)
};

// The height of the hills alone at (x, z).
float hillHeight(const std::vector<Hill>& hills, float x, float z);
// The height of the patch's surface at (x, z), exactly as drawn; outside the patch, the flat ground.
float surfaceHeight(const TerrainLook& look, float x, float z);
// How far under the flat ground the patch's flat parts lie.
constexpr float kUnderGround = 0.05f;

// The patch, named look.name, at the world origin (its points are in world x and z), with children
// "Ground" and "Rock" and a mesh collider on the root.
GameObject& buildTerrain(Engine& e, const TerrainLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
