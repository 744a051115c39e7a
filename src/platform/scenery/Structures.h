#pragma once
// Structures of camps, ports, airfields and building sites: tents, crate stacks, fuel tanks,
// cranes, hangars, an airport control tower, lamp posts, radar dishes and scaffolding. Each
// stands at ground level facing +z, solid where a person could not pass through.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"

namespace eng::scenery {

enum class StructureType {
    Tent,          // size: width, height, depth
    Crates,        // a stack of wooden crates in `size`
    FuelTank,      // an upright tank: size.x diameter, size.y height
    GantryCrane,   // a harbour crane straddling a quay: size.x span, size.y height
    TowerCrane,    // a building-site crane: size.y height, size.z jib length
    Hangar,        // an arched hangar open at the front: width, height, depth
    ControlTower,  // a shaft with a glass cab; its balcony stands at size.y
    LampPost,
    RadarDish,
    Scaffold,  // scaffolding on a building site: width, height, depth; its boards can be stood on
};

struct StructureLook {
    std::string name;  // empty: the type's name
    StructureType type = StructureType::Tent;
    Vec3 size{4, 3, 5};
    render::Color color{0.4f, 0.42f, 0.3f};
};

const char* structureTypeName(StructureType type);
GameObject& buildStructure(Engine& e, const StructureLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
