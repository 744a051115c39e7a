#pragma once
// A building with a flat roof that people can stand and walk on: a parapet round the roof's edge,
// a stair house and a few roof units, windows on every facade and a door on the front (-z). The
// walls, the roof slab, the parapet and the roof furniture are solid; a person on the roof stands
// at `roofHeight` and the parapet comes to their waist, so the upper body shows over it.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/render/SurfaceKind.h"

namespace eng::scenery {

struct RoofBuildingLook {
    std::string name = "Building";
    float width = 14, depth = 12;
    int floors = 4;
    render::SurfaceKind wallSurface = render::SurfaceKind::Plaster;  // brick, plaster or concrete
    float floorHeight = 3.2f;
    float parapet = 0.9f;     // height above the roof
    bool pitched = false;     // a gabled roof instead of the flat one (nobody stands on it)
    bool garageDoor = false;  // a wide dark doorway in the front instead of the door
    bool stairHouse = true;
    bool roofUnits = true;
    render::Color walls{0.66f, 0.62f, 0.55f};
    render::Color trim{0.5f, 0.48f, 0.45f};  // parapet, ledges, stair house
    render::Color windows{0.22f, 0.28f, 0.36f};
    render::Color roof{0.36f, 0.35f, 0.34f};
    render::Color door{0.3f, 0.2f, 0.12f};
};

// The roof's walkable surface above the building's base (a pitched roof's eaves).
float roofHeight(const RoofBuildingLook& look);
// Children "Walls", "Trim", "Windows", "Roof", "Door"; box colliders on the root.
GameObject& buildRoofBuilding(Engine& e, const RoofBuildingLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
