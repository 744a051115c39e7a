#pragma once
// What covers the flat ground of a town: road strips with lane markings and pavements, parking
// lots with their bays, plazas and patches of other ground (sand, gravel, concrete, a snowy yard).
// All of it lies flat on the ground and is drawn only: people stand on it at ground level.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/render/SurfaceKind.h"

namespace eng::scenery {

enum class GroundType { Road, Parking, Patch };

struct GroundLook {
    std::string name;  // empty: the type's name
    GroundType type = GroundType::Patch;
    float width = 10;    // across (x)
    float length = 100;  // along (z)
    render::Color color{0.25f, 0.25f, 0.27f};
    render::SurfaceKind surface = render::SurfaceKind::Asphalt;
    bool pavements = true;  // roads: a pavement along each side
};

GameObject& buildGroundCover(Engine& e, const GroundLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
