#pragma once
// Aircraft and things in the air: helicopter, quadcopter drone, hang glider, paraglider, missile and
// a parked jet. Facing +z. The helicopter's root is at the foot of its skids, the gliders' at their
// pilot's feet, the drone's and the missile's at their middle. Rotors are children that spin
// (`Spinner`). Cabins have open side doors and fabric wings have no collider, so the people in and
// under them can be shot.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/scenery/Vehicles.h"

namespace eng::scenery {

enum class AircraftType { Helicopter, Drone, Glider, Paraglider, Missile, Jet };

struct AircraftStyle {
    std::string name;  // empty: the type's name
    AircraftType type = AircraftType::Helicopter;
    render::Color body{0.22f, 0.26f, 0.22f};
    render::Color trim{0.1f, 0.1f, 0.11f};
    render::Color wing{0.85f, 0.3f, 0.15f};  // the gliders' fabric
    bool spinning = true;                    // rotors turn (off for a parked one)
    bool solid = true;                       // false: drawn only, without colliders
};

const char* aircraftTypeName(AircraftType type);
render::Color defaultAircraftColor(AircraftType type);
// Where riders stand or sit, as for the ground vehicles.
Seat aircraftSeat(AircraftType type, int index);
int aircraftSeatCount(AircraftType type);

GameObject& buildAircraft(Engine& e, const AircraftStyle& style, Transform* parent = nullptr);

}  // namespace eng::scenery
