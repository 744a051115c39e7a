#pragma once
// Ground vehicles and boats: tank, truck, jeep, car, bus, motorbike and speedboat. Each stands at
// ground (or water) level facing +z. Bodies are solid up to their window line, glass is not, so a
// driver shows through the windows and can be shot there; open beds and decks can be stood on.
//
// Where people go: `seatOf` gives the local position of a rider's feet for each kind and seat
// (0 the driver, then the others), and whether that rider sits.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"

namespace eng::scenery {

enum class VehicleType { Tank, Truck, CoveredTruck, Jeep, Car, Bus, Bike, Boat };

struct VehicleStyle {
    std::string name;  // empty: the type's name
    VehicleType type = VehicleType::Car;
    render::Color body{0.6f, 0.1f, 0.1f};
    render::Color trim{0.12f, 0.12f, 0.13f};  // tyres, tracks, bumpers
    render::Color glass{0.16f, 0.22f, 0.3f, 0.55f};
};

struct Seat {
    Vec3 feet{};
    bool seated = true;
};
// The seats of each type; an index past the last gives the last.
Seat seatOf(VehicleType type, int index);
int seatCount(VehicleType type);
const char* vehicleTypeName(VehicleType type);
// The default body colour of a type (army green for the tank, white for the boat, ...).
render::Color defaultBodyColor(VehicleType type);

// Children per surface ("Body", "Trim", "Glass", ...); a tank's turret is the child "Turret".
GameObject& buildVehicleModel(Engine& e, const VehicleStyle& style, Transform* parent = nullptr);

}  // namespace eng::scenery
